// The state is written with its length first because the history's state
// file is not truncated: an older, longer state may follow it.
#include "shell/CFormContentPane.h"

#include <cstring>

#include "views/CViewContext.h"

CFormContentPane::CFormContentPane(wxWindow* parent, CKelDoc32& document, CViewContext& context, Options options)
    : CFormView(parent, document, context.GetName(), std::move(options)) {
  if (const CMemFile* state = context.PeekStateFile()) {
    std::vector<BYTE> blob = ReadSavedState(*state);
    if (!blob.empty()) RestoreViewState(blob);
  }
}

void CFormContentPane::SaveViewState(CMemFile& file) {
  std::vector<BYTE> blob = CFormView::SaveViewState();
  DWORD length = static_cast<DWORD>(blob.size());
  file.Write(&length, sizeof length);
  if (!blob.empty()) file.Write(blob.data(), blob.size());
}

std::unique_ptr<wxPrintout> CFormContentPane::CreatePanePrintout(const std::string& title) {
  if (!CanPrint()) return nullptr;
  // Closing the field first puts its valid text into the document.
  if (OnCellValidate()) return nullptr;
  return CreatePrintout(wxString::FromUTF8(title));
}

std::vector<BYTE> CFormContentPane::ReadSavedState(const CMemFile& file) {
  const std::vector<BYTE>& bytes = file.GetBytes();
  DWORD length = 0;
  if (bytes.size() < sizeof length) return {};
  std::memcpy(&length, bytes.data(), sizeof length);
  if (length > bytes.size() - sizeof length) return {};
  return {bytes.begin() + sizeof length, bytes.begin() + sizeof length + length};
}
