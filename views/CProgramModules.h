// The program files loaded at start-up and kept until exit: the three form
// libraries, the data-set library and its name, the base resource library,
// the help database's path, and the modules opened later by name (cached).
// Every file is tried even after a failure; each failure shows
// "Cannot load " and the full path once.  Modules are only read, never run.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "document/IDocumentHost.h"
#include "platform/CPeModule.h"

class IMessageService;

class CProgramModules {
 public:
  CProgramModules() = default;
  CProgramModules(const CProgramModules&) = delete;
  CProgramModules& operator=(const CProgramModules&) = delete;
  ~CProgramModules() { FreeAll(); }

  // Loads QUVFRM1-3.DLL, QUVDBS.DLL, QUVBASE.DLL and checks QUVHELP.HLP from
  // programFolder (ending in '/'); false when any of them failed.
  bool LoadProgramFiles(const std::string& programFolder, IMessageService& messages);

  // The single steps (each reports its own failure and returns false).
  bool LoadFormLibrary(const std::string& path, IMessageService& messages);
  bool LoadDataSetLibrary(const std::string& path, const std::string& dataSetName, IMessageService& messages);
  bool LoadResourceLibrary(const std::string& path, IMessageService& messages);
  bool SetHelpFile(const std::string& path, IMessageService& messages);

  // In load order; an index outside the array throws CInvalidArgException.
  std::size_t GetFormLibraryCount() const { return m_formLibraries.size(); }
  const CPeModule& GetFormLibrary(std::size_t index) const;
  // The form libraries in load order, as the form views and reports take them.
  std::vector<const CPeModule*> FormLibraries() const;
  std::size_t GetDataSetLibraryCount() const { return m_dataSetLibraries.size(); }
  const CPeModule& GetDataSetLibrary(std::size_t index) const;
  const std::string& GetDataSetName(std::size_t index) const;
  // The data-set libraries with their names, as the documents build them.
  const std::vector<DataSetModule>& GetDataSetModules() const { return m_dataSetModules; }
  const CPeModule* GetBaseLibrary() const { return m_baseLibrary.get(); }
  const std::string& GetHelpFilePath() const { return m_helpFilePath; }

  // A module opened by name from the program folder (pictures of forms):
  // loaded once per name and kept until exit; null when it cannot be loaded
  // (not cached, so a later call tries again).
  const CPeModule* LoadLibraryCached(const std::string& programFolder, const std::string& name);

  // Frees the library cache, the form libraries, the data-set libraries and
  // the base library, in this order.
  void FreeAll();

 private:
  static void ReportLoadFailure(const std::string& path, IMessageService& messages);
  static std::unique_ptr<CPeModule> TryLoad(const std::string& path, IMessageService& messages);

  std::vector<std::unique_ptr<CPeModule>> m_formLibraries;
  std::vector<std::unique_ptr<CPeModule>> m_dataSetLibraries;
  std::vector<std::string> m_dataSetNames;
  std::vector<DataSetModule> m_dataSetModules;
  std::unique_ptr<CPeModule> m_baseLibrary;
  std::string m_helpFilePath;
  std::map<std::string, std::unique_ptr<CPeModule>> m_libraryCache;
};
