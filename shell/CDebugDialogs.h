// The dialogs of the Debug menu, for the authors of the data dictionary and
// the help database: Examine Data (every variable with its value and
// override, Clear Override), Examine Field (the data behind a form field)
// and Edit Help Script (a topic's text, its script and what the script
// writes, with the script run again on demand).
#pragma once
#include <memory>
#include <string>

#include <wx/dialog.h>

#include "views/CExamineDataModel.h"

class CKelDoc32;
class IMessageService;
class wxListEvent;
class wxTextCtrl;
class wxButton;
class CExamineDataList;

class CDialogExamineData : public wxDialog {
 public:
  enum { ID_LIST = 1011, ID_DATA_NAME = 1004, ID_VALUE = 1005, ID_FORMAT = 1006, ID_REFRESH = 1032, ID_CLEAR_OVERRIDE = 1034 };

  CDialogExamineData(wxWindow* parent, CKelDoc32& document);
  ~CDialogExamineData() override;

  // The dialog's parts, for tests.
  CExamineDataModel& GetModel() { return m_model; }
  wxTextCtrl* GetDataNameText() const { return m_name; }
  wxTextCtrl* GetValueText() const { return m_value; }
  wxTextCtrl* GetFormatText() const { return m_format; }
  wxButton* GetClearOverrideButton() const { return m_clear; }
  long GetSelectedRow() const;
  // What the list shows in a cell.
  std::string GetCellText(long row, int column);

 private:
  void OnNameChanged(wxCommandEvent& event);
  void OnSelected(wxListEvent& event);
  void OnRefresh(wxCommandEvent& event);
  void OnClearOverride(wxCommandEvent& event);
  void SelectRow(long row);
  void UpdateClearOverride();

  CKelDoc32& m_document;
  CExamineDataModel m_model;
  CExamineDataList* m_list = nullptr;
  wxTextCtrl* m_name = nullptr;
  wxTextCtrl* m_value = nullptr;
  wxTextCtrl* m_format = nullptr;
  wxButton* m_clear = nullptr;
  std::string m_listFormat = "0.00";
  bool m_searching = false;
};

class CDialogExamineField : public wxDialog {
 public:
  CDialogExamineField(wxWindow* parent, const std::string& dataName, const std::string& formName);
};

class CDialogEditHelpScript : public wxDialog {
 public:
  enum { ID_FINAL_TEXT = 1004, ID_TOPIC_TEXT = 1005, ID_SCRIPT = 1006, ID_EXECUTE = 1032 };

  CDialogEditHelpScript(wxWindow* parent, CKelDoc32& document, IMessageService* messages, std::string topicName,
                        std::string globalInclude, const std::string& topicText, const std::string& script,
                        const std::string& finalText);

  // The texts the dialog shows (cp1252).
  std::string GetFinalText() const;
  std::string GetTopicText() const;
  std::string GetScriptText() const;
  // "Execute Help Script": runs the script shown; its output becomes the
  // final text (what was written before an error included).
  void ExecuteScript();

 private:
  void OnTopicTextChanged(wxCommandEvent& event);

  CKelDoc32& m_document;
  IMessageService* m_messages;
  std::string m_topicName;
  std::string m_globalInclude;
  wxTextCtrl* m_final = nullptr;
  wxTextCtrl* m_topic = nullptr;
  wxTextCtrl* m_script = nullptr;
};
