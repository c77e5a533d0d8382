// The datasheet of one itemization: a CGridView whose cells are the cells
// of the itemization's row store and whose columns are its layout.  It keeps
// a trailing blank row above the footer row, follows the document's hints
// and is the main view's content pane for "Itemizations\" view paths.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "datasheet/CItemizeGrid.h"
#include "datasheet/gui/CGridView.h"
#include "document/IDocumentViews.h"
#include "shell/widgets/IContentPane.h"
#include "views/CMemFile.h"

class CKelDoc32;
class CViewContext;
class CDocumentChoiceSource;

// What the frame offers a datasheet beyond the grid's options.
struct ItemizeFrameLinks {
  // The arrangement saved in the view context's history entry; none or
  // empty opens with the itemization's working arrangement.
  const CMemFile* state = nullptr;
  // The frame's identity in go-to hints (HintFrame); null takes none.
  const void* frame = nullptr;
  // Discard Itemization done: the frame drops the history entries of the
  // itemization (later, not while this view handles the command).
  std::function<void()> discarded;
  // Shows "HELP\\" followed by the topic; none disables Current Field Help.
  std::function<void(const std::string&)> showHelp;
};

class CKelItemizeView : public CGridView, public IDocumentView, public IContentPane {
 public:
  CKelItemizeView(wxWindow* parent, CKelDoc32& document, const std::string& name, Options options,
                  ItemizeFrameLinks links = {});
  ~CKelItemizeView() override;

  // IDocumentView
  void OnUpdate(IDocumentView* sender, int hint, const HintObject& object) override;
  void QueueViewVariables(CDWordStack& /*queue*/) override {}

  // IContentPane
  bool RefusesToLeave() override { return OnCellValidate(); }
  void SaveViewState(CMemFile& file) override;
  void Detach() override;
  // The frame's File > Print and Print Preview print the datasheet.
  bool CanPrint() const override { return m_grid != nullptr; }
  std::unique_ptr<wxPrintout> CreatePanePrintout(const std::string& title) override;
  // The itemization's description (its internal name when it has none) and
  // the client's full name (the client file's name when it has none).
  std::string PrintTitle() const override;
  std::string PrintClientName() const override;
  bool PrintsItself() const override { return false; }

  // Opens the editor on the cell of the column headed `name` (any case) in
  // store row `row`; a negative row or one past the data rows is the footer
  // row, a hidden column is shown. No such column: "Invalid column name".
  bool SelectColumnByName(const std::string& name, int row);

  // Data > Sort, Discard Itemization and Help > Current Field Help.
  void Sort();
  bool CanDiscard() const;
  void Discard();
  // The help topic of the current column or the itemization; empty when
  // field help is not available.
  std::string HelpTopic() const;
  void FieldHelp();
  // Context help: the topic of the column at a point (client pixels), else
  // the itemization's; empty when field help is not available.
  std::string HelpTopicAt(wxPoint client) const;

  // Null when the document has no itemization of that name.
  CItemizeGrid* Grid() const { return m_grid.get(); }
  const std::string& GetItemizationName() const { return m_name; }

 protected:
  std::string GetCellText(int row, int layoutColumn) override;
  void SetCellText(int row, int layoutColumn, const std::string& text) override;
  long GetEditStyle(int row, int pos) override;
  IChoiceDocument* GetChoiceDocument() override;
  bool InsertRows(int at, int n) override;
  bool DuplicateRows(int at, int n) override;
  void DeleteRows(int at, int n) override;
  void MoveRows(int first, int n, int to) override;

 private:
  void Open();
  // The saved arrangement of a history entry; false when it cannot be read.
  bool RestoreViewState(const CMemFile& file);
  void OnCommand(wxCommandEvent& event);
  void OnUpdateCommand(wxUpdateUIEvent& event);
  // "LAYOUT.Column_Heading" of a column position, the itemization's name
  // for the row-number column.
  std::string ColumnTopic(int pos) const;
  // The grid's rows are the store's again.
  void SyncWithStore(int fromRow);

  CKelDoc32* m_document;
  std::string m_name;
  std::unique_ptr<CItemizeGrid> m_grid;
  std::unique_ptr<CDocumentChoiceSource> m_choiceSource;
  ItemizeFrameLinks m_links;
  bool m_closedSent = false;
};
