// posix_spawn of the renderer, with a waiting thread so no child lingers.
#include "report/CReportLauncher.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <thread>

#include "platform/IMessageService.h"

extern char** environ;

namespace {

std::string Absolute(const std::string& path) {
  if (path.empty()) return path;
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(std::filesystem::path(path), ec);
  return ec ? path : absolute.lexically_normal().string();
}

}  // namespace

CReportLauncher::CReportLauncher(IMessageService& messages, std::string program, std::string workingFolder)
    : m_messages(messages), m_program(Absolute(program)), m_workingFolder(std::move(workingFolder)) {}

std::vector<std::string> CReportLauncher::Arguments(bool interactive, const std::string& file) const {
  std::vector<std::string> args{m_program};
  if (interactive) args.push_back("-I");
  args.push_back(Absolute(file));
  return args;
}

std::string CReportLauncher::CommandLine(bool interactive, const std::string& file) const {
  return "\"" + m_program + "\"" + (interactive ? " -I " : " ") + "\"" + Absolute(file) + "\"";
}

bool CReportLauncher::LaunchReportProgram(bool interactive, const std::string& file) {
  std::vector<std::string> args = Arguments(interactive, file);
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!m_workingFolder.empty()) posix_spawn_file_actions_addchdir_np(&actions, m_workingFolder.c_str());
  pid_t pid = 0;
  const int error = ::posix_spawn(&pid, m_program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    m_messages.Error(std::strerror(error));
    m_messages.Error("Failed to launch report: " + CommandLine(interactive, file));
    m_messages.Error(m_workingFolder);
    return false;
  }
  std::thread([pid] {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}
