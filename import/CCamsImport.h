// The dbCAMS import: the four export files of one folder read and checked
// first, then the client, the family, the life-insurance policies and the
// holdings written into the open document.  What the plan has is replaced
// only by a file that opened and gave at least one usable record of its
// kind; nothing is deleted before the new rows are in hand.  An export of
// another household is imported only when the user says so, and the end
// shows what changed.  An import is undone by not saving (it only changes
// the open document).
#pragma once
#include <string>
#include <vector>

#include "import/CImportSummary.h"
#include "import/CamsFiles.h"

class CTvqQuvDoc;
class IMessageService;

namespace kel {

// Who an export is for: the primary name line and the client's family line.
struct CamsHousehold {
  std::string firstName;
  std::string lastName;
  std::string ssn;
};

class CCamsImport {
 public:
  static constexpr const char* NAME_FILE = "cam-name.txt";
  static constexpr const char* FAMILY_FILE = "cam-clt.txt";
  static constexpr const char* INSURANCE_FILE = "cam-ins.txt";
  static constexpr const char* ASSET_FILE = "cam-ast.txt";

  CCamsImport(CTvqQuvDoc& document, IMessageService* messages);

  // Imports the files in the folder of chosenPath (the "cam-ast.txt" the user
  // picked): asks first when they are for another client than the plan's,
  // and shows what changed and every problem once at the end.  False when
  // the user declined.
  bool ImportCamsFiles(const std::string& chosenPath);

  // The steps, each over a file already read.
  void ImportCamsClient(const CamsFile& file);
  void ImportCamsFamily(const CamsFile& file);
  void ImportCamsInsurance(const CamsFile& file);
  void ImportCamsAssets(const CamsFile& file);

  const CImportSummary& Summary() const { return m_summary; }

 private:
  // True when the user agrees or the export is for the plan's own client.
  bool ConfirmHousehold(const CamsFile& names, const CamsFile& family);
  void SetText(const std::string& name, const std::string& text);
  void SetDate(const std::string& name, const std::string& text);
  void NoteLine(CImportSummary::Kind kind, const char* file, const CamsLine& line, const std::string& why);
  // Replaces the data rows of the itemization by one row per selected line.
  template <class Select, class Fill>
  void ReplaceRows(const std::string& itemization, const CamsFile& file, const char* what, const char* rowsWord,
                   Select select, Fill fill);

  CTvqQuvDoc& m_document;
  IMessageService* m_messages;
  CImportSummary m_summary;
  bool m_clientNamedAnew = false;
};

// The folder part of a path ("." when it has none).
std::string CamsFolderOf(const std::string& path);
// The export's household: the last primary name line of cam-name.txt (first
// name without its middle initial) and the SSN of cam-clt.txt's client line.
CamsHousehold CamsHouseholdOf(const CamsFile& names, const CamsFile& family);

}  // namespace kel
