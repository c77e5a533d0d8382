// The headless script runner of the command line.
#include "report/CScriptCommand.h"

#include <fstream>
#include <iostream>
#include <iterator>

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <filesystem>

#include "document/CKelDocDispatch.h"
#include "document/CTvqQuvDoc.h"
#include "platform/CFileLock.h"
#include "document/IPasswordPrompt.h"
#include "platform/IMessageService.h"
#include "platform/KelText.h"
#include "platform/ProgramFolder.h"
#include "report/CHeadlessUserViews.h"
#include "report/CReportFiles.h"
#include "report/CReportRunner.h"
#include "report/CReportTempFolder.h"
#include "res/QuvStrings.h"
#include "views/CProgramModules.h"
#include "views/CQuvCommandLineInfo.h"
#include "report/CDispatchReports.h"
#include "views/CScriptHost.h"
#include "views/CScriptResponse.h"

namespace kel {
namespace {

constexpr std::size_t kMaxScriptBytes = std::size_t{16} << 20;

// A message box becomes a line on standard error (answering its default).
class CStreamMessages : public IMessageService {
 public:
  explicit CStreamMessages(std::ostream& err) : m_err(err) {}
  MsgResult Show(const std::string& text, MsgButtons, MsgIcon, MsgResult defaultButton) override {
    m_err << "quv: " << Cp1252ToUtf8(text) << "\n";
    return defaultButton;
  }

 private:
  std::ostream& m_err;
};

// No one is there to type a password: a protected file is refused, and
// the refusal remembered so the run can say why.
class CNoPasswordPrompt : public IPasswordPrompt {
 public:
  BOOL AskNewPassword(std::string&) override { return FALSE; }
  BOOL ConfirmPassword(const std::string&, BOOL) override {
    m_asked = true;
    return FALSE;
  }
  bool WasAsked() const { return m_asked; }

 private:
  bool m_asked = false;
};

class CHeadlessHost : public IDocumentHost {
 public:
  CHeadlessHost(const CProgramModules& modules, std::string folder) : m_modules(modules), m_folder(std::move(folder)) {}
  const std::vector<DataSetModule>& GetDataSetModules() const override { return m_modules.GetDataSetModules(); }
  const CPeModule* GetBaseModule() const override { return m_modules.GetBaseLibrary(); }
  std::string GetProgramFolder() const override { return m_folder; }
  IPasswordPrompt* GetPasswordPrompt() const override { return &m_passwords; }
  bool WasPasswordAsked() const { return m_passwords.WasAsked(); }

 private:
  const CProgramModules& m_modules;
  std::string m_folder;
  mutable CNoPasswordPrompt m_passwords;
};

bool ReadScript(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad() && text.size() <= kMaxScriptBytes;
}

// quv-report turns the page-description file into DIR/NAME.pdf; the run
// waits for it, so the script can use the PDF at once.
bool RenderToPdf(const std::string& programFolder, const std::string& input, const std::string& pdf,
                 std::ostream& err) {
  const std::string renderer = programFolder + "/quv-report";
  std::vector<std::string> args = {renderer, "-o", pdf, input};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, renderer.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
    err << "quv: cannot start " << renderer << "\n";
    return false;
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::optional<std::string> RenderReport(CKelDoc32& document, IMessageService& messages, CReportFiles& files,
                                        CReportTempFolder& output, IUserViewSource& userViews, const ScriptCommand& command,
                                        const std::string& scriptPath, const std::string* sections,
                                        std::ostream& err) {
  if (command.reportDir.empty()) {
    err << "quv: reports need --report-dir DIR, the folder their PDF files go to\n";
    return std::nullopt;
  }
  const std::string name = std::filesystem::path(scriptPath).filename().string();
  CReportRunner runner(document, messages, files, output);
  runner.SetUserViewSource(&userViews);
  const std::optional<std::string> written = RunDispatchReport(document, messages, runner, scriptPath, sections);
  if (!written) return std::nullopt;
  std::error_code ignored;
  std::filesystem::create_directories(command.reportDir, ignored);
  const std::string pdf =
      (std::filesystem::path(command.reportDir) / std::filesystem::path(name).replace_extension(".pdf")).string();
  if (!RenderToPdf(command.programFolder, *written, pdf, err)) return std::nullopt;
  return pdf;
}

}  // namespace

int RunScriptCommand(const ScriptCommand& command, std::ostream& out, std::ostream& err) {
  std::string script;
  if (!ReadScript(command.scriptPath, script)) {
    err << "quv: cannot read the script " << command.scriptPath << "\n";
    return 2;
  }
  CStreamMessages messages(err);
  CProgramModules modules;
  bool loaded = modules.LoadDataSetLibrary(ResolveProgramFile(command.programFolder, kDataSetLibrary), kDataSetName,
                                           messages);
  loaded = modules.LoadResourceLibrary(ResolveProgramFile(command.programFolder, kBaseLibrary), messages) && loaded;
  if (!loaded) return 2;

  // A run that may save holds the file's lock as a window does, so neither
  // undoes what the other saves; a run that only reads needs none.
  std::unique_ptr<CFileLock> lock;
  if (command.save) {
    CFileLock::Result locking = CFileLock::Result::unavailable;
    lock = CFileLock::TryLock(command.clientPath, locking);
    if (locking == CFileLock::Result::heldElsewhere) {
      messages.Error(CFileLock::SaveRefusedMessage(command.clientPath));
      return 2;
    }
  }
  CHeadlessHost host(modules, command.programFolder);
  CTvqQuvDoc document(&messages, &host);
  if (!document.OnOpenDocument(command.clientPath)) {
    if (host.WasPasswordAsked()) {
      err << "quv: the client file " << command.clientPath
          << " is protected by a password, and --run-script has no way to give one\n";
      return 2;
    }
    err << "quv: cannot open the client file " << command.clientPath << "\n";
    return 2;
  }
  // Opening converts and presets quietly; only the script's changes count.
  document.SetModifiedFlag(FALSE);

  CKelDocDispatch dispatch(document);
  CReportFiles reportFiles(messages, command.programFolder, res::LoadString(res::IDS_VERSION_TAG));
  CReportTempFolder reportOutput;
  // No frames here: INCLUDEUSER builds the on-screen reports from their templates.
  CHeadlessUserViews userViews(modules.GetBaseLibrary());
  dispatch.SetReportRunner([&](const std::string& scriptPath, const std::string* sections) -> std::optional<std::string> {
    return RenderReport(document, messages, reportFiles, reportOutput, userViews, command, scriptPath, sections, err);
  });
  CScriptResponse response;
  response.SetSink([&out](const std::string& text) { out << Cp1252ToUtf8(text); });
  CScriptHost scripts(CScriptHost::Limits{command.timeout});
  scripts.AddNamedItem("Document", dispatch);
  scripts.AddNamedItem("Response", response);
  scripts.SetErrorHandler([&err](const ScriptError& e) { err << "quv: " << Cp1252ToUtf8(CScriptHost::FormatError(e)) << "\n"; });
  const bool ran = scripts.Run(script);
  out.flush();
  if (!ran) return 1;

  if (command.save && document.IsModified()) {
    if (document.GetPathName().empty()) {
      err << "quv: " << command.clientPath << " was read only in part and is not written over\n";
      return 1;
    }
    if (!document.OnSaveDocument(document.GetPathName())) return 1;
  }
  return 0;
}

std::optional<int> RunHeadlessCommandLine(const std::vector<std::string>& args, std::ostream& out,
                                          std::ostream& err) {
  CQuvCommandLineInfo info = CQuvCommandLineInfo::Parse(args);
  if (!info.runScript) return std::nullopt;
  if (!info.error.empty()) {
    err << "quv: " << info.error << "\n" << CQuvCommandLineInfo::Usage();
    return 2;
  }
  ScriptCommand command;
  command.programFolder = FindProgramFolder(info.programDir);
  command.scriptPath = *info.runScript;
  command.clientPath = info.files.front();
  command.save = info.save;
  if (info.reportDir) command.reportDir = *info.reportDir;
  return RunScriptCommand(command, out, err);
}

}  // namespace kel
