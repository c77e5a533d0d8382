// For each kind of content view the sample client file shows (form,
// datasheet, note, help page, report form, on-screen report) which commands
// of the menus, toolbars and keys its update-UI handlers enable, and for a
// few of the enabled ones that using them changes what the view shows.
#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include <wx/clipbrd.h>
#include <wx/print.h>
#include <wx/textctrl.h>

#include "datasheet/gui/CKelItemizeView.h"
#include "res/QuvCommandIds.h"
#include "shell/CFormView.h"
#include "shell/CKelHelpView.h"
#include "shell/CKelMainFrame.h"
#include "shell/CKelMainView.h"
#include "platform/KelText.h"
#include "shell/CKelRecommendView.h"
#include "shell/CLineView.h"
#include "report/gui/CRptView.h"
#include "tests/support/gui/AppWindowTest.h"

namespace {

using namespace kel::cmd;
using kel::test::AllCommands;

std::string Listed(const std::set<int>& ids) {
  std::ostringstream out;
  for (int id : ids) out << id << ' ';
  return out.str();
}

class ViewCommandTablesTest : public kel::test::AppWindowTest {
 protected:
  void SetUp() override {
    AppWindowTest::SetUp();
    ASSERT_TRUE(Start({CopySample("gui_view_command_tables")}));
    // Paste is on wherever text could take it: an empty clipboard keeps it
    // off, whatever earlier tests copied.
    if (wxTheClipboard->Open()) {
      wxTheClipboard->Clear();
      wxTheClipboard->Close();
    }
  }
  template <class View>
  View* Show(const std::string& path) {
    EXPECT_TRUE(Frame()->Navigate(path)) << path;
    Flush();
    return dynamic_cast<View*>(Frame()->GetMainView()->GetContentView());
  }
  // The commands the frame's update-UI handlers enable on the view shown.
  std::set<int> EnabledCommands() {
    std::set<int> enabled;
    for (int id : AllCommands())
      if (Enabled(Frame(), id)) enabled.insert(id);
    return enabled;
  }
  void ExpectTable(const std::set<int>& table) {
    const std::set<int> enabled = EnabledCommands();
    std::set<int> extra, missing;
    for (int id : enabled)
      if (!table.contains(id)) extra.insert(id);
    for (int id : table)
      if (!enabled.contains(id)) missing.insert(id);
    EXPECT_TRUE(extra.empty()) << "enabled, not in the table: " << Listed(extra);
    EXPECT_TRUE(missing.empty()) << "in the table, disabled: " << Listed(missing);
  }
  // Select All turns Copy on, and Copy puts the view's text on the clipboard.
  void ExpectSelectAllThenCopy() {
    auto* view = dynamic_cast<CLineView*>(Frame()->GetContentView());
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(Enabled(Frame(), ID_EDIT_COPY)) << "nothing selected";
    Command(Frame(), ID_EDIT_SELECT_ALL);
    ASSERT_TRUE(Enabled(Frame(), ID_EDIT_COPY));
    Command(Frame(), ID_EDIT_COPY);
    wxClipboardLocker clipboard;
    wxTextDataObject data;
    ASSERT_TRUE(!!clipboard && wxTheClipboard->GetData(data));
    EXPECT_EQ(data.GetText().utf8_string(), kel::Cp1252ToUtf8(view->Selection().SelectedText()));
    EXPECT_GT(data.GetText().length(), 20u);
  }
};

// Enabled on every view of the sample file.  Send is off: no mail program
// was given to the document.
const std::set<int> kEveryView = {
    ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_CLOSE, ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_FILE_PRINT_SETUP, ID_FILE_MRU_FILE1,
    ID_FILE_IMPORT, ID_APP_EXIT, ID_VIEW_ZOOM, ID_REPORT_CREATE, ID_REPORT_OPEN, ID_REPORT_CUSTOMIZE,
    ID_TOOLS_CALCULATOR, ID_TOOLS_EXPERT_ADVICE, ID_TOOLS_FIND_OVERRIDES, ID_TOOLS_PROTECT, ID_TOOLS_MONTE_CARLO,
    ID_TOOLS_TEXT_LIBRARY, ID_TOOLS_INVESTMENT_PRICES, ID_OPTIONS_FILE_SAVE, ID_OPTIONS_FILE_IMPORT, ID_WINDOW_NEW,
    ID_HELP_USERS_MANUAL, ID_HELP_RELEASE_NOTES, ID_HELP_QUESTIONNAIRE, ID_HELP_SEND_FILE, ID_HELP_FINDER,
    ID_CONTEXT_HELP, ID_APP_ABOUT, ID_DEBUG_MENU, ID_DEBUG_CALCULATE_ALL, ID_DEBUG_EXAMINE_DATA, ID_DEBUG_VERIFY_HELP,
};

std::set<int> EveryViewAnd(std::initializer_list<int> more) {
  std::set<int> ids = kEveryView;
  ids.insert(more);
  return ids;
}

// The first form, reached again after another view: no field open, so no
// edit command; Back goes to the note shown before.
TEST_F(ViewCommandTablesTest, Form) {
  ASSERT_NE(Show<CKelRecommendView>("Notes\\RECOMMENDATIONS"), nullptr);
  ASSERT_NE(Show<CFormView>("Data Entry\\F_GLOBAL"), nullptr);
  ExpectTable(EveryViewAnd({ID_NAV_BACK, ID_NAV_NEXT_FORM, ID_HELP_CURRENT_FIELD, ID_FILE_PRINT,
                            ID_FILE_PRINT_PREVIEW}));
  const std::string first = Frame()->GetCurrentViewContext();
  Command(Frame(), ID_NAV_NEXT_FORM);
  Flush();
  EXPECT_NE(Frame()->GetCurrentViewContext(), first);
  EXPECT_NE(dynamic_cast<CFormView*>(Frame()->GetContentView()), nullptr);
  EXPECT_TRUE(Enabled(Frame(), ID_NAV_PREVIOUS_FORM));
  EXPECT_TRUE(m_messages.Texts().empty());
}

// The first cell is current: Cut and Copy take its text; rows are inserted
// only on a row selection.
TEST_F(ViewCommandTablesTest, Datasheet) {
  auto* sheet = Show<CKelItemizeView>("Itemizations\\INVESTMENTS2");
  ASSERT_NE(sheet, nullptr);
  ExpectTable(EveryViewAnd({ID_NAV_BACK, ID_NAV_NEXT_FORM, ID_NAV_PREVIOUS_FORM, ID_HELP_CURRENT_FIELD,
                            ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW, ID_EDIT_CUT, ID_EDIT_COPY, ID_FORMAT_FONT,
                            ID_FORMAT_ROW_HEIGHT, ID_FORMAT_COLUMN_WIDTH, ID_FORMAT_HIDE_COLUMNS,
                            ID_FORMAT_UNHIDE_COLUMNS, ID_FORMAT_FREEZE_COLUMNS, ID_DATA_SORT}));
  EXPECT_FALSE(Enabled(Frame(), ID_DATA_INSERT_ROWS));
  sheet->SetSelection(sheet->Geometry().RowSelection(1, 1));
  Flush();
  EXPECT_TRUE(Enabled(Frame(), ID_DATA_INSERT_ROWS));
  EXPECT_TRUE(Enabled(Frame(), ID_DATA_DELETE_ROWS));
  const int rows = sheet->Grid()->DataRows();
  Command(Frame(), ID_DATA_INSERT_ROWS);
  Flush();
  EXPECT_EQ(sheet->Grid()->DataRows(), rows + 1);
  EXPECT_TRUE(m_messages.Texts().empty());
}

// An empty note (no help on a current field): nothing to select, cut or copy until there is text; then
// Select All and Cut empty it.
TEST_F(ViewCommandTablesTest, Note) {
  auto* note = Show<CKelRecommendView>("Notes\\RECOMMENDATIONS");
  ASSERT_NE(note, nullptr);
  ExpectTable(EveryViewAnd({ID_NAV_BACK, ID_NAV_NEXT_FORM, ID_NAV_PREVIOUS_FORM, ID_FILE_PRINT,
                            ID_FILE_PRINT_PREVIEW, ID_FORMAT_FONT}));
  note->GetEdit()->SetValue("Review the beneficiaries");
  Flush();
  EXPECT_TRUE(Enabled(Frame(), ID_EDIT_SELECT_ALL));
  Command(Frame(), ID_EDIT_SELECT_ALL);
  EXPECT_TRUE(Enabled(Frame(), ID_EDIT_CUT));
  Command(Frame(), ID_EDIT_CUT);
  Flush();
  EXPECT_EQ(note->GetEdit()->GetValue(), "");
}

// A help page: Select All is on (the page has text), Copy only once text is
// selected, and then puts it on the clipboard; it prints, and Zoom changes
// the page's scale.
TEST_F(ViewCommandTablesTest, Help) {
  auto* help = Show<CKelHelpView>("HELP\\F_ESTATE");
  ASSERT_NE(help, nullptr);
  ExpectTable(EveryViewAnd({ID_NAV_BACK, ID_DEBUG_SHOW_HELP_SCRIPT, ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW,
                            ID_EDIT_SELECT_ALL}));
  ExpectSelectAllThenCopy();
  std::unique_ptr<wxPrintout> printout = Frame()->CreateContentPrintout();
  ASSERT_NE(printout, nullptr);
  Frame()->SetZoomChooser([](int) -> std::optional<int> { return 150; });
  Command(Frame(), ID_VIEW_ZOOM);
  Flush();
  EXPECT_EQ(help->Geometry().ZoomMode(), 150);
  Command(Frame(), ID_NAV_BACK);
  Flush();
  EXPECT_EQ(Frame()->GetCurrentViewContext(), "Data Entry\\F_GLOBAL");
}

// The on-screen reports of the Reports group, investments and insurance:
// no field, so no help on the current field; text to select and copy.
TEST_F(ViewCommandTablesTest, Reports) {
  for (const char* path : {"Reports\\F_INVRPT", "Reports\\F_LIFINS"}) {
    SCOPED_TRACE(path);
    auto* report = Show<CRptView>(path);
    ASSERT_NE(report, nullptr);
    ExpectTable(EveryViewAnd({ID_NAV_BACK, ID_NAV_NEXT_FORM, ID_NAV_PREVIOUS_FORM, ID_FILE_PRINT,
                              ID_FILE_PRINT_PREVIEW, ID_EDIT_SELECT_ALL}));
    ExpectSelectAllThenCopy();
    Frame()->SetZoomChooser([](int) -> std::optional<int> { return 75; });
    Command(Frame(), ID_VIEW_ZOOM);
    Flush();
    EXPECT_EQ(report->Geometry().ZoomMode(), 75);
    EXPECT_TRUE(report->CanPrint());
  }
  EXPECT_TRUE(m_messages.Texts().empty());
}

}  // namespace
