// The datasheet of one itemization: a CGridView whose cells are the cells
// of the itemization's row store and whose columns are its layout.  It keeps
// a trailing blank row above the footer row, follows the document's hints
// and is the main view's content pane for "Itemizations\" view paths.
#pragma once
#include <memory>
#include <string>

#include "datasheet/CItemizeGrid.h"
#include "datasheet/gui/CGridView.h"
#include "document/IDocumentViews.h"
#include "shell/IContentPane.h"

class CKelDoc32;
class CViewContext;
class CDocumentChoiceSource;

class CKelItemizeView : public CGridView, public IDocumentView, public IContentPane {
 public:
  CKelItemizeView(wxWindow* parent, CKelDoc32& document, const std::string& name, Options options);
  ~CKelItemizeView() override;

  // IDocumentView
  void OnUpdate(IDocumentView* sender, int hint, const HintObject& object) override;
  void QueueViewVariables(CDWordStack& /*queue*/) override {}

  // IContentPane
  bool RefusesToLeave() override { return OnCellValidate(); }
  void Detach() override;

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
  // The grid's rows are the store's again.
  void SyncWithStore(int fromRow);

  CKelDoc32* m_document;
  std::string m_name;
  std::unique_ptr<CItemizeGrid> m_grid;
  std::unique_ptr<CDocumentChoiceSource> m_choiceSource;
};
