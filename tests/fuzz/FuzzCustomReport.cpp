// libFuzzer target: any bytes as a custom report file in the user's reports
// folder: its version line, its section lines and their sources, the check
// made before it is used and the recreation of an older custom report from
// the sections of its sources (the program folder's base reports,
// KEL_FUZZ_PROGRAM, else ../build/program).  Every question is answered Yes
// so that the recreation is reached.  "$REPORTS/" in the input stands for
// the program's Reports folder, so that seeds can name real sources.  The
// check ends (any result) without a crash, and a rewrite leaves no
// temporary copy behind.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/IMessageService.h"
#include "report/CReportFiles.h"
#include "report/CReportGenerator.h"

namespace {

namespace fs = std::filesystem;

class CYesMessages : public IMessageService {
 public:
  MsgResult Show(const std::string&, MsgButtons buttons, MsgIcon, MsgResult) override {
    return buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel ? MsgResult::Yes : MsgResult::Ok;
  }
};

const std::string& ProgramFolder() {
  static const std::string folder = [] {
    const char* set = std::getenv("KEL_FUZZ_PROGRAM");
    return std::string(set && *set ? set : "../build/program") + "/";
  }();
  return folder;
}

// One private folder per process, emptied before each input and removed
// when the process ends.
struct CUserFolder {
  CUserFolder() {
    std::string pattern = fs::temp_directory_path().string() + "/kel-fuzz-custom-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data()) == nullptr) std::abort();
    path = std::string(buffer.data()) + "/";
  }
  ~CUserFolder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  std::string path;
};

const std::string& UserFolder() {
  static const CUserFolder folder;
  return folder.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  const std::string reports = ProgramFolder() + "Reports/";
  for (std::size_t at = text.find("$REPORTS/"); at != std::string::npos; at = text.find("$REPORTS/", at + reports.size()))
    text.replace(at, 9, reports);
  const std::string folder = UserFolder();
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) fs::remove_all(entry.path(), ec);
  const std::string path = folder + "Custom.win";
  std::ofstream(path, std::ios::binary) << text;

  CYesMessages messages;
  CReportFiles files(messages, ProgramFolder(), "QUV2026.0");
  files.SetUserReportFolders({folder});
  std::string tag;
  BOOL custom = FALSE;
  CReportFiles::ReadReportHeader(path, tag, custom);
  files.CheckReportFile(path);
  std::vector<std::string> titles, sources;
  files.ReadReportSections(path, titles, sources);
  files.ClearReportAliases();
  (void)CReportGenerator::ScanReportFile(path);
  // A finished rewrite renames its temporary copy over the report.
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (entry.path().stem() == "Custom" && entry.path().extension() != ".win") std::abort();
  return 0;
}
