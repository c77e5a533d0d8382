// quv --run-script FILE.js [--save] CLIENT.kel: runs a script on a client
// file without any window, as outside programs drive the document.  The
// script sees the client document as "Document" and writes to standard
// output through "Response"; errors and the document's messages go to
// standard error.  Exit status: 0 done, 1 script error or failed save,
// 2 a file that cannot be read or opened.  With --save the client file is
// written back through the document's safe save when the script changed it
// and ran without error; a file the document could read only in part is
// never written over.  A --save run holds the file's lock as a window does:
// a file another copy of the program holds is refused before the script
// runs (a run that only reads is allowed).  A password-protected file
// cannot be opened here: no one is there to type the password.
#pragma once
#include <chrono>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

struct CQuvCommandLineInfo;

namespace kel {

struct ScriptCommand {
  std::string programFolder;
  std::string scriptPath;
  std::string clientPath;
  bool save = false;
  // Where Document.GenerateReport puts the PDF of each report (rendered by
  // quv-report); empty: reports are not available to the script.
  std::string reportDir;
  std::chrono::milliseconds timeout{10000};
};

int RunScriptCommand(const ScriptCommand& command, std::ostream& out, std::ostream& err);

// The program's entry before any window system is touched: the exit status
// of a --run-script command line (or of its usage error), nullopt when the
// arguments are for the windowed program.
std::optional<int> RunHeadlessCommandLine(const std::vector<std::string>& args, std::ostream& out,
                                          std::ostream& err);

}  // namespace kel
