// Entry point of the program: --help and --version answer before any
// window system is touched (and end with status 0), a --run-script command
// line runs without any window, client files go to the copy already running
// in this session when there is one; everything else starts the one
// application object.
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include <wx/app.h>

#include "res/QuvStrings.h"
#include "shell/CAutomationServer.h"
#include "shell/CKelApp32.h"
#include "views/CQuvCommandLineInfo.h"
#include "report/CScriptCommand.h"

wxIMPLEMENT_APP_NO_MAIN(CTvqQuvApp);

int main(int argc, char** argv) {
  // Past a file-size limit a write is to fail (and the save say so), not
  // end the program unannounced.
  std::signal(SIGXFSZ, SIG_IGN);
  const std::vector<std::string> args(argv + 1, argv + argc);
  CQuvCommandLineInfo info = CQuvCommandLineInfo::Parse(args);
  // An unknown option may be one of the window system's: the application
  // reports the ones left after it.
  if (info.error.empty() && (info.showHelp || info.showVersion)) {
    if (info.showHelp) std::fputs(CQuvCommandLineInfo::Usage(), stdout);
    if (info.showVersion) std::printf("quv %s\n", kel::res::LoadString(kel::res::IDS_VERSION_TAG).c_str());
    return 0;
  }
  if (std::optional<int> status = kel::RunHeadlessCommandLine(args, std::cout, std::cerr)) return *status;
  // One copy per session: files given to a second copy open in the first.
  if (info.error.empty() && !info.automation)
    if (std::optional<int> status = kel::HandOverToRunningCopy(info.files)) return *status;
  return wxEntry(argc, argv);
}
