// The dbCAMS import: the four export files of one folder read and checked
// first, then the client, the family, the life-insurance policies and the
// holdings written into the open document.  Insurance and investment rows are
// replaced only by a file that opened and gave usable lines; nothing is
// deleted before the new rows are in hand, and an import is undone by not
// saving (it only changes the open document).
#pragma once
#include <string>
#include <vector>

#include "import/CamsFiles.h"

class CTvqQuvDoc;
class IMessageService;

namespace kel {

class CCamsImport {
 public:
  static constexpr const char* NAME_FILE = "cam-name.txt";
  static constexpr const char* FAMILY_FILE = "cam-clt.txt";
  static constexpr const char* INSURANCE_FILE = "cam-ins.txt";
  static constexpr const char* ASSET_FILE = "cam-ast.txt";

  CCamsImport(CTvqQuvDoc& document, IMessageService* messages);

  // Imports the files in the folder of chosenPath (the "cam-ast.txt" the user
  // picked); every problem is shown once at the end.
  void ImportCamsFiles(const std::string& chosenPath);

  // The steps, each over a file already read.
  void ImportCamsClient(const CamsFile& file);
  void ImportCamsFamily(const CamsFile& file);
  void ImportCamsInsurance(const CamsFile& file);
  void ImportCamsAssets(const CamsFile& file);

  const std::vector<std::string>& Problems() const { return m_problems; }

 private:
  void SetText(const std::string& name, const std::string& text);
  void SetDate(const std::string& name, const std::string& text);
  // Replaces the data rows of the itemization by one row per selected line.
  template <class Select, class Fill>
  void ReplaceRows(const std::string& itemization, const CamsFile& file, const char* what, Select select, Fill fill);

  CTvqQuvDoc& m_document;
  IMessageService* m_messages;
  std::vector<std::string> m_problems;
};

// The folder part of a path ("." when it has none).
std::string CamsFolderOf(const std::string& path);

}  // namespace kel
