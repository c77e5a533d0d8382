// The note-text views under the display server: typing reaches the other
// view of the same text (its caret stays) and not the other text's view;
// the text goes into the document before a save and survives reopening byte
// for byte, however long; the text library's insertion reaches open views;
// a note prints to PDF; the zoom dialog follows what is typed.
#include <gtest/gtest.h>

#include <cairo-pdf.h>
#include <wx/app.h>
#include <wx/dcgraph.h>
#include <wx/frame.h>
#include <wx/graphics.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <fstream>

#include "document/CTvqQuvDoc.h"
#include "platform/CAppSettings.h"
#include "platform/CPeModule.h"
#include "platform/IMessageService.h"
#include "shell/CDialogZoom.h"
#include "shell/CKelRecommendView.h"
#include "views/CTextLibrary.h"
#include "tests/support/TestPaths.h"

namespace {

// Handling one event can queue another, so a single pass may leave work behind; five passes let
// such chains run out. The true given to Yield makes a nested call return quietly instead of
// asserting.
void Settle() {
  for (int i = 0; i < 5; ++i) {
    wxTheApp->ProcessPendingEvents();
    wxTheApp->Yield(true);
  }
}

class NotesHost : public IDocumentHost {
 public:
  // Handed out by reference and holding raw module pointers, so both this host and the loaded
  // modules have to outlive the document that uses them.
  std::vector<DataSetModule> modules;
  const CPeModule* base = nullptr;
  const std::vector<DataSetModule>& GetDataSetModules() const override { return modules; }
  const CPeModule* GetBaseModule() const override { return base; }
};

class NoteViewTest : public testing::Test {
 protected:
  // Modules come first, then the host that points to them, then the document that asks the host,
  // and last the views on the document. The modified flag is cleared after OnNewDocument so that a
  // test reading it sees the effect of its own typing.
  void SetUp() override {
    dbs = CPeModule::Load(KEL_PROGRAM_DIR "/QUVDBS.DLL");
    base = CPeModule::Load(KEL_PROGRAM_DIR "/QUVBASE.DLL");
    host.modules = {{dbs.get(), "QUVDBS"}};
    host.base = base.get();
    doc = std::make_unique<CTvqQuvDoc>(&messages, &host);
    doc->OnNewDocument();
    doc->SetModifiedFlag(FALSE);
    frame = new wxFrame(nullptr, wxID_ANY, "notes", wxPoint(20, 20), wxSize(700, 500));
    // Two views share one text name and the third has another, so a test can check both that a
    // change arrives and that it does not spread too far.
    first = new CKelRecommendView(frame, *doc, "RECOMMENDATIONS", font);
    second = new CKelRecommendView(frame, *doc, "RECOMMENDATIONS", font);
    notes = new CKelRecommendView(frame, *doc, "PLANNERSNOTES", font);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    for (wxWindow* w : {static_cast<wxWindow*>(first), static_cast<wxWindow*>(second), static_cast<wxWindow*>(notes)})
      sizer->Add(w, 1, wxEXPAND);
    frame->SetSizer(sizer);
    frame->Show();
    Settle();
  }
  // Destroy on a top-level window only schedules the deletion. Settle lets it happen here, taking
  // the child views along while the document and font they were built with still exist.
  void TearDown() override {
    frame->Destroy();
    Settle();
  }
  // Appends at the end, whatever the caret position was, and so moves the caret of this view.
  // WriteText raises the text event that typing raises, which is what sets off the update of the
  // other view.
  void Type(CKelRecommendView* view, const std::string& text) {
    view->GetEdit()->SetFocus();
    view->GetEdit()->SetInsertionPointEnd();
    view->GetEdit()->WriteText(wxString::FromUTF8(text));
    Settle();
  }

  // Members are destroyed in reverse order, so the document goes before the messages, the host and
  // the modules it relies on. Keep doc below them.
  std::unique_ptr<CPeModule> dbs, base;
  NotesHost host;
  CScriptedMessages messages;
  CAppEditLayout font;
  std::unique_ptr<CTvqQuvDoc> doc;
  // Not owned by the fixture: the frame is removed through Destroy in TearDown, and the views are
  // its children.
  wxFrame* frame = nullptr;
  CKelRecommendView* first = nullptr;
  CKelRecommendView* second = nullptr;
  CKelRecommendView* notes = nullptr;
};

TEST_F(NoteViewTest, TypingReachesTheOtherViewOfTheSameTextOnly) {
  // ChangeValue raises no text event, so this empties the control without counting as an edit.
  second->GetEdit()->ChangeValue("");
  Type(first, "Hello");
  // Position 2 lies inside "Hello", so replacing the whole text without restoring the caret would
  // show up as 0 or 11 instead.
  second->GetEdit()->SetInsertionPoint(2);
  Type(first, " world");
  EXPECT_EQ(second->GetEdit()->GetValue(), "Hello world");
  EXPECT_EQ(second->GetEdit()->GetInsertionPoint(), 2) << "a keystroke elsewhere leaves this caret";
  EXPECT_EQ(notes->GetEdit()->GetValue(), "");
  // The flag is set as soon as something is typed, although the document's text is still the old
  // one until the edits are committed.
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(doc->GetDocumentText("RECOMMENDATIONS"), "") << "committed later, not per keystroke";
}

TEST_F(NoteViewTest, EveryCp1252TextSurvivesSaveAndReopenWholeAndExact) {
  std::string all;
  // Gives 253 different bytes: 0 is left out, and CR and LF appear only as pairs in the text built
  // below.
  for (int c = 1; c < 256; ++c) {
    if (c != '\r' && c != '\n') all.push_back(static_cast<char>(c));
  }
  // 253 bytes, 15 for the middle line with its two line ends, and 40,000 more make 40,268; with
  // the typed mark the saved text must have 40,269.
  std::string text = all + "\r\nsecond line\r\n" + std::string(40000, 'z');
  doc->SetDocumentText("PLANNERSNOTES", text.data(), text.size());
  // The views were created before the text was set, so they must take it over now; otherwise the
  // mark would be typed into a control that lacks the long text.
  doc->UpdateAllViews(nullptr, HINT_TEXT_CHANGED);
  Settle();
  Type(notes, "!");  // edited, so it is written back
  std::string path = kel::test::ScratchFolder("notes") + "/Notes.kel";
  ASSERT_TRUE(doc->OnSaveDocument(path));
  // A second document reads the file, so nothing can be answered from the first one's memory.
  CTvqQuvDoc back(&messages, &host);
  ASSERT_TRUE(back.OnOpenDocument(path));
  std::string saved = back.GetDocumentText("PLANNERSNOTES");
  EXPECT_EQ(saved.size(), text.size() + 1) << "nothing cut at 32,000 characters";
  EXPECT_EQ(saved.substr(0, all.size()), all) << "every byte as it was";
  EXPECT_EQ(saved.back(), '!');
  EXPECT_NE(saved.find("\r\nsecond line\r\n"), std::string::npos);
}

TEST_F(NoteViewTest, TheTextLibraryInsertionReachesOpenViews) {
  Type(first, "Keep saving.");
  // Typed text stays in the view until this hint. Without it GetDocumentText would miss "Keep
  // saving." and the insertion would be made into a text without it.
  doc->UpdateAllViews(nullptr, HINT_COMMIT_EDITS);
  std::string text = CTextLibrary::InsertInto(doc->GetDocumentText("RECOMMENDATIONS"), "Review your will.\r\n");
  doc->SetDocumentText("RECOMMENDATIONS", text.data(), text.size());
  doc->UpdateAllViews(nullptr, HINT_TEXT_CHANGED);
  Settle();
  // The control shows line ends as a bare \n, while the inserted text was passed with \r\n. The
  // check on GetText then requires the document's exact string back, line ends included.
  EXPECT_EQ(second->GetEdit()->GetValue(), "Keep saving.\n\nINSERTED TEXT\nReview your will.\n");
  EXPECT_EQ(first->GetText(), text);
}

// A graphics context over a cairo surface cannot tell its size, and a DC
// without a size scales everything away: the page size is given to it.
struct NoteSizedContext : wxGraphicsContext {
  // The size members are protected. Naming them through the derived struct is allowed and yields
  // pointers to members of wxGraphicsContext, which work on any context, not just on a
  // NoteSizedContext.
  static void SetSize(wxGraphicsContext& context, wxDouble width, wxDouble height) {
    context.*(&NoteSizedContext::m_width) = width;
    context.*(&NoteSizedContext::m_height) = height;
  }
};

TEST_F(NoteViewTest, ANotePrintsToPdf) {
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext missing";
  std::string text;
  for (int i = 0; i < 120; ++i) text += "Paragraph " + std::to_string(i) + " of the planner's notes.\r\n";
  doc->SetDocumentText("PLANNERSNOTES", text.data(), text.size());
  doc->UpdateAllViews(nullptr, HINT_TEXT_CHANGED);
  Settle();
  std::unique_ptr<wxPrintout> printout = notes->CreatePanePrintout("Notes");
  ASSERT_NE(printout, nullptr);
  const std::string folder = kel::test::ScratchFolder("note-pdf");
  const std::string pdf = folder + "/notes.pdf";
  // Cairo measures PDF pages in points, 72 to the inch, so 612 by 792 is 8.5 by 11 inches. The 72
  // PPI set below makes one printer pixel one point.
  cairo_surface_t* surface = cairo_pdf_surface_create(pdf.c_str(), 612, 792);
  cairo_t* cr = cairo_create(surface);
  {
    wxGraphicsContext* context = wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(cr);
    // Must come before the DC is built on the context. The DC then owns the context and deletes it
    // at the end of the block, before cr is destroyed.
    NoteSizedContext::SetSize(*context, 612, 792);
    wxGCDC dc(context);
    printout->SetDC(&dc);
    printout->SetPPIPrinter(72, 72);
    printout->SetPageSizePixels(612, 792);
    printout->SetPaperRectPixels(wxRect(0, 0, 612, 792));
    // No print framework runs here, so the test makes the calls itself in the order a printout
    // expects: prepare, begin, each page, end.
    printout->OnPreparePrinting();
    printout->OnBeginPrinting();
    int pages = 0;
    for (int page = 1; printout->HasPage(page); ++page) {
      ASSERT_TRUE(printout->OnPrintPage(page));
      // Ends the current PDF page and starts an empty one; without it all pages would be drawn
      // over each other.
      cairo_show_page(cr);
      ++pages;
    }
    EXPECT_GE(pages, 2) << "120 lines need more than one page";
    printout->OnEndPrinting();
    // The printout lives longer than dc, so it must not keep a pointer to it past this block.
    printout->SetDC(nullptr);
  }
  cairo_destroy(cr);
  // Finishing completes the PDF file, which pdftotext reads next.
  cairo_surface_finish(surface);
  cairo_surface_destroy(surface);
  ASSERT_EQ(std::system(("pdftotext '" + pdf + "' '" + folder + "/notes.txt'").c_str()), 0);
  std::ifstream in(folder + "/notes.txt");
  std::string printed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(printed.find("Paragraph 0 of the planner"), std::string::npos) << printed.substr(0, 300);
  EXPECT_NE(printed.find("Paragraph 119 of the planner"), std::string::npos);
}

TEST(ZoomDialogTest, TypedPercentsChooseTheButtons) {
  CScriptedMessages messages;
  // 150 matches none of the buttons, so the dialog has to open with no button set and a choice of
  // -1.
  CDialogZoom dialog(nullptr, messages, 150);
  dialog.Show();
  Settle();
  EXPECT_EQ(dialog.GetChoice().GetRadio(), -1);
  for (int i = 0; i < CZoomChoice::RADIO_COUNT; ++i) EXPECT_FALSE(dialog.GetRadio(i)->GetValue()) << i;
  // SetValue raises a text event as typing does, so the dialog's own handler moves the choice.
  dialog.GetPercentEdit()->SetValue("100");
  Settle();
  EXPECT_EQ(dialog.GetChoice().GetRadio(), 1);
  EXPECT_TRUE(dialog.GetRadio(1)->GetValue());
  // An emptied field is a choice of its own: button 3, with -1 as the zoom instead of a
  // percentage.
  dialog.GetPercentEdit()->SetValue("");
  Settle();
  EXPECT_TRUE(dialog.GetRadio(3)->GetValue());
  EXPECT_EQ(dialog.GetZoom(), -1);
}

}  // namespace
