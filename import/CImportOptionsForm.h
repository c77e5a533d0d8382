// What the File Import options dialog decides, apart from its window: the
// broker/dealer shown for a stored id, the id edit a list choice gives, which
// controls the source enables and whether OK may close.  The dialog maps its
// controls onto this; tests drive it directly.
#pragma once
#include <string>

#include "platform/CAppSettings.h"

namespace kel {

class CImportOptionsForm {
 public:
  static constexpr std::size_t MAX_USER = 100;
  static constexpr std::size_t MAX_FIRM_ID = 3;

  explicit CImportOptionsForm(CImportOptions options);

  // 0 Albridge, 1 dbCAMS, -1 none.
  int GetSourceIndex() const;
  void SetSourceIndex(int index);
  // The user name, the seven import flags, the broker/dealer list and its id
  // are enabled only while the source is the aggregation service; the trace
  // flag always is.
  bool AreServiceControlsEnabled() const { return GetSourceIndex() == 0; }

  // The list row selected (an index into BrokerDealerTable()).
  int GetSelectedDealer() const { return m_selected; }
  // A choice in the list: a named firm puts its id into the id edit, which
  // becomes read-only; "<Not Listed>" empties it and makes it editable.
  void SelectDealer(int row);
  bool IsFirmIdEditable() const { return m_firmIdEditable; }
  const std::string& GetFirmId() const { return m_options.firmId; }
  void SetFirmId(const std::string& id) { m_options.firmId = id.substr(0, MAX_FIRM_ID); }

  void SetUser(const std::string& user) { m_options.user = user.substr(0, MAX_USER); }
  void SetFlag(int index, bool on) { m_options.flags.at(static_cast<std::size_t>(index)) = on ? 1 : 0; }
  const CImportOptions& GetOptions() const { return m_options; }

  // OK: a source must be chosen (else File > Import would do nothing), and
  // the id is trimmed of blanks for the aggregation service; the message to
  // show and keep the dialog open, or empty when the options may be taken.
  static constexpr const char* NO_SOURCE = "Please choose the file import source: Albridge Solutions or FCSI - dbCAMS+.";
  std::string Validate();

 private:
  CImportOptions m_options;
  int m_selected = 0;
  bool m_firmIdEditable = true;
};

}  // namespace kel
