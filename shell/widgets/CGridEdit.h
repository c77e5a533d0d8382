// The edit inside a cell: while its navigation flag is on, arrows, Home and
// End move between cells; typing completes from the cell's list; Alt+Down
// opens and closes the list.
#pragma once
#include <string>

#include "shell/widgets/CKelEdit.h"

class CGridCell;

class CGridEdit : public CKelEdit {
 public:
  explicit CGridEdit(CGridCell& cell) : m_cell(cell) {}
  bool Create(wxWindow* parent, wxWindowID id, long editStyle, const wxRect& rect);

  bool IsNavigating() const { return m_navigation; }
  void SetNavigating(bool on) { m_navigation = on; }
  bool IsCompleting() const { return m_completion; }

  // Typing completion: only while a typed character is being processed.
  void CompleteText(const std::string& completion);
  // A click at x (in edit pixels) of the owner's: puts the caret there;
  // negative x selects the whole text while navigating.
  void PlaceCaret(int x);

 protected:
  CellKeyDecision DecideKey(CellKey key, bool ctrl) override;
  void OnToggleNavigation() override;
  void OnTypedCharacter(const std::string& text) override;

 private:
  void OnKeyDown(wxKeyEvent& event);
  void OnLeftDown(wxMouseEvent& event);

  CGridCell& m_cell;
  bool m_navigation = true;
  bool m_completion = false;
  bool m_completing = false;
};
