// The navigation entry: path parts, the state file made on first use, and
// copying with the saved state.
#include "views/CViewContext.h"

#include <algorithm>
#include <array>

// None and a value outside the enumeration both give an empty string, never null.
const char* ViewClassName(ViewClass viewClass) {
  switch (viewClass) {
    case ViewClass::None: return "";
    case ViewClass::FormView: return "CKelView32";
    case ViewClass::HelpView: return "CKelHelpView";
    case ViewClass::ReportView: return "CRptView";
    case ViewClass::RecommendView: return "CKelRecommendView";
    case ViewClass::ItemizeView: return "CKelItemizeView";
    case ViewClass::StartupView: return "CTvqQuvView";
  }
  return "";
}

void CViewContext::Set(std::string_view group, std::string_view name, ViewClass viewClass) {
  m_path = viewpath::Make(group, name);
  m_viewClass = viewClass;
}

CMemFile& CViewContext::GetStateFile() {
  if (!m_state) m_state = std::make_unique<CMemFile>(kStateGrowBy);
  // Every call rewinds, also for an existing file; a caller that needs the current position must
  // use PeekStateFile.
  m_state->SeekToBegin();
  return *m_state;
}

void CViewContext::Copy(const CViewContext& source) {
  // Copying onto itself would empty the state file below before its bytes were read.
  if (&source == this) return;
  m_viewClass = source.m_viewClass;
  m_path = source.m_path;
  m_reportName = source.m_reportName;
  if (!source.m_state) return;

  const std::vector<BYTE>& bytes = source.m_state->GetBytes();
  CMemFile& target = GetStateFile();
  target.SetLength(0);
  // Copies in pieces of at most kCopyPiece: 2500 bytes go as 1024, 1024 and 452. An empty source
  // writes nothing and leaves the target empty.
  for (std::size_t at = 0; at < bytes.size(); at += kCopyPiece) {
    target.Write(bytes.data() + at, std::min(kCopyPiece, bytes.size() - at));
  }
  target.Seek(source.m_state->GetPosition());
}

void CViewContext::Clear() {
  m_viewClass = ViewClass::None;
  m_path.clear();
  m_reportName.clear();
  // Destroys the file, so references from GetStateFile end here; the next call there makes a new
  // one.
  m_state.reset();
}
