// The start-up sequence of the application that needs no window: the
// settings and folders, the version tag, the first view context and the
// program files.  The application object runs it first and creates its
// document manager and first frame only when it succeeded; tests run it on
// a program folder with scripted messages and settings in memory.
#pragma once
#include <string>

#include "platform/CAppSettings.h"
#include "platform/CKelFolders.h"
#include "views/CProgramModules.h"

class IMessageService;
class ISettings;

// Where every new frame's history starts: the form "F_GLOBAL" of the group
// "Data Entry", shown by the program's first view class.
struct CFirstViewContext {
  std::string group = "Data Entry";
  std::string name = "F_GLOBAL";
  std::string viewClass = "CTvqQuvView";
  std::string Path() const { return group + "\\" + name; }
};

class CKelStartup {
 public:
  // programFolder: where the program files are (with or without a final '/');
  // dataFolderName: the per-user data folder's name ("Quv").
  CKelStartup(const std::string& programFolder, const std::string& dataFolderName, IMessageService& messages,
              ISettings& settings);

  // Runs the sequence; false when any program file failed (every one was
  // tried and each failure shown).
  bool Run();

  CKelFolders& GetFolders() { return m_folders; }
  CAppSettings& GetAppSettings() { return m_appSettings; }
  CProgramModules& GetModules() { return m_modules; }
  const std::string& GetVersionTag() const { return m_versionTag; }
  const CFirstViewContext& GetFirstViewContext() const { return m_firstViewContext; }
  // The three manuals of the Help menu, in the program folder.
  const std::string& GetManualPath(std::size_t index) const { return m_manuals.at(index); }

 private:
  IMessageService& m_messages;
  ISettings& m_settings;
  CKelFolders m_folders;
  CAppSettings m_appSettings;
  CProgramModules m_modules;
  std::string m_versionTag;
  CFirstViewContext m_firstViewContext;
  std::vector<std::string> m_manuals;
};
