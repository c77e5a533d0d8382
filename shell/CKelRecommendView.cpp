// The note-text view.
#include "shell/CKelRecommendView.h"

#include <wx/dcmemory.h>
#include <wx/fontdlg.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "document/CKelDoc32.h"
#include "platform/CAppSettings.h"
#include "platform/FontNames.h"
#include "shell/widgets/WxText.h"
#include "res/QuvCommandIds.h"
#include "shell/widgets/CCommandRouter.h"
#include "shell/widgets/CKelPrintout.h"
#include "shell/widgets/EditCommands.h"
#include "shell/widgets/CWxDC.h"
#include "platform/CPageGeometry.h"
#include "views/CNoteLayout.h"

namespace {

constexpr int kLogicalPerInch = 300;

// The edit control ends lines with LF; the document keeps CR LF.
std::string ToDocumentLines(const std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    if (c == '\n') out += '\r';
    if (c != '\r') out += c;
  }
  return out;
}

std::string FromDocumentLines(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out += text[i];
  }
  return out;
}

KelFont NoteFont(const CAppEditLayout& layout) {
  KelFont font;
  font.faceName = layout.GetFaceName();
  font.pointSizeTenths = layout.GetFontSize();
  return font;
}

// Measures the note's lines in logical units, as the printer draws them; it
// lives as long as the printout, which lays the pages out once the paper is
// known.
class NoteMeasure {
 public:
  explicit NoteMeasure(const KelFont& font) {
    m_dc.SetMapping(CPageMapping::ForDevicePixelsPerInch(kLogicalPerInch, kLogicalPerInch));
    m_dc.SetFont(font);
  }
  int Width(std::string_view text) { return m_dc.GetTextExtent(text).width; }
  int LineHeight() { return std::max(1, m_dc.GetFontMetrics().Height()); }

 private:
  wxBitmap m_scratch{1, 1};
  wxMemoryDC m_memory{m_scratch};
  CWxDC m_dc{m_memory};
};

}  // namespace

CKelRecommendView::CKelRecommendView(wxWindow* parent, CKelDoc32& document, std::string textName,
                                     CAppEditLayout& font)
    : wxPanel(parent), m_document(&document), m_textName(std::move(textName)), m_fontSetting(font) {
  // No length limit: a longer text from a file is shown and kept whole.
  m_edit = new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
                          wxTE_MULTILINE | wxTE_WORDWRAP | wxTE_NOHIDESEL);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_edit, 1, wxEXPAND);
  SetSizer(sizer);
  ApplyFont();
  LoadText(m_document->GetDocumentText(m_textName));
  m_edit->Bind(wxEVT_TEXT, &CKelRecommendView::OnTextChanged, this);
  kel::BindEditCommands(*this, [this]() -> wxTextEntry* { return m_edit; }, true);
  kel::BindCommand(*this, kel::cmd::ID_FORMAT_FONT, [this] {
    wxCommandEvent unused;
    OnFormatFont(unused);
  });
  m_document->AddView(this);
}

CKelRecommendView::~CKelRecommendView() { Detach(); }

void CKelRecommendView::Detach() {
  if (m_document == nullptr) return;
  CommitText();
  m_document->RemoveView(this);
  m_document = nullptr;
}

std::string CKelRecommendView::GetText() const { return ToDocumentLines(FromWx(m_edit->GetValue())); }

void CKelRecommendView::LoadText(const std::string& cp1252) {
  m_loading = true;
  m_edit->ChangeValue(ToWx(FromDocumentLines(cp1252)));
  m_loading = false;
  m_modified = false;
}

void CKelRecommendView::CommitText() {
  if (!m_modified || m_document == nullptr) return;
  std::string text = GetText();
  m_document->SetDocumentText(m_textName, text.data(), text.size());
  m_modified = false;
}

void CKelRecommendView::ApplyFont() {
  wxFont font(wxFontInfo(std::max(1.0, m_fontSetting.GetFontSize() / 10.0))
                  .FaceName(wxString::FromUTF8(MapFontFace(m_fontSetting.GetFaceName()))));
  m_edit->SetFont(font);
  m_edit->Refresh();
}

void CKelRecommendView::OnTextChanged(wxCommandEvent&) {
  if (m_loading || m_document == nullptr) return;
  m_modified = true;
  m_document->SetModifiedFlag(TRUE);
  CKelHint hint;
  hint.name = m_textName;
  m_document->UpdateAllViews(this, HINT_TEXT_CHANGED, hint);
}

void CKelRecommendView::OnUpdate(IDocumentView* sender, int hint, const HintObject& object) {
  switch (hint) {
    case HINT_EDIT_FONT:
      ApplyFont();
      break;
    case HINT_COMMIT_EDITS:
      CommitText();
      break;
    case HINT_TEXT_CHANGED: {
      if (sender == this) break;
      const auto* named = std::get_if<CKelHint>(&object);
      auto* other = dynamic_cast<CKelRecommendView*>(sender);
      if (named != nullptr && other != nullptr) {
        if (kel::CompareNoCase(named->name, m_textName) != 0) break;
        // The other view's text, with this view's caret where it was.
        long caret = m_edit->GetInsertionPoint();
        m_loading = true;
        m_edit->ChangeValue(other->GetEdit()->GetValue());
        m_loading = false;
        m_modified = other->IsTextModified();
        m_edit->SetInsertionPoint(std::min(caret, m_edit->GetLastPosition()));
      } else if (named == nullptr && m_document != nullptr) {
        LoadText(m_document->GetDocumentText(m_textName));
      }
      break;
    }
    default:
      break;
  }
}

void CKelRecommendView::OnFormatFont(wxCommandEvent&) {
  wxFontData data;
  data.EnableEffects(false);
  data.SetInitialFont(m_edit->GetFont());
  wxFontDialog dialog(this, data);
  if (dialog.ShowModal() != wxID_OK) return;
  wxFont chosen = dialog.GetFontData().GetChosenFont();
  const wxString faceName = chosen.GetFaceName();
  wxScopedCharBuffer face = faceName.utf8_str();
  m_fontSetting.SetFont(std::string(face.data(), face.length()), static_cast<int>(chosen.GetFractionalPointSize() * 10 + 0.5));
  if (m_document != nullptr) m_document->UpdateAllViews(nullptr, HINT_EDIT_FONT);
}

std::unique_ptr<wxPrintout> CKelRecommendView::CreatePanePrintout(const std::string& title) {
  if (m_document == nullptr) return nullptr;
  const KelFont font = NoteFont(m_fontSetting);
  auto measure = std::make_shared<NoteMeasure>(font);
  const int lineHeight = measure->LineHeight();
  // The text wraps at the paper's printable width once the printer is known.
  auto pages = std::make_shared<std::vector<NotePage>>();
  auto pageHeight = std::make_shared<int>(0);
  auto layout = [pages, pageHeight, lineHeight, measure,
                 text = FromDocumentLines(GetText())](KelSize printable) {
    *pages = LayoutNotePages(text, printable.width, std::max(1, printable.height / lineHeight),
                             [&measure](std::string_view line) { return measure->Width(line); });
    *pageHeight = printable.height;
    CPageGeometry geometry;
    geometry.SetPageSize(printable.width, printable.height);
    geometry.SetPageCount(static_cast<int>(pages->size()));
    geometry.UpdateLayout();
    return geometry;
  };
  // Pages stand one below the other in logical units.
  auto draw = [pages, pageHeight, font, lineHeight](IKelDC& dc, int pageIndex) {
    if (pageIndex < 0 || static_cast<std::size_t>(pageIndex) >= pages->size()) return;
    dc.SetFont(font);
    dc.SetTextColor(KelColor{0, 0, 0});
    const int ascent = dc.GetFontMetrics().ascent;
    int y = pageIndex * *pageHeight;
    for (const std::string& line : (*pages)[static_cast<std::size_t>(pageIndex)]) {
      dc.DrawText({0, y + ascent}, line);
      y += lineHeight;
    }
  };
  return std::make_unique<CKelPrintout>(wxString::FromUTF8(title), CKelPrintout::PageLayout(layout), draw, kLogicalPerInch);
}
