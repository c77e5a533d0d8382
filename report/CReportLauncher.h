// Starting the report renderer on a page-description file: the program is
// run from an argument vector with absolute paths (never through a shell),
// in the working folder, and not waited for: a thread of its own collects
// its exit.  When it cannot be started the user sees the system's reason,
// then "Failed to launch report: " with the command line, then the folder.
#pragma once
#include <string>
#include <vector>

class IMessageService;

class CReportLauncher {
 public:
  // program: the renderer (made absolute); workingFolder: its current folder.
  CReportLauncher(IMessageService& messages, std::string program, std::string workingFolder);

  // The argument vector: program, "-I" when interactive, the file (absolute).
  std::vector<std::string> Arguments(bool interactive, const std::string& file) const;
  // The command line as the messages show it: the quoted program, " -I "
  // or a blank, the quoted file.
  std::string CommandLine(bool interactive, const std::string& file) const;
  // False (after the three messages) when the program cannot be started.
  bool LaunchReportProgram(bool interactive, const std::string& file);
  const std::string& GetProgram() const { return m_program; }

 private:
  IMessageService& m_messages;
  std::string m_program;
  std::string m_workingFolder;
};
