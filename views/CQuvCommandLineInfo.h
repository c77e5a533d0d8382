// The program's command line: client files to open, --help, --version and
// the program folder (--program-dir DIR or --program-dir=DIR).  A leading
// slash is a path, never a switch; "--" ends the options.  --run-script
// FILE.js runs a script on the one client file without a window (--save
// writes the file back when the script changed it).  --automation starts
// the program with no window, for callers on the session bus.
#pragma once
#include <optional>
#include <string>
#include <vector>

struct CQuvCommandLineInfo {
  std::vector<std::string> files;
  std::optional<std::string> programDir;
  bool showHelp = false;
  bool showVersion = false;
  std::optional<std::string> runScript;  // --run-script FILE
  bool save = false;                     // --save
  std::optional<std::string> reportDir;  // --report-dir DIR
  bool automation = false;               // --automation: started by the session bus
  std::string error;  // set for an unknown option: the text to print

  // args without the program name.
  static CQuvCommandLineInfo Parse(std::vector<std::string> args);
  static const char* Usage();
};
