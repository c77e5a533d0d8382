// The Debug menu's dialogs over wxWidgets; the lists and rules they show are
// CExamineDataModel's and the help script runner's.
#include "shell/CDebugDialogs.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "document/CKelDoc32.h"
#include "platform/IMessageService.h"
#include "shell/widgets/WxText.h"
#include "views/CHelpScriptRunner.h"
#include "views/HelpScript.h"

// The variable list: a virtual report list that asks the model row by row.
class CExamineDataList : public wxListCtrl {
 public:
  CExamineDataList(wxWindow* parent, CDialogExamineData& owner)
      : wxListCtrl(parent, CDialogExamineData::ID_LIST, wxDefaultPosition, wxSize(640, 320),
                   wxLC_REPORT | wxLC_VIRTUAL | wxLC_SINGLE_SEL),
        m_owner(owner) {}

 protected:
  wxString OnGetItemText(long item, long column) const override {
    return ToWx(m_owner.GetCellText(item, static_cast<int>(column)));
  }

 private:
  CDialogExamineData& m_owner;
};

namespace {

wxTextCtrl* AddLabelledText(wxWindow* parent, wxSizer* sizer, const char* label, int id, long style = 0) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticText(parent, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  auto* text = new wxTextCtrl(parent, id, wxString(), wxDefaultPosition, wxDefaultSize, style);
  row->Add(text, 1);
  sizer->Add(row, 0, wxEXPAND | wxALL, 4);
  return text;
}

}  // namespace

// --- Examine Data ------------------------------------------------------------

CDialogExamineData::CDialogExamineData(wxWindow* parent, CKelDoc32& document)
    : wxDialog(parent, wxID_ANY, "Examine Data", wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_document(document),
      m_model(document) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  m_list = new CExamineDataList(this, *this);
  m_list->AppendColumn("Name", wxLIST_FORMAT_LEFT, 400);
  m_list->AppendColumn("Value", wxLIST_FORMAT_LEFT, 100);
  m_list->AppendColumn("Override", wxLIST_FORMAT_LEFT, 100);
  sizer->Add(m_list, 1, wxEXPAND | wxALL, 4);
  m_name = AddLabelledText(this, sizer, "Data Name:", ID_DATA_NAME);
  m_value = AddLabelledText(this, sizer, "Value:", ID_VALUE);
  m_format = AddLabelledText(this, sizer, "Format:", ID_FORMAT);
  m_format->ChangeValue(m_listFormat);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxButton(this, ID_REFRESH, "Refresh"), 0, wxALL, 4);
  m_clear = new wxButton(this, ID_CLEAR_OVERRIDE, "Clear Override");
  buttons->Add(m_clear, 0, wxALL, 4);
  buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxALL, 4);
  sizer->Add(buttons, 0, wxALIGN_RIGHT);
  SetSizerAndFit(sizer);
  m_clear->Enable(false);
  {
    wxBusyCursor wait;
    m_document.CalculateAll();
  }
  m_list->SetItemCount(m_model.GetCount());
  m_name->Bind(wxEVT_TEXT, &CDialogExamineData::OnNameChanged, this);
  m_list->Bind(wxEVT_LIST_ITEM_SELECTED, &CDialogExamineData::OnSelected, this);
  Bind(wxEVT_BUTTON, &CDialogExamineData::OnRefresh, this, ID_REFRESH);
  Bind(wxEVT_BUTTON, &CDialogExamineData::OnClearOverride, this, ID_CLEAR_OVERRIDE);
}

CDialogExamineData::~CDialogExamineData() = default;

std::string CDialogExamineData::GetCellText(long row, int column) {
  if (column == 1) {
    wxBusyCursor wait;
    return m_model.GetCellText(static_cast<int>(row), column, m_listFormat);
  }
  return m_model.GetCellText(static_cast<int>(row), column, m_listFormat);
}

long CDialogExamineData::GetSelectedRow() const { return m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); }

void CDialogExamineData::SelectRow(long row) {
  m_list->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  m_list->EnsureVisible(row);
}

void CDialogExamineData::OnNameChanged(wxCommandEvent&) {
  if (m_searching) return;
  m_searching = true;
  const int row = m_model.FindPrefix(FromWx(m_name->GetValue()));
  if (row >= 0) SelectRow(row);
  m_searching = false;
  UpdateClearOverride();
}

void CDialogExamineData::OnSelected(wxListEvent& event) {
  if (m_searching) {
    UpdateClearOverride();
    return;
  }
  const int row = static_cast<int>(event.GetIndex());
  m_searching = true;
  m_name->ChangeValue(ToWx(m_model.GetName(row)));
  m_searching = false;
  std::string format = FromWx(m_format->GetValue());
  m_value->ChangeValue(ToWx(m_model.GetValueText(row, format)));
  m_format->ChangeValue(ToWx(format));
  UpdateClearOverride();
}

void CDialogExamineData::OnRefresh(wxCommandEvent&) {
  m_listFormat = FromWx(m_format->GetValue());
  if (m_listFormat.empty()) {
    m_listFormat = CExamineDataModel::kDefaultFormat;
    m_format->ChangeValue(m_listFormat);
  }
  m_list->Refresh();
}

void CDialogExamineData::OnClearOverride(wxCommandEvent&) {
  const long row = GetSelectedRow();
  if (row < 0) return;
  m_document.ClearOverrideByName(m_model.GetName(static_cast<int>(row)));
  m_list->Refresh();
  UpdateClearOverride();
}

void CDialogExamineData::UpdateClearOverride() {
  const long row = GetSelectedRow();
  m_clear->Enable(row >= 0 && m_model.CanClearOverride(static_cast<int>(row)));
}

// --- Examine Field -------------------------------------------------------------

CDialogExamineField::CDialogExamineField(wxWindow* parent, const std::string& dataName, const std::string& formName)
    : wxDialog(parent, wxID_ANY, "Examine Field") {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  AddLabelledText(this, sizer, "Data Name:", 1004, wxTE_READONLY)->ChangeValue(ToWx(dataName));
  AddLabelledText(this, sizer, "Form Name:", 1005, wxTE_READONLY)->ChangeValue(ToWx(formName));
  sizer->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 4);
  SetSizerAndFit(sizer);
}

// --- Edit Help Script ------------------------------------------------------------

CDialogEditHelpScript::CDialogEditHelpScript(wxWindow* parent, CKelDoc32& document, IMessageService* messages,
                                             std::string topicName, std::string globalInclude,
                                             const std::string& topicText, const std::string& script,
                                             const std::string& finalText)
    : wxDialog(parent, wxID_ANY, "Edit Help Script", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_document(document),
      m_messages(messages),
      m_topicName(std::move(topicName)),
      m_globalInclude(std::move(globalInclude)) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto addText = [&](const char* label, int id, long style) {
    sizer->Add(new wxStaticText(this, wxID_ANY, label), 0, wxLEFT | wxTOP, 4);
    auto* text = new wxTextCtrl(this, id, wxString(), wxDefaultPosition, wxSize(640, 160), wxTE_MULTILINE | wxTE_DONTWRAP | style);
    text->SetFont(wxFont(wxFontInfo(9).Family(wxFONTFAMILY_TELETYPE)));
    sizer->Add(text, 1, wxEXPAND | wxALL, 4);
    return text;
  };
  m_final = addText("Final Help Text", ID_FINAL_TEXT, wxTE_READONLY);
  m_topic = addText("Original Help Text", ID_TOPIC_TEXT, 0);
  m_script = addText("Generated Help Script", ID_SCRIPT, wxTE_READONLY);
  m_final->ChangeValue(ToWx(finalText));
  m_topic->ChangeValue(ToWx(topicText));
  m_script->ChangeValue(ToWx(script));
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxButton(this, ID_EXECUTE, "Execute Help Script"), 0, wxALL, 4);
  buttons->AddStretchSpacer();
  buttons->Add(new wxButton(this, wxID_OK, "OK"), 0, wxALL, 4);
  buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxALL, 4);
  sizer->Add(buttons, 0, wxEXPAND);
  SetSizerAndFit(sizer);
  m_topic->Bind(wxEVT_TEXT, &CDialogEditHelpScript::OnTopicTextChanged, this);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ExecuteScript(); }, ID_EXECUTE);
}

std::string CDialogEditHelpScript::GetFinalText() const { return FromWx(m_final->GetValue()); }
std::string CDialogEditHelpScript::GetTopicText() const { return FromWx(m_topic->GetValue()); }
std::string CDialogEditHelpScript::GetScriptText() const { return FromWx(m_script->GetValue()); }

void CDialogEditHelpScript::OnTopicTextChanged(wxCommandEvent&) {
  m_script->ChangeValue(ToWx(kel::HelpTopicScript(m_topicName, kel::CrLfToLineFeeds(GetTopicText()), m_globalInclude)));
}

void CDialogEditHelpScript::ExecuteScript() {
  CHelpScriptRunner runner(m_document);
  if (m_messages) runner.SetErrorHandler([this](const ScriptError& error) { m_messages->Error(CScriptHost::FormatError(error)); });
  runner.Run(GetScriptText());
  m_final->ChangeValue(ToWx(runner.GetOutput()));
}
