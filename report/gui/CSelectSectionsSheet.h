// The "Select Sections" sheet: a Sections page, and the Itemizations,
// Investments and Insurance pages that come and go while the user chooses
// sections (a page is shown while a chosen section prints its table).  Each
// page is one multiple-selection list with Select All and Select None; what
// the choices mean is decided by CSelectSectionsModel.
#pragma once
#include <array>

#include <wx/dialog.h>

#include "report/CReportRunner.h"

class wxListBox;
class wxNotebook;
class wxPanel;
class wxBookCtrlEvent;
class wxMouseEvent;

class CSelectSectionsSheet : public wxDialog {
 public:
  CSelectSectionsSheet(wxWindow* parent, CSelectSectionsModel& model);

  wxNotebook* GetNotebook() const { return m_notebook; }
  // The list of a page (it exists also while the page is not shown).
  wxListBox* GetList(CSelectSectionsModel::Page page) const;
  // Select All (all true) or Select None on a page, as its buttons do.
  void SelectAll(CSelectSectionsModel::Page page, bool all);
  // Re-reads a page's list after its selection changed.
  void OnListChanged(CSelectSectionsModel::Page page);

 private:
  struct PageWindows {
    wxPanel* panel = nullptr;
    wxListBox* list = nullptr;
    bool shown = false;
  };
  PageWindows& Windows(CSelectSectionsModel::Page page) { return m_pages[static_cast<std::size_t>(page)]; }
  void MakePage(CSelectSectionsModel::Page page, const char* title);
  void AddPage(CSelectSectionsModel::Page page, bool select);
  void UpdateOptionalPages();
  void FillPage(CSelectSectionsModel::Page page);
  void OnPageChanged(wxBookCtrlEvent& event);
  void OnListClick(CSelectSectionsModel::Page page, wxMouseEvent& event);

  CSelectSectionsModel& m_model;
  wxNotebook* m_notebook = nullptr;
  std::array<PageWindows, 4> m_pages;
};

// The sheet shown modally over a window, for the report runner.
class CWxSelectSectionsUi : public ISelectSectionsSheet {
 public:
  explicit CWxSelectSectionsUi(wxWindow* parent) : m_parent(parent) {}
  bool ShowSelectSections(CSelectSectionsModel& model) override;

 private:
  wxWindow* m_parent;
};
