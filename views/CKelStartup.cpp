// The start-up steps in the order the application takes them.
#include "views/CKelStartup.h"

#include "platform/ProgramFolder.h"
#include "res/QuvStrings.h"

CKelStartup::CKelStartup(const std::string& programFolder, const std::string& dataFolderName,
                         IMessageService& messages, ISettings& settings)
    : m_messages(messages), m_settings(settings), m_folders(programFolder, dataFolderName) {}

bool CKelStartup::Run() {
  // Footer, editor font, the per-user folders and the clients folder, the
  // import options and the autosave interval.
  m_appSettings.Load(m_settings, m_folders);
  const std::string& folder = m_folders.GetProgramFolder();
  m_manuals.clear();
  for (const char* manual : kel::kManuals) m_manuals.push_back(kel::ResolveProgramFile(folder, manual));
  m_versionTag = kel::res::LoadString(kel::res::IDS_VERSION_TAG);
  m_firstViewContext = CFirstViewContext{};
  return m_modules.LoadProgramFiles(folder, m_messages);
}
