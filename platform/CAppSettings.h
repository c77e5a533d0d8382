// The application-wide settings the application object holds: the report
// footer, the clients folder, the autosave interval, the import options and
// the note editor's font.  Read once at start-up (Load); changed only by the
// two option commands, which write them back when their dialog ends with OK.
// The per-frame settings and the window placement are CFrameSettings.
#pragma once
#include <array>
#include <string>

class CKelFolders;
class ISettings;

// The note-text editor's font ("EditLayout").  SetFont changes last for the
// run; nothing writes them back.
class CAppEditLayout {
 public:
  void Load(const ISettings& settings);
  // Stores face name and size and sets the modified flag, unless both equal
  // the stored ones (the name compared case-sensitively).
  void SetFont(const std::string& faceName, int size);

  int IsModified() const { return m_modified; }
  const std::string& GetFaceName() const { return m_faceName; }
  int GetFontSize() const { return m_fontSize; }

 private:
  int m_modified = 0;
  std::string m_faceName = "Arial";
  int m_fontSize = 120;
};

// The report footer: two numbers and the page-number and date-and-time flags.
struct CReportFooter {
  int first = 2;
  int second = 1;
  bool pageNumber = true;
  bool dateTime = true;

  // "%d,%d" of the numbers, then ",NUMBER" and ",DTG" for the set flags.
  std::string Format() const;
  // Scans "%d,%d" from the front (a number that cannot be scanned keeps its
  // value); each flag is set when its word appears anywhere (case-sensitive).
  void Scan(const std::string& text);
};

// The import options of Tools > Options > File Import.
struct CImportOptions {
  // The positions in flags, in the order of kel::IMPORT_FLAG_KEYS: the
  // aggregation service's seven import choices, then the trace.
  enum Flag : int {
    ADVISOR_INFO,
    CLIENT_INFO,
    CLIENT_HOLDINGS,
    CHILD_HOLDINGS,
    TRUST_HOLDINGS,
    OTHER_DEPENDENT_HOLDINGS,
    GRANDCHILD_HOLDINGS,
    TRACE_XML,
  };
  static constexpr int SERVICE_FLAG_COUNT = TRACE_XML;

  std::string source;  // "Albridge" or "dbCAMS"; anything else is not chosen yet
  std::string user;
  std::string firmId;
  std::array<int, 8> flags{1, 1, 1, 1, 1, 0, 0, 0};
};

class CAppSettings {
 public:
  static constexpr int MAX_AUTOSAVE_INTERVAL = 999;

  // Start-up: the footer, the editor font, the clients folder (creating the
  // per-user folders first), the import options, the autosave interval.
  void Load(const ISettings& settings, const CKelFolders& folders);

  // OK of Tools > Options > File Save: takes the folder and interval over and
  // writes "Footer", "ClientsDirectory", "AutosaveInterval" in this order.  An
  // interval outside 0-999 changes and writes nothing and returns false.
  bool ApplyFileSaveOptions(ISettings& settings, const std::string& clientsFolder, int autosaveInterval);
  // OK of Tools > Options > File Import: takes the options over and writes the
  // source, user, firm id and the eight flags in this order.
  void ApplyImportOptions(ISettings& settings, const CImportOptions& options);

  std::string FormatFooterSetting() const { return m_footer.Format(); }
  const CReportFooter& GetFooter() const { return m_footer; }
  const std::string& GetClientsFolder() const { return m_clientsFolder; }
  int GetAutosaveInterval() const { return m_autosaveInterval; }
  const CImportOptions& GetImportOptions() const { return m_import; }
  // True when the import source is one the import knows (case-sensitive);
  // otherwise the import asks for the File Import options first.
  bool IsImportSourceChosen() const;
  bool GetImportTraceXml() const { return m_import.flags[CImportOptions::TRACE_XML] != 0; }
  CAppEditLayout& GetEditLayout() { return m_editLayout; }
  const CAppEditLayout& GetEditLayout() const { return m_editLayout; }

 private:
  CReportFooter m_footer;
  std::string m_clientsFolder;
  int m_autosaveInterval = 0;
  CImportOptions m_import;
  CAppEditLayout m_editLayout;
};
