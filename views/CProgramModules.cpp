// Loading of the program files at start-up and of named modules later.
#include "views/CProgramModules.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/IMessageService.h"
#include "platform/KelExceptions.h"
#include "platform/ProgramFolder.h"

// Opens the program's library files as modules and keeps them for the other views and documents.
// LoadProgramFiles runs the single steps in turn; the library steps go through TryLoad, which
// turns a load exception into a message and a null, while the help file is only checked for being
// readable. The getters lend out references and raw pointers to modules owned here, so these must
// not be used after FreeAll.
bool CProgramModules::LoadProgramFiles(const std::string& programFolder, IMessageService& messages) {
  using kel::ResolveProgramFile;
  // Each call stands left of `&& ok`; the other way round, the first failure would short-circuit
  // the remaining loads.
  bool ok = true;
  for (const char* name : kel::kFormLibraries)
    ok = LoadFormLibrary(ResolveProgramFile(programFolder, name), messages) && ok;
  ok = LoadDataSetLibrary(ResolveProgramFile(programFolder, kel::kDataSetLibrary), kel::kDataSetName, messages) && ok;
  ok = LoadResourceLibrary(ResolveProgramFile(programFolder, kel::kBaseLibrary), messages) && ok;
  ok = SetHelpFile(ResolveProgramFile(programFolder, kel::kHelpDatabase), messages) && ok;
  return ok;
}

void CProgramModules::ReportLoadFailure(const std::string& path, IMessageService& messages) {
  messages.Show("Cannot load " + path, MsgButtons::Ok, MsgIcon::None, MsgResult::Ok);
}

// Only CArchiveException becomes a null result; other exceptions pass to the caller.
std::unique_ptr<CPeModule> CProgramModules::TryLoad(const std::string& path, IMessageService& messages) {
  try {
    return CPeModule::Load(path);
  } catch (const CArchiveException&) {
    ReportLoadFailure(path, messages);
    return nullptr;
  }
}

bool CProgramModules::LoadFormLibrary(const std::string& path, IMessageService& messages) {
  auto module = TryLoad(path, messages);
  if (!module) return false;
  m_formLibraries.push_back(std::move(module));
  return true;
}

bool CProgramModules::LoadDataSetLibrary(const std::string& path, const std::string& dataSetName,
                                         IMessageService& messages) {
  auto module = TryLoad(path, messages);
  if (!module) return false;
  // The raw pointer is taken before the move, which would leave `module` null. It stays valid
  // because the move changes the owner, not the module's address.
  m_dataSetModules.push_back(DataSetModule{module.get(), dataSetName});
  m_dataSetLibraries.push_back(std::move(module));
  m_dataSetNames.push_back(dataSetName);
  return true;
}

bool CProgramModules::LoadResourceLibrary(const std::string& path, IMessageService& messages) {
  auto module = TryLoad(path, messages);
  if (!module) return false;
  // A second successful load destroys the earlier base library, along with what GetBaseLibrary
  // returned for it; a failed one leaves it in place.
  m_baseLibrary = std::move(module);
  return true;
}

bool CProgramModules::SetHelpFile(const std::string& path, IMessageService& messages) {
  // The path is kept even when the check below fails, so GetHelpFilePath still returns it.
  m_helpFilePath = path;
  // A folder opens on Linux but reads nothing: only a regular file counts.
  std::error_code error;
  // With the error_code overload a missing or unreachable path gives false instead of an
  // exception.
  if (std::filesystem::is_regular_file(path, error)) {
    std::ifstream file(path, std::ios::binary);
    if (file.is_open()) return true;
  }
  ReportLoadFailure(path, messages);
  return false;
}

const CPeModule& CProgramModules::GetFormLibrary(std::size_t index) const {
  if (index >= m_formLibraries.size()) throw CInvalidArgException("form library index out of range");
  return *m_formLibraries[index];
}

std::vector<const CPeModule*> CProgramModules::FormLibraries() const {
  std::vector<const CPeModule*> libraries;
  libraries.reserve(m_formLibraries.size());
  for (const auto& library : m_formLibraries) libraries.push_back(library.get());
  return libraries;
}

const CPeModule& CProgramModules::GetDataSetLibrary(std::size_t index) const {
  if (index >= m_dataSetLibraries.size()) throw CInvalidArgException("data-set library index out of range");
  return *m_dataSetLibraries[index];
}

const std::string& CProgramModules::GetDataSetName(std::size_t index) const {
  if (index >= m_dataSetNames.size()) throw CInvalidArgException("data-set name index out of range");
  return m_dataSetNames[index];
}

const CPeModule* CProgramModules::LoadLibraryCached(const std::string& programFolder, const std::string& name) {
  // The key is the name alone: once a name is cached, programFolder plays no part in later calls.
  auto found = m_libraryCache.find(name);
  if (found != m_libraryCache.end()) return found->second.get();
  try {
    auto module = CPeModule::Load(kel::ResolveProgramFile(programFolder, name));
    // The entry is made only after Load has succeeded, so a throw leaves the cache unchanged. Map
    // entries do not move, and the returned pointer outlasts later insertions.
    return m_libraryCache.emplace(name, std::move(module)).first->second.get();
  } catch (const CArchiveException&) {
    return nullptr;
  }
}

void CProgramModules::FreeAll() {
  m_libraryCache.clear();
  m_formLibraries.clear();
  // These entries point into m_dataSetLibraries, so they go before the modules they name.
  m_dataSetModules.clear();
  m_dataSetLibraries.clear();
  m_dataSetNames.clear();
  m_baseLibrary.reset();
}
