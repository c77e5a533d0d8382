// The in-place cell editor: a child window with an optional frame and drop
// button around its edit (CGridEdit, id 1000) and drop-down list (CGridList).
// It knows no document: it reports keys and changes to its ICellOwner.  Made
// with new; its owner closes it with RequestClose and the window frees itself.
#pragma once
#include <string>

#include <wx/window.h>

#include "shell/widgets/CGridEdit.h"
#include "views/CellGeometry.h"
#include "views/ICellOwner.h"

class CGridList;

class CGridCell : public wxWindow, private IKelEditSink {
 public:
  static constexpr int EDIT_ID = 1000;

  CGridCell();
  ~CGridCell() override;
  bool Create(long editStyle, const wxRect& rect, wxWindow* parent, wxWindowID id);

  void SetOwner(ICellOwner* owner) { m_owner = owner; }
  void SetFrameStyle(int frameStyle);
  int GetFrameStyle() const { return m_frameStyle; }
  void SetTextMargin(int margin);
  // Description mode of the cell and its list (off: the list shows codes).
  void SetDescriptionMode(bool descriptions);

  // The drop-down list.  AddListItem is ignored with the thick frame.
  void AddListItem(const std::string& text);
  void ClearList();
  bool HasList() const { return m_list != nullptr; }
  CGridList* GetList() { return m_list; }
  void ShowList(bool show);
  bool IsListOpen() const;
  // From the list: the chosen entry becomes the text (empty: ignored).
  void SetListText(const std::string& text);
  // The list check on leaving: true when the text is empty or stands for
  // exactly one entry; replace puts that entry (or its code) into the edit.
  bool CommitListText(bool replace);

  // Text set by the owner; also makes the matching entry current.
  void SetText(const std::string& text);
  std::string GetText() const { return m_edit->GetText(); }
  std::size_t GetTextLength() const { return static_cast<std::size_t>(m_edit->GetLastPosition()); }
  bool IsModified() const { return m_edit->IsUserModified(); }
  void SetModified(bool modified) { m_edit->SetUserModified(modified); }
  bool SetFont(const wxFont& font) override;
  void SetFocus() override;
  // A click of the owner's at x (cell pixels): caret placement, see CGridEdit.
  void PlaceCaret(int x);

  CGridEdit& Edit() { return *m_edit; }
  // The posted close request: the window is destroyed from the event queue.
  void RequestClose();

  static int ButtonWidth();

 private:
  void Relayout();
  void OnPaint(wxPaintEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnDoubleClick(wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);
  void PaintButton(wxDC& dc);
  void PostChanged();

  // The edit's reports.
  void OnEditKey(const CellKeyEvent& key) override;
  void OnEditChanged() override;
  void OnEditFocusLost() override;
  void OnEditDoubleClick() override;

  ICellOwner* m_owner = nullptr;
  CGridEdit* m_edit = nullptr;  // child window, owned by the window
  CGridList* m_list = nullptr;  // pop-up child, owned by the window
  CellRect m_button;
  int m_frameStyle = CELL_FRAME_NONE;
  int m_textMargin = 0;
  bool m_descriptionMode = true;
  bool m_pressed = false;  // the drop button holds the mouse
  bool m_closing = false;
};
