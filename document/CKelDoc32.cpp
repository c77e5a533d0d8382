// Resolution, reads, writes under the change rule, contents, views and the
// lazy recalculation of the client document.  The queue works depth-first: an
// unmarked entry is pushed back marked with its dependencies above it, a
// marked entry is calculated.  Variables whose marked entries are on the
// queue are also kept, in queue order, in m_pending: finding a variable there
// again while expanding means its formula reaches itself, and every variable
// of that loop gets the missing value instead of expanding for ever.
#include "document/CKelDoc32.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>

#include "document/CExternalPage.h"
#include "platform/CArchive.h"
#include "platform/CPeModule.h"
#include "platform/IMessageService.h"
#include "platform/KelExceptions.h"
#include "platform/KelText.h"
#include "platform/WipeText.h"

namespace {

constexpr unsigned kStepsPerClockRead = 128;
constexpr DWORD kSliceMilliseconds = 100;

}  // namespace

CKelDoc32::CKelDoc32(IMessageService* messages, IDocumentHost* host)
    : m_messages(messages), m_host(host ? host : &m_bareHost) {
  if (const CPeModule* base = m_host->GetBaseModule()) m_formsMenu = m_resourceList.AddResource(base, "MENU", "FORMS");
  LoadLayouts();
}

CKelDoc32::~CKelDoc32() { DeleteAllData(); }

// --- ids and names -----------------------------------------------------------------

CDataPage& CKelDoc32::GetPage(VariableId id) {
  std::uint32_t set = SetNumberOf(id);
  if (set == 0 || set > m_dataSets.size()) return m_placeholder;
  CDataPage* page = m_dataSets[set - 1]->GetPage(id);
  if (page == nullptr || IndexOf(id) >= page->GetVariableCount()) return m_placeholder;
  return *page;
}

VariableId CKelDoc32::FindDataIndexed(std::string_view name, int element) {
  for (auto set = m_dataSets.rbegin(); set != m_dataSets.rend(); ++set)
    if (VariableId id = (*set)->Lookup(name, element)) return id;
  return 0;
}

VariableId CKelDoc32::FindData(const std::string& name) {
  std::size_t bracket = name.find('[');
  if (bracket == std::string::npos) return FindDataIndexed(name, 0);
  // The element is read as atoi reads it (blanks, a sign, leading digits; 0
  // when there are none), but an index beyond an int names nothing instead
  // of wrapping onto another element.
  const char* first = name.c_str() + bracket + 1;
  const char* last = name.c_str() + name.size();
  while (first < last && std::isspace(static_cast<unsigned char>(*first))) ++first;
  if (first + 1 < last && *first == '+' && std::isdigit(static_cast<unsigned char>(first[1]))) ++first;
  int element = 0;
  if (std::from_chars(first, last, element).ec == std::errc::result_out_of_range) return 0;
  return FindDataIndexed(std::string_view(name).substr(0, bracket), element);
}

// --- reads -------------------------------------------------------------------------

void CKelDoc32::GetDataInfo(VariableId id, CDataInfo& out) { GetPage(id).GetInfo(id, out); }

BOOL CKelDoc32::IsNumber(VariableId id) { return GetPage(id).IsNumber(id); }

void CKelDoc32::GetNumber(VariableId id, double& out, BOOL calculateFirst) {
  if (calculateFirst) Calculate(id);
  out = 0;
  GetPage(id).GetNumber(id, out);
}

double CKelDoc32::ReadNumberOrMissing(VariableId id) { return GetPage(id).ReadNumberOrMissing(id); }

void CKelDoc32::GetString(VariableId id, std::string& out, BOOL calculateFirst) {
  if (calculateFirst) Calculate(id);
  out.clear();
  GetPage(id).GetString(id, out);
}

std::string& CKelDoc32::GetName(VariableId id, std::string& out) { return GetPage(id).GetName(id, out); }

void CKelDoc32::Format(VariableId id, std::string_view picture, std::string& out) {
  GetPage(id).Format(id, picture, out);
}

void CKelDoc32::FormatForEdit(VariableId id, std::string_view picture, std::string& out) {
  GetPage(id).FormatForEdit(id, picture, out);
}

void CKelDoc32::FormatForGrid(VariableId id, std::string_view picture, const PictureOutput& out, BOOL calculateFirst) {
  if (calculateFirst) Calculate(id);
  GetPage(id).FormatForGrid(id, picture, out);
}

BOOL CKelDoc32::IsItemized(VariableId id) {
  CDataInfo info;
  GetDataInfo(id, info);
  return info.Has(DI_ITEMIZED) ? TRUE : FALSE;
}

BOOL CKelDoc32::IsItemizedByName(const std::string& name) { return IsItemized(FindData(name)); }

std::string CKelDoc32::GetDocumentText(std::string_view name) const {
  if (kel::CompareNoCase(name, "RECOMMENDATIONS") == 0) return m_recommendations;
  if (kel::CompareNoCase(name, "PLANNERSNOTES") == 0) return m_plannersNotes;
  return {};
}

// --- writes ------------------------------------------------------------------------

BOOL CKelDoc32::AfterWrite(VariableId id, int changed) {
  if (!changed) return FALSE;
  SetModifiedFlag(TRUE);
  Invalidate();
  UpdateAllViews(nullptr, HINT_VARIABLE_CHANGED, id);
  return TRUE;
}

BOOL CKelDoc32::SetNumber(VariableId id, double value) { return AfterWrite(id, GetPage(id).SetNumber(id, &value)); }

BOOL CKelDoc32::SetText(VariableId id, std::string_view text, std::string_view picture) {
  return AfterWrite(id, GetPage(id).SetText(id, text, picture));
}

BOOL CKelDoc32::ClearOverride(VariableId id) { return AfterWrite(id, GetPage(id).ClearOverride(id)); }

BOOL CKelDoc32::SetNumberByName(const std::string& name, double value) { return SetNumber(FindData(name), value); }

BOOL CKelDoc32::SetNumberIndexed(std::string_view name, int element, double value) {
  return SetNumber(FindDataIndexed(name, element), value);
}

BOOL CKelDoc32::SetTextByName(const std::string& name, std::string_view text) { return SetText(FindData(name), text, ""); }

BOOL CKelDoc32::SetTextIndexed(std::string_view name, int element, std::string_view text) {
  return SetText(FindDataIndexed(name, element), text, "");
}

BOOL CKelDoc32::ClearOverrideByName(const std::string& name) { return ClearOverride(FindData(name)); }

void CKelDoc32::SetItemizedFlag(VariableId id, BOOL on) { GetPage(id).SetItemized(id, on); }

BOOL CKelDoc32::LoadNumberByName(const std::string& name, WORD blank, WORD itemized, double value) {
  VariableId id = FindData(name);
  if (id == 0) return FALSE;
  GetPage(id).LoadNumber(id, blank, itemized, value);
  return TRUE;
}

BOOL CKelDoc32::LoadStringByName(const std::string& name, WORD blank, WORD itemized, std::string_view text) {
  VariableId id = FindData(name);
  if (id == 0) return FALSE;
  GetPage(id).LoadString(id, blank, itemized, text);
  return TRUE;
}

void CKelDoc32::SetDocumentText(std::string_view name, const char* bytes, std::size_t length) {
  std::string text = bytes ? std::string(bytes, length) : std::string();
  if (kel::CompareNoCase(name, "RECOMMENDATIONS") == 0)
    m_recommendations = std::move(text);
  else if (kel::CompareNoCase(name, "PLANNERSNOTES") == 0)
    m_plannersNotes = std::move(text);
}

// --- enumeration -------------------------------------------------------------------

std::size_t CKelDoc32::CountVariables() const {
  std::size_t count = 0;
  for (const auto& set : m_dataSets)
    for (int p = 1; p <= set->GetPageCount(); ++p)
      if (const CDataPage* page = set->GetPageAt(p)) count += page->GetVariableCount();
  return count;
}

void CKelDoc32::GetAllVariableIds(std::vector<VariableId>& out) const {
  out.clear();
  for (auto set = m_dataSets.rbegin(); set != m_dataSets.rend(); ++set)
    for (int p = 1; p <= (*set)->GetPageCount(); ++p)
      if (const CDataPage* page = (*set)->GetPageAt(p))
        for (std::size_t i = 0; i < page->GetVariableCount(); ++i) out.push_back(page->MakeId(i));
}

void CKelDoc32::EnumerateVariables(std::vector<std::string>& names, std::vector<DWORD>& ids) const {
  names.clear();
  ids.clear();
  for (auto set = m_dataSets.rbegin(); set != m_dataSets.rend(); ++set)
    (*set)->EnumerateNames(names, ids, static_cast<int>(names.size()));
}

// --- data sets and contents ------------------------------------------------------------

BOOL CKelDoc32::AddDataSet(const CPeModule& module, const std::string& setName) {
  return AddDataSet(module, setName, nullptr);
}

BOOL CKelDoc32::AddDataSet(const CPeModule& module, const std::string& setName,
                           std::shared_ptr<const CDataDictionary> checked) {
  try {
    if (checked)
      m_dataSets.push_back(std::make_unique<CDataSet>(this, module, GetDataSetCount() + 1, setName, std::move(checked)));
    else
      m_dataSets.push_back(std::make_unique<CDataSet>(this, module, GetDataSetCount() + 1, setName));
    return TRUE;
  } catch (const CArchiveException& e) {
    ShowMessage(e.what());
    return FALSE;
  }
}

void CKelDoc32::DeleteAllData() {
  ResetBackgroundCalc();
  DeleteItemizations();
  m_dataSets.clear();
  DeleteFileData();
}

void CKelDoc32::DeleteContents() {
  // A module's dictionary is checked once, when the document first builds
  // its data set; rebuilding the contents (every open) reuses it.
  std::map<const CPeModule*, std::shared_ptr<const CDataDictionary>> checked;
  for (const auto& set : m_dataSets)
    if (set->GetModule() && set->ShareDictionary()) checked[set->GetModule()] = set->ShareDictionary();
  DeleteAllData();
  for (const DataSetModule& registered : m_host->GetDataSetModules()) {
    if (!registered.module) continue;
    auto found = checked.find(registered.module);
    AddDataSet(*registered.module, registered.setName, found == checked.end() ? nullptr : found->second);
  }
  for (auto set = m_dataSets.rbegin(); set != m_dataSets.rend(); ++set) (*set)->InitializePages();
  BreakAliasCycles();
  LoadItemizationMaps();
  m_recommendations.clear();
  m_plannersNotes.clear();
  m_dataVersion.clear();
  kel::WipeText(m_password);
  m_passwordRefused = FALSE;
  m_oldLayout = FALSE;
}

BOOL CKelDoc32::OnNewDocument() {
  DeleteContents();
  SetModifiedFlag(FALSE);
  LoadPresets();
  const CWaitCursor wait(m_host);
  ConvertData();
  return TRUE;
}

void CKelDoc32::LoadPresets() {
  // "PRESET" "DATA": pairs of NUL-terminated name and value, ended by an
  // empty name; a pair cut off by the resource's end is not used.
  if (const CPeModule* base = m_host->GetBaseModule()) {
    ResourceData presets = base->Find("PRESET", "DATA");
    std::string_view rest(reinterpret_cast<const char*>(presets.data), presets.size);
    while (!rest.empty()) {
      std::size_t nameEnd = rest.find('\0');
      if (nameEnd == 0 || nameEnd == std::string_view::npos) break;
      std::size_t valueEnd = rest.find('\0', nameEnd + 1);
      if (valueEnd == std::string_view::npos) break;
      VariableId id = FindData(std::string(rest.substr(0, nameEnd)));
      GetPage(id).SetText(id, rest.substr(nameEnd + 1, valueEnd - nameEnd - 1), "");
      rest.remove_prefix(valueEnd + 1);
    }
  }
  OnDataLoaded();
}

void CKelDoc32::RestoreValues(const std::map<std::string, std::string>& saved) {
  for (const auto& [name, text] : saved) SetText(FindData(name), text, "");
}

void CKelDoc32::SerializeDataSets(CArchive& ar) {
  for (auto& set : m_dataSets) set->Serialize(ar);
}

BOOL CKelDoc32::IsColumnUnsaved(const std::string&, int, int defaultWidth) const { return defaultWidth == 0; }

BOOL CKelDoc32::IsDiscardableItemization(const std::string&) const { return TRUE; }

void CKelDoc32::BreakAliasCycles() {
  // Follow each alias through its chain of aliases; a chain that comes back
  // to an alias on it is cut at the first one, which then names nothing.
  std::vector<VariableId> ids;
  GetAllVariableIds(ids);
  std::vector<VariableId> chain;
  for (VariableId id : ids) {
    chain.clear();
    VariableId at = id;
    while (dynamic_cast<CExternalPage*>(&GetPage(at)) != nullptr) {
      VariableId target = GetPage(at).Resolve(at);
      chain.push_back(at);
      if (std::find(chain.begin(), chain.end(), target) != chain.end()) {
        if (auto* alias = dynamic_cast<CExternalPage*>(&GetPage(id))) alias->ClearTarget(id);
        ++m_cycleBreaks;
        break;
      }
      at = target;
    }
  }
}

// --- views and hints -------------------------------------------------------------

void CKelDoc32::AddView(IDocumentView* view) {
  if (view == nullptr || std::find(m_views.begin(), m_views.end(), view) != m_views.end()) return;
  m_views.push_back(view);
  OnChangedViewList();
}

void CKelDoc32::RemoveView(IDocumentView* view) {
  auto it = std::find(m_views.begin(), m_views.end(), view);
  if (it == m_views.end()) return;
  m_views.erase(it);
  OnChangedViewList();
}

void CKelDoc32::OnChangedViewList() {
  ResetBackgroundCalc();
  if (!m_views.empty()) QueueAllViews();
}

void CKelDoc32::UpdateAllViews(IDocumentView* sender, int hint, const HintObject& object) {
  // A view may leave the list while it handles a hint: work on a copy and
  // skip views that are gone.
  const std::vector<IDocumentView*> views = m_views;
  for (IDocumentView* view : views) {
    if (view == sender) continue;
    if (std::find(m_views.begin(), m_views.end(), view) == m_views.end()) continue;
    view->OnUpdate(sender, hint, object);
  }
}

// --- recalculation ---------------------------------------------------------------

void CKelDoc32::Invalidate() {
  ResetBackgroundCalc();
  for (auto& set : m_dataSets) set->InvalidateCalculations();
  QueueAllViews();
}

void CKelDoc32::ResetBackgroundCalc() {
  m_host->RemoveIdleDocument(*this);
  m_calcQueue.Clear();
  TruncatePending(0);
  m_currentView = nullptr;
  m_waitingViews.clear();
}

void CKelDoc32::QueueAllViews() {
  for (IDocumentView* view : m_views) m_waitingViews.insert(m_waitingViews.begin(), view);
  m_host->AddIdleDocument(*this);
}

int CKelDoc32::Calculate(VariableId id) {
  const int start = m_calcQueue.GetTopIndex();
  m_calcQueue.Push(id);
  int changed = 0;
  while (m_calcQueue.GetTopIndex() > start) changed |= CalcStep();
  // Nothing of this calculation is left on the queue, so nothing of it may
  // stay pending either.
  std::size_t keep = m_pending.size();
  while (keep > 0 && m_pending[keep - 1].position > start) --keep;
  TruncatePending(keep);
  return changed;
}

void CKelDoc32::PushPending(const PendingCalc& pending) {
  m_pendingSlots[pending.id] = m_pending.size();
  m_pending.push_back(pending);
}

void CKelDoc32::TruncatePending(std::size_t size) {
  if (size == 0) {
    m_pending.clear();
    m_pendingSlots.clear();
    return;
  }
  while (m_pending.size() > size) {
    m_pendingSlots.erase(m_pending.back().id);
    m_pending.pop_back();
  }
}

int CKelDoc32::CalcStep() {
  VariableId entry = m_calcQueue.Pop();
  if (IsMarked(entry)) return CalculateMarked(SetMark(entry, FALSE));
  ExpandEntry(entry);
  return 0;
}

CDataPage& CKelDoc32::QueuePage(VariableId id) {
  // A formula's reference may name a page its data set lacks (the dictionary
  // does not check reference operands): the queue treats it as unknown
  // rather than let the exception end the calculation.
  try {
    return GetPage(id);
  } catch (const CInvalidArgException&) {
    return m_placeholder;
  }
}

void CKelDoc32::ExpandEntry(VariableId id) {
  const int marked = m_calcQueue.GetTopIndex() + 1;
  m_calcQueue.Push(SetMark(id, TRUE));
  CDataPage& page = QueuePage(id);
  const bool alias = page.Resolve(id) != id;
  page.PushDependencies(id, m_calcQueue);
  // Gone (nothing to calculate) or replaced by an alias's target: done.  An
  // alias never resolves to itself (the loops were cut when the contents
  // were set up).
  if (alias || m_calcQueue.GetTopIndex() < marked) return;
  auto found = m_pendingSlots.find(id);
  if (found == m_pendingSlots.end()) {
    PushPending({id, marked});
    return;
  }
  // The variable is already waiting for its dependencies (or running its
  // formula): it reaches itself.  Drop this expansion and break the loop.
  m_calcQueue.SetTopIndex(marked - 1);
  BreakCycle(found->second);
}

void CKelDoc32::BreakCycle(std::size_t from) {
  // Every variable expanded from the first visit on lies on the loop: each
  // was pushed as a dependency of the one before, and the last reached the
  // first again.  They keep the missing value and their formulas do not run.
  for (std::size_t i = from; i < m_pending.size(); ++i) {
    PendingCalc& p = m_pending[i];
    if (p.blanked) continue;
    p.changed |= QueuePage(p.id).ResetToBlankZero(p.id);
    p.blanked = true;
    ++m_cycleBreaks;
  }
}

int CKelDoc32::CalculateMarked(VariableId id) {
  int changed = 0;
  const std::size_t slot = m_pending.size() - 1;
  if (!m_pending.empty() && m_pending[slot].id == id) {
    if (m_pending[slot].blanked) {
      changed = m_pending[slot].changed;
      TruncatePending(slot);
    } else {
      m_pending[slot].running = true;
      changed = QueuePage(id).Calculate(id);
      // A reset inside the formula may have emptied the list.
      if (slot < m_pending.size() && m_pending[slot].id == id) {
        changed |= m_pending[slot].changed;
        TruncatePending(slot);
      }
    }
  } else {
    changed = QueuePage(id).Calculate(id);
  }
  if (changed) UpdateAllViews(nullptr, HINT_VARIABLE_CHANGED, id);
  return changed;
}

std::size_t CKelDoc32::CalculateAll() {
  std::size_t count = 0;
  for (auto set = m_dataSets.rbegin(); set != m_dataSets.rend(); ++set)
    for (int p = 1; p <= (*set)->GetPageCount(); ++p)
      if (CDataPage* page = (*set)->GetPageAt(p))
        for (std::size_t i = 0; i < page->GetVariableCount(); ++i, ++count) Calculate(page->MakeId(i));
  return count;
}

void CKelDoc32::DoIdleWork() {
  if (!m_itemizeWork.empty()) {
    DoItemizationWorkSlice();
    return;
  }
  // Only once no rows are pending: a warning about them (a sale dated in the
  // future) waits until every row is worked out.
  OnIdleWork();
  if (m_currentView == nullptr) {
    IDocumentView* active = m_host->GetActiveView();
    if (active && std::find(m_waitingViews.begin(), m_waitingViews.end(), active) != m_waitingViews.end())
      m_currentView = active;
    else if (!m_waitingViews.empty())
      m_currentView = m_waitingViews.front();
    if (m_currentView) m_currentView->QueueViewVariables(m_calcQueue);
    if (m_currentView == nullptr) {
      m_host->RemoveIdleDocument(*this);
      OnBackgroundWorkDone();
      return;
    }
  }
  const DWORD start = m_host->GetMilliseconds();
  unsigned steps = 0;
  while (m_calcQueue.GetTopIndex() >= 0) {
    CalcStep();
    if (++steps % kStepsPerClockRead == 0 && m_host->GetMilliseconds() - start >= kSliceMilliseconds) return;
  }
  IDocumentView* view = m_currentView;
  if (view == nullptr) return;  // a change during the slice started everything again
  auto it = std::find(m_waitingViews.begin(), m_waitingViews.end(), view);
  if (it != m_waitingViews.end()) m_waitingViews.erase(it);
  m_currentView = nullptr;
  UpdateAllViews(nullptr, HINT_VIEW_CALCULATED, view);
}

// --- hooks -----------------------------------------------------------------------

std::string_view CKelDoc32::ExecNumberOp(std::string_view code, DWORD, CDWordStack&, CDoubleStack&) {
  return code.empty() ? code : code.substr(1);
}

std::string_view CKelDoc32::ExecStringOp(std::string_view code, DWORD, CDWordStack&, CStringStack&) {
  return code.empty() ? code : code.substr(1);
}

void CKelDoc32::ShowMessage(const std::string& text) {
  if (m_messages) m_messages->Show(text, MsgButtons::Ok, MsgIcon::Warning, MsgResult::Ok);
}
