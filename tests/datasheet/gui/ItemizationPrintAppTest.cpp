// The investment itemization of the sample plan in the program's window:
// opened by a double click on its form field, rows typed and sorted through
// the Sort dialog, the plan's total on the form following, and the
// datasheet printed through its printout to a PDF file whose text pdftotext
// reads back (headings repeated on the second page).
#include <gtest/gtest.h>


#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <algorithm>

#include <wx/app.h>
#include <wx/modalhook.h>

#include "datasheet/CGridFormatChoices.h"
#include "datasheet/CKelItemizeData.h"
#include "datasheet/gui/CGridDialogs.h"
#include "datasheet/gui/CGridPrintout.h"
#include "datasheet/gui/CKelItemizeView.h"
#include "platform/CMemorySettings.h"
#include "platform/CRecordingDC.h"
#include "platform/IMessageService.h"
#include "res/QuvCommandIds.h"
#include "shell/CFormView.h"
#include "shell/widgets/CGridCell.h"
#include "shell/CKelApp32.h"
#include "shell/CKelMainFrame.h"
#include "shell/CKelMainView.h"
#include "shell/CKelShellDoc.h"
#include "views/CKelNavigator.h"
#include "tests/support/TestPaths.h"
#include "tests/support/gui/AppWindowTest.h"
#include "tests/support/gui/PdfPrinter.h"

namespace {

using namespace kel::cmd;

// Answers the Sort dialog with the first key chosen by heading.
class SortAnswer : public wxModalDialogHook {
 public:
  // Looks the heading up in a CSortChoice built from the same layout as the view's, and keeps its
  // index for Enter. If two entries carry the heading the last one wins; if none does, m_index
  // stays -1 and the dialog is cancelled. Registering comes last, so the index is settled before
  // the hook can be called.
  SortAnswer(std::string heading, const CSortChoice& choice) {
    const auto& entries = choice.Entries();
    for (std::size_t i = 0; i < entries.size(); ++i)
      if (entries[i] == heading) m_index = static_cast<int>(i);
    Register();
  }
  ~SortAnswer() override { Unregister(); }
  // wxWidgets calls this before a modal dialog is shown, and a result other than wxID_NONE becomes
  // ShowModal's result without the dialog opening. No path here returns wxID_NONE, so a dialog of
  // another kind is cancelled and cannot block the test.
  int Enter(wxDialog* dialog) override {
    auto* sort = dynamic_cast<CDialogSort*>(dialog);
    if (sort == nullptr || m_index < 0) return wxID_CANCEL;
    // The key has to be set before returning wxID_OK, because the code that opened the dialog goes
    // on as if the user had pressed OK.
    sort->ChooseKey(0, m_index, false, false);
    ++shown;
    return wxID_OK;
  }
  void Exit(wxDialog*) override {}
  // Counts Sort dialogs answered with OK; cancelled ones are left out, so 1 proves that the
  // heading was found as well.
  int shown = 0;

 private:
  int m_index = -1;
};

// Prints the datasheet's pages through its printout onto a Letter PDF file,
// as the print dialog's "Print to File" writes it.
bool PrintToPdf(CGridView& view, const std::string& path, int& pages, int& bands) {
  // Pages and bands come from the same printout object, so the caller can relate one to the other.
  // Both are written even when nothing was printed and the result is false.
  CGridPrintout printout(view, "datasheet");
  pages = kel::test::PrintToPdf(printout, path, kel::test::kLetterPaper);
  bands = printout.Layout().BandCount();
  return pages > 0;
}

std::string ReadPdfText(const std::string& pdf, int page) { return kel::test::PdfPageText(pdf, page); }

class ItemizationPrintAppTest : public kel::test::AppWindowTest {
 protected:
  // Hides the base class's Flush, so that unqualified calls in this fixture and its tests pass 8.
  void Flush() { AppWindowTest::Flush(8); }
  // Gives null when the content pane holds another kind of view, which the tests also use to see
  // that a view has gone. Navigation can replace the view, so fetch it again afterwards.
  template <class View>
  View* Content() {
    return dynamic_cast<View*>(Frame()->GetMainView()->GetContentView());
  }
  // Sends the characters straight to the editor's control, so no keyboard focus is needed. Each
  // byte becomes one key event, which suits plain ASCII text. A failed ASSERT in a helper like
  // this leaves just the helper; the calling test runs on.
  void Type(CGridCell* cell, const std::string& text) {
    ASSERT_NE(cell, nullptr);
    for (char c : text) {
      wxKeyEvent event(wxEVT_CHAR);
      // The cast keeps bytes above 127 from turning into negative key codes where char is signed.
      event.m_keyCode = static_cast<unsigned char>(c);
      event.m_uniChar = static_cast<unsigned char>(c);
      event.SetEventObject(&cell->Edit());
      cell->Edit().GetEventHandler()->ProcessEvent(event);
    }
    Flush();
  }
  // Rows are the grid's, with the header as row 0, so grid row 1 is row 0 of the store. The editor
  // is fetched after BeginEdit because it has to be the one for this cell.
  void Enter(CKelItemizeView& view, int row, int pos, const std::string& text) {
    view.BeginEdit(row, pos);
    Type(view.GetEditor(), text);
    ASSERT_TRUE(view.EndEdit(true)) << text;
  }
  // The lookup's result is ignored: a call that writes nothing reads as 0. The value can also be
  // NaN, which the caller has to handle.
  double Number(const std::string& name) {
    double value = 0;
    Frame()->GetDocument()->GetDocument().GetNumberByName(name, value);
    return value;
  }
  // Renders the form into a recording DC and compares whole DrawText strings, so "8,500" is not
  // found inside "18,500".
  bool FormShows(CFormView& form, const std::string& text) {
    CRecordingDC dc;
    form.Render(dc, {0, 0, 4000, 4000});
    for (const CDrawCall& call : dc.CallsNamed("DrawText"))
      if (call.text == text) return true;
    return false;
  }
  // Double-clicks the field's centre (client coordinates from the view's
  // linear logical mapping).
  void DoubleClickField(CFormView& form, const std::string& dataName) {
    const CField* target = nullptr;
    for (int i = 0; i < form.Fields().GetCount(); ++i)
      if (form.Fields().GetField(i).dataName == dataName) target = &form.Fields().GetField(i);
    ASSERT_NE(target, nullptr);
    // Two sample points give the mapping's origin and scale, which are then inverted. With l0.x =
    // 0 and l1.x = 2000, a centre at 500 gives 500 * 1000 / 2000 = client x 250. This holds only
    // for a linear mapping whose two samples differ on both axes.
    const KelPoint l0 = form.ClientToLogical({0, 0});
    const KelPoint l1 = form.ClientToLogical({1000, 1000});
    const KelPoint centre{(target->rect.left + target->rect.right) / 2, (target->rect.top + target->rect.bottom) / 2};
    wxMouseEvent click(wxEVT_LEFT_DCLICK);
    // The product is formed in long long, since a large logical coordinate times 1000 could
    // overflow an int.
    click.m_x = static_cast<int>(static_cast<long long>(centre.x - l0.x) * 1000 / (l1.x - l0.x));
    click.m_y = static_cast<int>(static_cast<long long>(centre.y - l0.y) * 1000 / (l1.y - l0.y));
    click.SetEventObject(&form);
    form.GetEventHandler()->ProcessEvent(click);
    Flush();
  }

};

TEST_F(ItemizationPrintAppTest, TypedAndSortedHoldingsReachTheFormAndPrintToPdf) {
  ASSERT_TRUE(m_app.InitInstance({"--program-dir", kel::test::ProgramPath("")}));
  Flush();
  ASSERT_TRUE(Frame()->Navigate("Data Entry\\F_ASSETS"));
  Flush();
  CFormView* form = Content<CFormView>();
  ASSERT_NE(form, nullptr);
  const double shownBefore = Number("INVESTMENT_CURV");
  // NaN counts as 0 here; otherwise before + 8500 would be NaN too, and a comparison with NaN
  // fails.
  const double before = std::isnan(shownBefore) ? 0 : shownBefore;

  DoubleClickField(*form, "INVESTMENT_CURV");
  CKelItemizeView* view = Content<CKelItemizeView>();
  ASSERT_NE(view, nullptr) << "the field's double click opens its itemization";
  EXPECT_EQ(view->GetItemizationName(), "INVESTMENTS2");
  const int name = view->GridLayout().FindDataColumn(0);
  // One unit at a price: the value column and the plan's total follow.
  const int units = view->GridLayout().FindDataColumn(4);
  const int price = view->GridLayout().FindDataColumn(5);
  ASSERT_LT(price, view->Geometry().ColumnCount());
  // Taken once, before typing. Filling the blank row brings a new one below it, so first + 1 and
  // first + 2 exist by the time they are edited.
  const int first = view->Geometry().FirstFooterRow() - 1;  // the trailing blank row
  Enter(*view, first, name, "Zeta fund");
  Enter(*view, first, units, "1");
  Enter(*view, first, price, "5000");
  Enter(*view, first + 1, name, "Alpha bond");
  Enter(*view, first + 1, units, "1");
  Enter(*view, first + 1, price, "2500");
  Enter(*view, first + 2, name, "Mid cap");
  Enter(*view, first + 2, units, "1");
  Enter(*view, first + 2, price, "1000");
  Flush();
  // The total is brought up to date before it is read: one unit each at 5000, 2500 and 1000 adds
  // 8500.
  Frame()->GetDocument()->GetDocument().FinishPendingWork();
  EXPECT_DOUBLE_EQ(Number("INVESTMENT_CURV"), before + 8500);

  // Data > Sort by the first column, ascending.
  {
    // The hook lives just for this block, so dialogs opened later in the test are not answered by
    // it.
    SortAnswer answer(view->GridLayout().GetTitle(name), CSortChoice(view->GridLayout()));
    wxCommandEvent sort(wxEVT_MENU, WxId(ID_DATA_SORT));
    EXPECT_TRUE(view->ProcessWindowEvent(sort));
    EXPECT_EQ(answer.shown, 1);
  }
  Flush();
  CKelItemizeData& store = *Frame()->GetDocument()->GetDocument().GetItemizeData(view->Grid()->Id());
  std::vector<std::string> names;
  // Blank rows are skipped because the trailing one would add an empty string after the names and
  // break the ascending order.
  for (int r = 0; r < store.GetDataRowCount(); ++r)
    if (!store.IsRowBlank(r)) names.push_back(store.GetCellText(r, 0));
  ASSERT_GE(names.size(), 3u);
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end())) << names.front() << " .. " << names.back();
  EXPECT_TRUE(store.IsRowBlank(store.GetDataRowCount() - 1)) << "the trailing blank row is back";
  // The grid has one row more than the store: the header.
  EXPECT_EQ(view->Geometry().RowCount(), store.GetRowCount() + 1);
  EXPECT_DOUBLE_EQ(Number("INVESTMENT_CURV"), before + 8500);

  // The trailing blank row dragged to the top: a new one follows the entries.
  {
    // The row is selected first, and pressing on the selected row in column position 0 then starts
    // a move, as the drag mode confirms. The drop point is 5 units below the top of row 1, so the
    // row lands before the first entry.
    const int blank = view->Geometry().FirstFooterRow() - 1;
    view->SelectRange(0, blank, 0, blank);
    const KelRect from = view->Geometry().GetCellRect(blank, 0);
    const KelRect to = view->Geometry().GetCellRect(1, 0);
    view->MouseDown(from.left + 5, (from.top + from.bottom) / 2, false);
    ASSERT_EQ(view->DragMode(), CGridView::Drag::Moving);
    view->MouseUp(to.left + 5, to.top + 5);
    Flush();
    EXPECT_TRUE(store.IsRowBlank(0));
    // The former first entry has moved down from store row 0 to row 1.
    EXPECT_EQ(store.GetCellText(1, 0), names.front());
    EXPECT_TRUE(store.IsRowBlank(store.GetDataRowCount() - 1));
    EXPECT_EQ(view->Geometry().RowCount(), store.GetRowCount() + 1);
  }

  // Enough rows for two pages: the entries duplicated a few times.
  for (int i = 0; i < 5; ++i) {
    // The range is worked out anew on each pass because the footer moves down. It ends above the
    // trailing blank row but takes in the blank one now at the top. With three entries that is
    // four rows, and five doublings make 128, well over the 90 checked below.
    view->SelectRange(0, 1, 0, view->Geometry().FirstFooterRow() - 2);
    wxCommandEvent duplicate(wxEVT_MENU, WxId(ID_DATA_DUPLICATE_ROWS));
    view->ProcessWindowEvent(duplicate);
  }
  Flush();
  ASSERT_GT(store.GetDataRowCount(), 90);

  const std::string pdf = kel::test::BinaryPath("quv-datasheet.pdf");
  // Removes the file of an earlier run, so that the text read back can only come from this
  // printing.
  std::remove(pdf.c_str());
  int pages = 0, bands = 0;
  ASSERT_TRUE(PrintToPdf(*view, pdf, pages, bands));
  ASSERT_GE(bands, 1);
  // Each stretch of rows takes one page per band. With 3 bands, pages 1 to 3 hold the first rows
  // and page 4 (bands + 1) starts the next ones.
  EXPECT_GE(pages, 2 * bands) << "two pages of rows";
  const std::string page1 = ReadPdfText(pdf, 1);
  // Pages run across the bands of the first rows before going down.
  const std::string page2 = ReadPdfText(pdf, bands + 1);
  const std::string heading = view->GridLayout().GetTitle(name);
  EXPECT_NE(page1.find(heading), std::string::npos) << page1.substr(0, 400);
  EXPECT_NE(page1.find("Alpha bond"), std::string::npos);
  EXPECT_NE(page1.find("Mid cap"), std::string::npos);
  EXPECT_NE(page2.find(heading), std::string::npos) << "the header row is repeated on every page";
  EXPECT_NE(page2.find("Zeta fund"), std::string::npos);

  // Back on the form, the field shows the new total.
  ASSERT_TRUE(Frame()->GetNavigator().Back());
  Flush();
  form = Content<CFormView>();
  ASSERT_NE(form, nullptr);
  // The duplicated rows changed the total again, so pending work is finished before both the
  // number and the form's text are read.
  Frame()->GetDocument()->GetDocument().FinishPendingWork();
  const double total = Number("INVESTMENT_CURV");
  EXPECT_GT(total, before + 8500);
  char shown[64];
  std::snprintf(shown, sizeof shown, "%.0f", total);
  std::string withCommas = shown;
  // Inserts from the right, so positions further left stay valid: "1234567" becomes "1234,567" at
  // i = 4 and "1,234,567" at i = 1, and then i = -2 ends the loop. A minus sign would be counted
  // as a digit.
  for (int i = static_cast<int>(withCommas.size()) - 3; i > 0; i -= 3) withCommas.insert(static_cast<std::size_t>(i), ",");
  EXPECT_TRUE(FormShows(*form, withCommas)) << withCommas;
  // The streamed text is evaluated only if the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(m_messages.Texts().empty()) << m_messages.Texts().front();
}

TEST_F(ItemizationPrintAppTest, TheArrangementSurvivesTheHistoryAndEmptyItemizationsLeave) {
  ASSERT_TRUE(m_app.InitInstance({"--program-dir", kel::test::ProgramPath("")}));
  Flush();
  CKelDoc32& doc = Frame()->GetDocument()->GetDocument();
  ASSERT_TRUE(Frame()->Navigate("Itemizations\\INVESTMENTS2"));
  Flush();
  CKelItemizeView* view = Content<CKelItemizeView>();
  ASSERT_NE(view, nullptr);
  // Column 3 frozen, scrolled down a little, the editor in row 2.
  view->SelectRange(3, 0, 3, 0);
  view->RunCommand(ID_FORMAT_FREEZE_COLUMNS);
  // Read after the freeze: the column now at position 1. Comparing it later shows that the column
  // order came back, not just the number of fixed columns.
  const int frozenColumn = view->GridLayout().GetColumnAt(1);
  for (int i = 0; i < 5; ++i) {
    // Repeated to get enough rows for scrolling to 5 and editing row 8. SelectRange takes the
    // column position before the row, while BeginEdit takes the row first.
    view->SelectRange(0, 1, 0, view->Geometry().FirstFooterRow() - 1);
    view->RunCommand(ID_DATA_INSERT_ROWS);
  }
  view->ScrollTo(0, 5);
  // The editor is left open on purpose: going back has to store its cell along with the scroll
  // position.
  view->BeginEdit(8, 2);
  ASSERT_TRUE(Frame()->GetNavigator().Back());
  Flush();
  ASSERT_TRUE(Frame()->GetNavigator().Forward());
  Flush();
  view = Content<CKelItemizeView>();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Geometry().FixedColumns(), 2);
  EXPECT_EQ(view->GridLayout().GetColumnAt(1), frozenColumn);
  EXPECT_EQ(view->Geometry().VerticalPos(), 5);
  EXPECT_EQ(view->GetEditorRow(), 8);
  EXPECT_EQ(view->GetEditorColumn(), 2);

  // Help > Current Field Help: the topic of the editor's column, blanks as
  // underscores.
  wxUpdateUIEvent help(WxId(ID_HELP_CURRENT_FIELD));
  view->ProcessWindowEvent(help);
  EXPECT_TRUE(help.GetEnabled());
  std::string columnTopic = view->GridLayout().GetName() + "." + view->GridLayout().GetTitle(2);
  std::replace(columnTopic.begin(), columnTopic.end(), ' ', '_');
  EXPECT_EQ(view->HelpTopic(), columnTopic);

  // A cash-accounts itemization opened and left empty leaves the document;
  // the investments never do.
  ASSERT_TRUE(Frame()->Navigate("Itemizations\\CASH_ACCOUNTS"));
  Flush();
  ASSERT_NE(Content<CKelItemizeView>(), nullptr);
  const ItemizeId cash = Content<CKelItemizeView>()->Grid()->Id();
  // Shows that the data exists while the view is open, so the null after leaving means it was
  // dropped.
  ASSERT_NE(doc.GetItemizeData(cash), nullptr);
  ASSERT_TRUE(Frame()->Navigate("Data Entry\\F_ASSETS"));
  Flush();
  EXPECT_EQ(doc.GetItemizeData(cash), nullptr) << "dropped when closed empty";
  EXPECT_NE(doc.GetItemizeData(doc.FindItemization("INVESTMENTS2", TRUE)), nullptr);

  // Discard: an itemization with entries goes, and so do its history entries.
  ASSERT_TRUE(Frame()->Navigate("Itemizations\\CASH_ACCOUNTS"));
  Flush();
  view = Content<CKelItemizeView>();
  ASSERT_NE(view, nullptr);
  // With an entry in it the itemization would not be dropped for being empty, so its disappearance
  // below is the Discard command's doing.
  Enter(*view, 1, view->GridLayout().FindDataColumn(0), "Checking");
  wxUpdateUIEvent discardable(WxId(ID_DATA_DISCARD));
  view->ProcessWindowEvent(discardable);
  EXPECT_TRUE(discardable.GetEnabled());
  wxCommandEvent discard(wxEVT_MENU, WxId(ID_DATA_DISCARD));
  view->ProcessWindowEvent(discard);
  Flush();
  EXPECT_EQ(Content<CKelItemizeView>(), nullptr) << "the frame stepped back";
  EXPECT_EQ(doc.GetItemizeData(cash), nullptr);
  CKelNavigator& navigator = Frame()->GetNavigator();
  // The path was visited twice, so the whole history is searched and not just the latest entry.
  for (std::size_t i = 0; i < navigator.GetHistoryCount(); ++i)
    EXPECT_NE(navigator.GetHistoryEntry(i).GetPath(), "Itemizations\\CASH_ACCOUNTS");

  // The investments are not discardable.
  ASSERT_TRUE(Frame()->Navigate("Itemizations\\INVESTMENTS2"));
  Flush();
  wxUpdateUIEvent investments(WxId(ID_DATA_DISCARD));
  Content<CKelItemizeView>()->ProcessWindowEvent(investments);
  EXPECT_FALSE(investments.GetEnabled());
}

TEST_F(ItemizationPrintAppTest, CurrentFieldHelpNamesTheLayoutAndTheColumn) {
  ASSERT_TRUE(m_app.InitInstance({"--program-dir", kel::test::ProgramPath("")}));
  Flush();
  std::vector<std::string> shown;
  ItemizeFrameLinks links;
  // Records the requested help paths instead of showing them. The lambda holds shown by reference,
  // so the list must outlive the view that is given these links.
  links.showHelp = [&](const std::string& path) { shown.push_back(path); };
  CGridView::Options options;
  options.messages = &m_messages;
  // Built directly under the frame, apart from the main view's content, so that the test can pass
  // its own links. It is therefore up to the test to end it, with Destroy as for other wxWidgets
  // windows.
  auto* view = new CKelItemizeView(Frame(), Frame()->GetDocument()->GetDocument(), "INVESTMENTS2", options, links);
  int twoWords = -1;
  // Starts at position 1, leaving out position 0, and stops at the first heading with a blank.
  // Without one, twoWords stays -1 and the test stops at the assertion.
  for (int pos = 1; pos < view->Geometry().ColumnCount() && twoWords < 0; ++pos)
    if (view->GridLayout().GetTitle(pos).find(' ') != std::string::npos) twoWords = pos;
  ASSERT_GT(twoWords, 0) << "a heading of two words";
  // For a layout named L and the heading "Unit price" this gives "HELP\L.Unit_price".
  std::string expected = "HELP\\" + view->GridLayout().GetName() + "." + view->GridLayout().GetTitle(twoWords);
  std::replace(expected.begin(), expected.end(), ' ', '_');
  view->BeginEdit(1, twoWords);
  wxCommandEvent help(wxEVT_MENU, WxId(ID_HELP_CURRENT_FIELD));
  view->ProcessWindowEvent(help);
  // The editor is closed first, so that the second request is answered from the selection and not
  // from the editor's column.
  view->EndEdit(false);
  view->SelectRange(2, 0, 3, 0);  // two columns: the itemization's own topic
  view->ProcessWindowEvent(help);
  // Comparing the whole list also checks the order, and that each command asked for help exactly
  // once.
  EXPECT_EQ(shown, (std::vector<std::string>{expected, "HELP\\INVESTMENTS2"}));
  view->Detach();
  view->Destroy();
  Flush();
}

}  // namespace
