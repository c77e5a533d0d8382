// Parsing of the program's arguments.
#include "views/CQuvCommandLineInfo.h"

#include "platform/ProgramFolder.h"

// Turns the arguments into one record of options, client files and at most one error text. The
// program folder option is taken first, then a single pass sorts the remaining arguments, and last
// come the checks of which options go together. Nothing is thrown for bad input: the first error
// found is kept, parsing goes on, and the caller has to look at `error`.
CQuvCommandLineInfo CQuvCommandLineInfo::Parse(std::vector<std::string> args) {
  CQuvCommandLineInfo info;
  info.programDir = kel::TakeProgramDirOption(args);
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (!optionsEnded && arg == "--run-script") {
      if (i + 1 < args.size()) {
        // The next argument is taken as the value whatever it looks like, and the increment keeps
        // it from being parsed again.
        info.runScript = args[++i];
      } else if (info.error.empty()) {
        info.error = "--run-script needs a script file";
      }
    } else if (!optionsEnded && arg == "--save") {
      info.save = true;
    } else if (!optionsEnded && arg == "--automation") {
      info.automation = true;
    } else if (!optionsEnded && arg == "--report-dir") {
      if (i + 1 < args.size()) {
        info.reportDir = args[++i];
      } else if (info.error.empty()) {
        info.error = "--report-dir needs a folder";
      }
    } else if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      // A lone "-" and an empty argument count as files, being shorter than two characters. After
      // "--" everything does, so "-- --save" names a file called "--save".
      info.files.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--help" || arg == "-h") {
      info.showHelp = true;
    } else if (arg == "--version") {
      info.showVersion = true;
    } else if (info.error.empty()) {
      info.error = "unknown option " + arg;
    }
  }
  // These checks wait for the whole pass because options and files may come in either order. Each
  // runs only while no error is set, so their order decides which message wins.
  if (info.error.empty() && info.runScript && info.files.size() != 1)
    info.error = "--run-script needs exactly one client file";
  if (info.error.empty() && info.save && !info.runScript) info.error = "--save works only with --run-script";
  if (info.error.empty() && info.reportDir && !info.runScript)
    info.error = "--report-dir works only with --run-script";
  if (info.error.empty() && info.automation && info.runScript)
    info.error = "--automation and --run-script do not go together";
  return info;
}

// The text is a literal and is never freed. It is not derived from Parse, so a new option has to
// be added in both places.
const char* CQuvCommandLineInfo::Usage() {
  return "Usage: quv [--program-dir DIR] [CLIENT-FILE.kel...]\n"
         "       quv [--program-dir DIR] --run-script FILE.js [--save] [--report-dir DIR] CLIENT-FILE.kel\n"
         "  --program-dir DIR  the folder of the program's modules and data files\n"
         "  --help             show this text\n"
         "  --version          show the program's version\n"
         "  --run-script FILE  run the script on the client file without a window; what it\n"
         "                     writes with Response.Write goes to standard output\n"
         "  --save             with --run-script: save the client file when the script changed it\n"
         "  --report-dir DIR   with --run-script: reports the script generates are written to DIR\n"
         "                     as PDF (Document.GenerateReport returns the PDF's path)\n"
         "  --automation       start without a window, serving callers on the session bus\n"
         "                     (the bus starts the program so)\n";
}
