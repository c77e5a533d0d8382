// Entry point of the program: a --run-script command line runs without any
// window; everything else starts the one application object.
#include <iostream>

#include <wx/app.h>

#include "shell/CKelApp32.h"
#include "shell/CScriptCommand.h"

wxIMPLEMENT_APP_NO_MAIN(CTvqQuvApp);

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (std::optional<int> status = kel::RunHeadlessCommandLine(args, std::cout, std::cerr)) return *status;
  return wxEntry(argc, argv);
}
