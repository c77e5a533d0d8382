// The advice list's lines, its references and going to them; word wrapping;
// the Expert Advice run.
#include "views/CAdviceList.h"

#include <array>
#include <fstream>
#include <iterator>

#include "document/CKelDoc32.h"
#include "document/CKelDocDispatch.h"
#include "document/IDocumentViews.h"
#include "platform/CPeModule.h"
#include "platform/IMessageService.h"
#include "platform/KelExceptions.h"
#include "platform/NumberText.h"
#include "platform/ProgramFolder.h"
#include "views/CFormDef.h"
#include "views/CFormDirectory.h"
#include "views/CScriptHost.h"

namespace {

using P = DispParam;
constexpr std::array kField{P::Text, P::Text, P::Text};
constexpr std::array kItemize{P::Text, P::Text, P::Long, P::Text};
constexpr std::array<DispMethod, 2> kMethods{{{"AddFieldAdvice", kField}, {"AddItemizeAdvice", kItemize}}};

constexpr std::size_t kMaxAdviceScriptBytes = std::size_t{4} << 20;

}  // namespace

std::span<const DispMethod> CAdviceList::GetMethods() const { return kMethods; }

CKelVariant CAdviceList::InvokeConverted(int index, std::span<const CKelVariant> a) {
  if (index == 0) AddFieldAdvice(a[0].text, a[1].text, a[2].text);
  else AddItemizeAdvice(a[0].text, a[1].text, static_cast<int>(a[2].number), a[3].text);
  return CKelVariant::Empty();
}

void CAdviceList::Clear() {
  m_lines.clear();
  m_references.clear();
  if (m_onChange) m_onChange();
}

void CAdviceList::Add(CAdviceReference reference, const std::string& text) {
  const bool plain = reference.kind == CAdviceReference::TEXT;
  m_lines.push_back(plain ? " " + text : kel::FormatC(" %d.  ", static_cast<int>(m_lines.size() + 1)) + text);
  m_references.push_back(std::move(reference));
  if (m_onChange) m_onChange();
}

void CAdviceList::AddFieldAdvice(const std::string& viewPath, const std::string& field, const std::string& text) {
  Add({CAdviceReference::FIELD, viewPath, field, 0}, text);
}

void CAdviceList::AddItemizeAdvice(const std::string& viewPath, const std::string& name, int row,
                                   const std::string& text) {
  Add({CAdviceReference::ITEMIZE_CELL, viewPath, name, row}, text);
}

void CAdviceList::AddFormAdvice(const std::string& viewPath, const std::string& text) {
  Add({CAdviceReference::FORM, viewPath, {}, 0}, text);
}

void CAdviceList::AddText(const std::string& text) { Add({CAdviceReference::TEXT, {}, {}, 0}, text); }

void GoToAdviceReference(const CAdviceList& list, int line, IAdviceTarget& target) {
  if (line < 0 || static_cast<std::size_t>(line) >= list.GetCount()) return;
  // Copied: the views' answers to the hints may refill the list.
  const CAdviceReference reference = list.GetReference(static_cast<std::size_t>(line));
  if (reference.viewPath.empty()) return;
  if (!target.Navigate(reference.viewPath)) {
    target.ShowMessage("Goto form " + reference.viewPath + " failed");
    return;
  }
  switch (reference.kind) {
    case CAdviceReference::FIELD: target.SendGoToHint(HINT_GOTO_FIELD, {target.GetFrame(), reference.name, 0}); break;
    case CAdviceReference::ITEMIZE_CELL:
      target.SendGoToHint(HINT_GOTO_FIELD, {target.GetFrame(), reference.name, reference.row});
      break;
    case CAdviceReference::FORM: target.SendGoToHint(HINT_GOTO_OVERRIDE, {target.GetFrame(), {}, 0}); break;
    case CAdviceReference::TEXT: break;
  }
}

std::vector<std::string> WordWrap(std::string_view text, int width,
                                  const std::function<int(std::string_view)>& measure) {
  std::vector<std::string> lines;
  std::string current;
  std::size_t at = 0;
  while (at < text.size()) {
    if (text[at] == '\n') {
      lines.push_back(std::move(current));
      current.clear();
      ++at;
      continue;
    }
    // A word with the blanks before it.
    std::size_t start = at;
    while (at < text.size() && text[at] == ' ') ++at;
    while (at < text.size() && text[at] != ' ' && text[at] != '\n') ++at;
    std::string_view piece = text.substr(start, at - start);
    std::string joined = current + std::string(piece);
    if (current.empty() || measure(joined) <= width) {
      current = std::move(joined);
      continue;
    }
    lines.push_back(std::move(current));
    std::size_t word = piece.find_first_not_of(' ');
    current = word == std::string_view::npos ? std::string() : std::string(piece.substr(word));
  }
  if (!current.empty() || lines.empty()) lines.push_back(std::move(current));
  return lines;
}

void RunExpertAdvice(CAdviceList& list, CKelDocDispatch& document, const std::string& programFolder,
                     IMessageService* messages) {
  list.Clear();
  std::string script;
  std::ifstream in(kel::ResolveProgramFile(programFolder, "Advice\\advice.js"), std::ios::binary);
  if (in) script.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (script.size() > kMaxAdviceScriptBytes) script.clear();

  CScriptHost host;
  host.AddNamedItem("Document", document);
  host.AddNamedItem("AdviceView", list);
  host.SetErrorHandler([messages](const ScriptError& error) {
    if (messages) messages->Show(CScriptHost::FormatError(error), MsgButtons::Ok, MsgIcon::Error, MsgResult::Ok);
  });
  host.Run(script);
  if (list.GetCount() == 0) list.AddText("No warning or error conditions found.");
}

int CountFormOverrides(CKelDoc32& document, const std::string& formName, std::span<const CPeModule* const> libraries) {
  for (std::size_t i = libraries.size(); i-- > 0;) {
    if (!libraries[i]) continue;
    ResourceData data = libraries[i]->Find(CResName("FORM_DEF"), CResName(formName));
    if (!data) continue;
    int count = 0;
    try {
      const CFormDef form = CFormDef::Read(data.Bytes(), formName);
      for (const FrField* field : form.GetFields()) {
        VariableId id = document.FindData(field->dataName);
        if (id == 0) continue;
        CDataInfo info;
        document.GetDataInfo(id, info);
        if (info.Has(DI_OVERRIDE)) ++count;
      }
    } catch (const CArchiveException&) {
      return 0;
    }
    return count;
  }
  return 0;
}

void RunFindOverrides(CAdviceList& list, CKelDoc32& document, std::span<const BYTE> formDirectory,
                      std::span<const CPeModule* const> libraries) {
  list.Clear();
  CFormDirectory directory;
  try {
    directory = CFormDirectory::Parse(formDirectory);
  } catch (const CArchiveException&) {
    // A damaged directory lists no forms.
  }
  for (const FormDirectoryGroup& group : directory.GetGroups()) {
    if (group.name == "Testing") continue;
    for (const FormDirectoryEntry& entry : group.entries) {
      const int count = CountFormOverrides(document, entry.name, libraries);
      if (count <= 0) continue;
      list.AddFormAdvice(group.name + "\\" + entry.name,
                         kel::FormatC("%s: %d override%s found", entry.title.c_str(), count, count == 1 ? "" : "s"));
    }
  }
  if (list.GetCount() == 0) list.AddText("No overrides found");
}
