// The form view as the main view's content pane: it answers whether it may
// be left (the open field validates) and keeps its state (scroll position,
// open field) in the history entry of its view context.
#pragma once
#include "shell/CFormView.h"
#include "shell/widgets/IContentPane.h"

class CViewContext;

class CFormContentPane : public CFormView, public IContentPane {
 public:
  CFormContentPane(wxWindow* parent, CKelDoc32& document, CViewContext& context, Options options);

  // IContentPane
  bool RefusesToLeave() override { return OnCellValidate(); }
  void SaveViewState(CMemFile& file) override;
  void Detach() override { DetachFromDocument(); }
  bool CanPrint() const override { return GetForm() != nullptr; }
  std::unique_ptr<wxPrintout> CreatePanePrintout(const std::string& title) override;

  // The state as SaveViewState wrote it (a length, then the view's bytes);
  // nothing when the file holds none.
  static std::vector<BYTE> ReadSavedState(const CMemFile& file);
};
