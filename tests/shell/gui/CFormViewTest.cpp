// The form view in a plain frame under the display server, on the sample
// form F_GLOBAL and the program's document: it shows the document's values,
// typing into a field stores each accepted change, an invalid value gives
// its message on leaving the field, a change by code shows, and the zoom
// scales the form.  One rendering is saved as a PNG under the build tree.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>

#include "document/CDate.h"
#include "shell/CFormView.h"
#include "shell/CFramedEdit.h"
#include "shell/widgets/CWxDC.h"
#include "tests/views/FormFixture.h"
#include "tests/support/TestPaths.h"

namespace {

void Settle() {
  for (int i = 0; i < 5; ++i) {
    wxTheApp->ProcessPendingEvents();
    wxTheApp->Yield(true);
  }
}

class FormViewTest : public testing::Test {
 protected:
  void SetUp() override {
    library = CPeModule::Load(KEL_PROGRAM_DIR "/QUVFRM1.DLL");
    sample.doc.SetTextByName("CLIENT_FIRST_NAME", "Ann");
    sample.doc.SetModifiedFlag(FALSE);
    frame = new wxFrame(nullptr, wxID_ANY, "form", wxPoint(20, 20), wxSize(900, 700));
    CFormView::Options options;
    options.formLibraries = {library.get()};
    options.programFolder = KEL_PROGRAM_DIR;
    options.messages = &sample.messages;
    view = new CFormView(frame, sample.doc, "F_GLOBAL", options);
    frame->Show();
    Settle();
  }
  void TearDown() override {
    frame->Destroy();
    Settle();
  }

  int Index(const std::string& name) {
    for (int i = 0; i < view->Fields().GetCount(); ++i)
      if (view->Fields().GetField(i).dataName == name) return i;
    ADD_FAILURE() << name;
    return -1;
  }
  const CField& Field(const std::string& name) { return view->Fields().GetField(Index(name)); }
  std::string Stored(const std::string& name) {
    std::string text;
    sample.doc.FormatForEdit(sample.doc.FindData(name), "", text);
    return text;
  }
  void TypeChars(const std::string& text) {
    CFramedEdit* cell = view->GetEditorWindow();
    ASSERT_NE(cell, nullptr);
    for (char c : text) {
      wxKeyEvent event(wxEVT_CHAR);
      event.m_keyCode = static_cast<unsigned char>(c);
      event.m_uniChar = static_cast<unsigned char>(c);
      event.SetEventObject(&cell->Edit());
      cell->Edit().GetEventHandler()->ProcessEvent(event);
      Settle();
    }
  }
  void PressKey(int code) {
    CFramedEdit* cell = view->GetEditorWindow();
    ASSERT_NE(cell, nullptr);
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.m_keyCode = code;
    event.SetEventObject(&cell->Edit());
    cell->Edit().GetEventHandler()->ProcessEvent(event);
    Settle();
  }
  // The view as painting draws it, into a bitmap of its whole scroll size.
  wxImage Render() {
    KelSize size = view->Geometry().ScrollSize();
    wxBitmap bitmap(size.width, size.height, 24);
    {
      wxMemoryDC memory(bitmap);
      CWxDC dc(memory);
      view->Render(dc, {0, 0, size.width, size.height});
    }
    return bitmap.ConvertToImage();
  }
  // Pixels of the field's rectangle in the entered (blue) colour.
  int BluePixels(const wxImage& image, const CField& field) {
    KelRect r = view->ScreenMapping().ToDevice(field.rect);
    int count = 0;
    for (int y = std::max(r.top, 0); y < std::min(r.bottom, image.GetHeight()); ++y)
      for (int x = std::max(r.left, 0); x < std::min(r.right, image.GetWidth()); ++x)
        if (image.GetBlue(x, y) > 150 && image.GetRed(x, y) < 100 && image.GetGreen(x, y) < 100) ++count;
    return count;
  }

  formtest::CSampleDocument sample;
  std::unique_ptr<CPeModule> library;
  wxFrame* frame = nullptr;
  CFormView* view = nullptr;
};

TEST_F(FormViewTest, ShowsTheFormWithTheDocumentsValues) {
  ASSERT_NE(view->GetForm(), nullptr);
  EXPECT_EQ(view->Geometry().PageWidth(), 2550);
  sample.doc.SetTextByName("FILING_STATUS", "2");
  sample.doc.SetNumberByName("CLN_BIRTH_DATE", DayNumberFromYMD(1970, 3, 15));
  sample.doc.SetNumberByName("TODAYSDATE_DATE", DayNumberFromYMD(2026, 6, 1));
  sample.doc.Calculate(sample.doc.FindData("CLIENT_AGE"));
  sample.doc.SetTextByName("CLIENT_SEX", "F");
  wxImage image = Render();
  wxImage::AddHandler(new wxPNGHandler);
  std::string path = kel::test::ScratchFolder("formview") + "/F_GLOBAL.png";
  EXPECT_TRUE(image.SaveFile(path, wxBITMAP_TYPE_PNG)) << path;
  EXPECT_GT(BluePixels(image, Field("CLIENT_FIRST_NAME")), 10);  // "Ann", entered
  EXPECT_EQ(BluePixels(image, Field("SPOUSE_FIRST_NAME")), 0);   // blank
  // A choice shows its description, much wider than its one-letter code.
  EXPECT_GT(BluePixels(image, Field("FILING_STATUS")), 8 * BluePixels(image, Field("CLIENT_MI")) + 50);
}

TEST_F(FormViewTest, TypingStoresEachChangeAndLeavingKeepsIt) {
  ASSERT_TRUE(view->GoToField(Index("CLIENT_LAST_NAME")));
  TypeChars("Le");
  EXPECT_EQ(Stored("CLIENT_LAST_NAME"), "Le");
  EXPECT_TRUE(sample.doc.IsModified());
  TypeChars("e");
  PressKey(WXK_TAB);  // on to the next field
  EXPECT_EQ(Stored("CLIENT_LAST_NAME"), "Lee");
  EXPECT_EQ(view->Fields().GetCurrentIndex(), Index("SPOUSE_LAST_NAME"));
  EXPECT_GT(BluePixels(Render(), Field("CLIENT_LAST_NAME")), 10);
}

TEST_F(FormViewTest, AnInvalidDateGivesTheMessageWhenTheFieldIsLeft) {
  ASSERT_TRUE(view->GoToField(Index("CLN_BIRTH_DATE")));
  TypeChars("13/45/1970");
  EXPECT_TRUE(sample.messages.Texts().empty());
  PressKey(WXK_TAB);
  EXPECT_EQ(sample.messages.Texts(), std::vector<std::string>{CFieldSet::kValueMessage});
  EXPECT_EQ(view->Fields().GetCurrentIndex(), Index("CLN_BIRTH_DATE"));
  EXPECT_TRUE(Stored("CLN_BIRTH_DATE").empty());
}

TEST_F(FormViewTest, TheFrameIsRefusedAndTheMessageFollowsLater) {
  ASSERT_TRUE(view->GoToField(Index("CLN_BIRTH_DATE")));
  TypeChars("never");
  EXPECT_TRUE(view->OnCellValidate());
  Settle();
  EXPECT_EQ(sample.messages.Texts(), std::vector<std::string>{CFieldSet::kValueMessage});
}

TEST_F(FormViewTest, AChoiceCompletesFromItsListAndStoresTheCode) {
  ASSERT_TRUE(view->GoToField(Index("CLIENT_SEX")));
  CFramedEdit* cell = view->GetEditorWindow();
  ASSERT_NE(cell, nullptr);
  ASSERT_TRUE(cell->HasList());
  TypeChars("F");
  EXPECT_EQ(cell->GetText(), "Female");
  EXPECT_EQ(Stored("CLIENT_SEX"), "F");
  PressKey(WXK_DOWN);  // the nearest field below
  EXPECT_EQ(view->Fields().GetCurrentIndex(), Index("DMGR[0]"));
}

TEST_F(FormViewTest, AChangeByCodeShowsInTheFieldAndInTheOpenEditor) {
  ASSERT_TRUE(view->GoToField(Index("SPOUSE_FIRST_NAME")));
  sample.doc.SetTextByName("SPOUSE_FIRST_NAME", "Bea");
  EXPECT_EQ(view->GetEditorWindow()->GetText(), "Bea");
  sample.doc.SetTextByName("CLIENT_MI", "Q");
  EXPECT_GT(BluePixels(Render(), Field("CLIENT_MI")), 3);
}

TEST_F(FormViewTest, ZoomScalesTheFormAndMovesTheEditor) {
  const CField& field = Field("CLIENT_FIRST_NAME");
  ASSERT_TRUE(view->GoToField(Index("CLIENT_FIRST_NAME")));
  const int width100 = view->ScreenMapping().ToDevice(field.rect).Width();
  const int editor100 = view->GetEditorWindow()->GetSize().x;
  const KelSize scroll100 = view->Geometry().ScrollSize();
  view->OnUpdate(nullptr, HINT_ZOOM, VariableId{200});
  Settle();
  EXPECT_EQ(view->Geometry().Zoom(), 200);
  EXPECT_NEAR(view->ScreenMapping().ToDevice(field.rect).Width(), 2 * width100, 2);
  EXPECT_NEAR(view->Geometry().ScrollSize().width, 2 * scroll100.width, 2);
  EXPECT_GT(view->GetEditorWindow()->GetSize().x, editor100 * 3 / 2);
}

// Two frames, each showing F_GLOBAL of the same document: the go-to hints
// act only on the views of the frame they name.
class FormViewGoToTest : public testing::Test {
 protected:
  void SetUp() override {
    library = CPeModule::Load(KEL_PROGRAM_DIR "/QUVFRM1.DLL");
    for (int i = 0; i < 2; ++i) {
      frames[i] = new wxFrame(nullptr, wxID_ANY, "form", wxPoint(20 + 40 * i, 20), wxSize(700, 500));
      CFormView::Options options;
      options.formLibraries = {library.get()};
      options.programFolder = KEL_PROGRAM_DIR;
      options.messages = &sample.messages;
      options.frame = HintFrame(frames[i]);
      views[i] = new CFormView(frames[i], sample.doc, "F_GLOBAL", options);
      frames[i]->Show();
    }
    Settle();
  }
  void TearDown() override {
    for (wxFrame* frame : frames) frame->Destroy();
    Settle();
  }
  std::string Open(int view) {
    const CField* field = views[view]->Fields().GetCurrentField();
    return field ? field->dataName : "";
  }

  formtest::CSampleDocument sample;
  std::unique_ptr<CPeModule> library;
  wxFrame* frames[2] = {};
  CFormView* views[2] = {};
};

TEST_F(FormViewGoToTest, GoToFieldOpensTheNamedFieldInTheNamedFrameOnly) {
  sample.doc.UpdateAllViews(nullptr, HINT_GOTO_FIELD, CKelHint{HintFrame(frames[1]), "HOME_STATE", 0});
  Settle();
  EXPECT_EQ(Open(0), "");
  EXPECT_EQ(Open(1), "HOME_STATE");
  EXPECT_NE(views[1]->GetEditorWindow(), nullptr);

  // A frame that shows no such view, or a hint of no frame, changes nothing.
  wxFrame elsewhere;
  sample.doc.UpdateAllViews(nullptr, HINT_GOTO_FIELD, CKelHint{HintFrame(&elsewhere), "CLIENT_AGE", 0});
  sample.doc.UpdateAllViews(nullptr, HINT_GOTO_FIELD, CKelHint{nullptr, "CLIENT_AGE", 0});
  EXPECT_EQ(Open(0), "");
  EXPECT_EQ(Open(1), "HOME_STATE");
}

TEST_F(FormViewGoToTest, GoToOverrideOpensTheNextOverriddenFieldInTheNamedFrameOnly) {
  sample.doc.SetTextByName("CLIENT_AGE", "40");
  sample.doc.UpdateAllViews(nullptr, HINT_GOTO_OVERRIDE, CKelHint{HintFrame(frames[0]), "", 0});
  Settle();
  EXPECT_EQ(Open(0), "CLIENT_AGE");
  EXPECT_EQ(Open(1), "");
}

}  // namespace
