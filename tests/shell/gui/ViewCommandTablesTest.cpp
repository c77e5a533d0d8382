// For each kind of content view the sample client file shows (form,
// datasheet, note, help page, report form, on-screen report) which commands
// of the menus, toolbars and keys its update-UI handlers enable, and, in a
// table of the enabled ones, what using each shows: a change of the view,
// the document, the clipboard or the windows, or a modal dialog that then
// closes with Escape on the keyboard.
#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <vector>

#include <wx/clipbrd.h>
#include <wx/menu.h>
#include <wx/print.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>

#include "datasheet/gui/CKelItemizeView.h"
#include "document/CKelDoc32.h"
#include "res/QuvCommandIds.h"
#include "shell/CFormView.h"
#include "shell/CKelHelpView.h"
#include "shell/CKelMainFrame.h"
#include "shell/CKelMainView.h"
#include "platform/KelText.h"
#include "shell/CKelRecommendView.h"
#include "shell/widgets/CLineView.h"
#include "report/gui/CRptView.h"
#include "shell/CContextHelp.h"
#include "shell/widgets/CGridCell.h"
#include "tests/support/gui/AppWindowTest.h"
#include "tests/support/gui/ModalKeyAnswer.h"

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

// What using an enabled command shows: each kind of effect is checked one
// way (see CommandEffectTest::Check).
enum class Shows {
  Dialog,        // a modal dialog (title or class), closed with Escape on the keyboard
  Message,       // a message box saying `expect`
  Started,       // a program started with `expect` in its arguments, or a message naming it
  View,          // the content pane shows the view `expect`
  Window,        // a new window whose title holds `expect` (closed again)
  AdvicePane,    // the advice pane opens beside the view
  DebugMenu,     // the Debug menu comes or goes
  ContextHelp,   // the help mode starts; Escape on the keyboard ends it
  MonteCarlo,    // the Monte Carlo results are worked out again
  Saved,         // the client file is written
  CellCopied,    // the current cell's text is on the clipboard
  CellCut,       // ... and gone from the cell
  ColumnHidden,  // the current cell's column is hidden
  Frozen,        // columns are frozen at the left
  AboutBox,      // the toolkit's about window (no window of the program's), closed with Escape
  Closed,        // the frame is gone
  Quit,          // the program ends
};

struct EffectCase {
  const char* view;  // shown first
  int command;
  Shows shows;
  const char* expect = "";
};

std::ostream& operator<<(std::ostream& out, const EffectCase& c) { return out << c.view << " " << c.command; }

class CommandEffectTest : public ViewCommandTablesTest, public testing::WithParamInterface<EffectCase> {
 protected:
  void Check(const EffectCase& c);
  std::vector<std::vector<std::string>> m_started;
};

// A new top-level window whose title holds the text, or null.
wxTopLevelWindow* NewWindowTitled(const std::set<wxWindow*>& before, const std::string& part) {
  for (wxWindow* window : wxTopLevelWindows)
    if (!before.contains(window) && window->IsShown() && window->GetLabel().utf8_string().find(part) != std::string::npos)
      return dynamic_cast<wxTopLevelWindow*>(window);
  return nullptr;
}

bool HasMenu(CKelMainFrame* frame, const char* title) { return frame->GetMenuBar()->FindMenu(title) != wxNOT_FOUND; }

TEST_P(CommandEffectTest, TakesEffect) {
  const EffectCase& c = GetParam();
  m_app.SetProgramStarter([this](const std::vector<std::string>& argv) {
    m_started.push_back(argv);
    return 4242L;
  });
  ASSERT_NE(Show<wxWindow>(c.view), nullptr) << c.view;
  ASSERT_TRUE(Enabled(Frame(), c.command)) << "the table above enables it";
  Check(c);
}

void CommandEffectTest::Check(const EffectCase& c) {
  const std::size_t messages = m_messages.Texts().size();
  const std::set<wxWindow*> windows(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
  auto saidIt = [&] {
    for (std::size_t i = messages; i < m_messages.Texts().size(); ++i)
      if (m_messages.Texts()[i].find(c.expect) != std::string::npos) return true;
    return false;
  };
  auto* sheet = dynamic_cast<CKelItemizeView*>(Frame()->GetContentView());
  const int cellPos = sheet ? sheet->GetEditorColumn() : -1;
  const std::string cellText = sheet && sheet->GetEditor() ? sheet->GetEditor()->GetText() : std::string();
  const int frozen = sheet ? sheet->Geometry().FixedColumns() : 0;
  const bool debugMenu = HasMenu(Frame(), "Debug");
  const VariableId successRate = Document().FindDataIndexed("MC_SUCCESS_RATE", 0);
  if (c.shows == Shows::MonteCarlo) Document().SetNumberIndexed("MC_SUCCESS_RATE", 0, -1);
  const std::string path = Document().GetPathName();
  if (c.shows == Shows::Saved) {
    Document().SetModifiedFlag(TRUE);
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) - std::chrono::hours(1));
  }
  const auto written = std::filesystem::exists(path) ? std::filesystem::last_write_time(path)
                                                      : std::filesystem::file_time_type{};

  kel::test::ModalKeyAnswer answer(WXK_ESCAPE);
  Command(Frame(), c.command);
  Flush();
  if (c.shows == Shows::Closed || c.shows == Shows::Quit) {
    if (c.shows == Shows::Quit) {
      EXPECT_EQ(m_quits, 1);
    }
    EXPECT_TRUE(m_app.GetDocManager().GetDocuments().empty()) << "the client file is closed";
    return;
  }
  if (c.shows == Shows::Dialog) {
    ASSERT_GE(answer.shown, 1) << "no modal dialog";
    EXPECT_TRUE(answer.lastTitle == c.expect || answer.lastClass == c.expect)
        << answer.lastTitle << " / " << answer.lastClass;
    EXPECT_FALSE(answer.unanswered) << "Escape left it open";
    EXPECT_EQ(Frame()->GetCurrentViewContext(), c.view) << "Escape changed nothing";
    return;
  }
  EXPECT_EQ(answer.shown, 0) << "an unexpected dialog: " << answer.lastTitle;
  switch (c.shows) {
    case Shows::Message: EXPECT_TRUE(saidIt()) << c.expect; break;
    case Shows::Started: {
      bool started = false;
      for (const auto& argv : m_started)
        for (const std::string& arg : argv) started = started || arg.find(c.expect) != std::string::npos;
      EXPECT_TRUE(started || saidIt()) << "nothing started with " << c.expect;
      break;
    }
    case Shows::View: EXPECT_EQ(Frame()->GetCurrentViewContext(), c.expect); break;
    case Shows::Window: {
      wxTopLevelWindow* window = NewWindowTitled(windows, c.expect);
      ASSERT_NE(window, nullptr) << "no new window titled " << c.expect;
      window->Close(true);
      Flush();
      break;
    }
    case Shows::AdvicePane: EXPECT_TRUE(Frame()->GetMainView()->IsAdvicePaneShown()); break;
    case Shows::DebugMenu: EXPECT_NE(HasMenu(Frame(), "Debug"), debugMenu); break;
    case Shows::ContextHelp:
      ASSERT_TRUE(Frame()->GetContextHelp().IsActive());
      Frame()->GetMainView()->GetContentView()->SetFocus();
      kel::test::SettleDrawing(100);
      wxUIActionSimulator().Char(WXK_ESCAPE);
      kel::test::SettleDrawing(100);
      EXPECT_FALSE(Frame()->GetContextHelp().IsActive()) << "Escape ends the help mode";
      break;
    case Shows::MonteCarlo: {
      double rate = -1;
      Document().GetNumber(successRate, rate, TRUE);
      EXPECT_GE(rate, 0);
      EXPECT_LE(rate, 100);
      break;
    }
    case Shows::Saved:
      EXPECT_FALSE(Document().IsModified());
      EXPECT_GT(std::filesystem::last_write_time(path), written) << "the file was written";
      break;
    case Shows::CellCopied:
    case Shows::CellCut: {
      ASSERT_FALSE(cellText.empty()) << "the current cell has text";
      wxClipboardLocker clipboard;
      wxTextDataObject data;
      ASSERT_TRUE(!!clipboard && wxTheClipboard->GetData(data));
      EXPECT_EQ(data.GetText().utf8_string(), kel::Cp1252ToUtf8(cellText));
      EXPECT_EQ(sheet->GetEditor()->GetText(), c.shows == Shows::CellCut ? std::string() : cellText);
      break;
    }
    case Shows::AboutBox: {
      // The X server's list of windows names it.
      auto named = [] {
        return std::system("xwininfo -root -tree 2>/dev/null | grep -q 'About Quv financial planner'") == 0;
      };
      kel::test::SettleDrawing(300);
      ASSERT_TRUE(named()) << "no about window";
      // No window manager gives it the keyboard: the X server is asked to.
      std::system("xdotool search --name 'About Quv financial planner' windowfocus >/dev/null 2>&1");
      kel::test::SettleDrawing(100);
      wxUIActionSimulator().Char(WXK_ESCAPE);
      kel::test::SettleDrawing(300);
      EXPECT_FALSE(named()) << "Escape left it open";
      break;
    }
    case Shows::ColumnHidden: EXPECT_EQ(sheet->Geometry().ColumnWidth(cellPos), 0); break;
    case Shows::Frozen: EXPECT_NE(sheet->Geometry().FixedColumns(), frozen); break;
    default: FAIL() << "not an effect after the command";
  }
}

constexpr const char* kForm = "Data Entry\\F_GLOBAL";
constexpr const char* kSheet = "Itemizations\\INVESTMENTS2";
constexpr const char* kNote = "Notes\\RECOMMENDATIONS";
constexpr const char* kHelp = "HELP\\F_ESTATE";
constexpr const char* kReport = "Reports\\F_INVHLD";

// The commands of every view run the same handlers whatever the view: they
// are tried on the form.  Then each view's own.  Not here: File > recent file
// 1 (it is the file open already: nothing changes).
INSTANTIATE_TEST_SUITE_P(Commands, CommandEffectTest, testing::Values(
    EffectCase{kForm, ID_FILE_NEW, Shows::Window, "Quv1"},
    EffectCase{kForm, ID_FILE_OPEN, Shows::Dialog, "wxFileDialog"},
    EffectCase{kForm, ID_FILE_SAVE, Shows::Saved},
    EffectCase{kForm, ID_FILE_SAVE_AS, Shows::Dialog, "wxFileDialog"},
    EffectCase{kForm, ID_FILE_PRINT_SETUP, Shows::Dialog, "wxGtkPageSetupDialog"},
    EffectCase{kForm, ID_FILE_IMPORT, Shows::Dialog, "Options - File Import"},
    EffectCase{kForm, ID_VIEW_ZOOM, Shows::Dialog, "Zoom"},
    EffectCase{kForm, ID_REPORT_CREATE, Shows::Dialog, "wxFileDialog"},
    EffectCase{kForm, ID_REPORT_OPEN, Shows::Dialog, "wxFileDialog"},
    EffectCase{kForm, ID_REPORT_CUSTOMIZE, Shows::Dialog, "Customize Report"},
    EffectCase{kForm, ID_TOOLS_CALCULATOR, Shows::Started, "calc"},
    EffectCase{kForm, ID_TOOLS_EXPERT_ADVICE, Shows::AdvicePane},
    EffectCase{kForm, ID_TOOLS_FIND_OVERRIDES, Shows::AdvicePane},
    EffectCase{kForm, ID_TOOLS_PROTECT, Shows::Dialog, "Protect Document"},
    EffectCase{kForm, ID_TOOLS_MONTE_CARLO, Shows::MonteCarlo},
    EffectCase{kForm, ID_TOOLS_TEXT_LIBRARY, Shows::Dialog, "Text Library"},
    EffectCase{kForm, ID_TOOLS_INVESTMENT_PRICES, Shows::Dialog, "Investment Prices"},
    EffectCase{kForm, ID_OPTIONS_FILE_SAVE, Shows::Dialog, "Options - File Save"},
    EffectCase{kForm, ID_OPTIONS_FILE_IMPORT, Shows::Dialog, "Options - File Import"},
    EffectCase{kForm, ID_WINDOW_NEW, Shows::Window, "Sample.kel:2"},
    EffectCase{kForm, ID_HELP_USERS_MANUAL, Shows::Started, "UsersManual.pdf"},
    EffectCase{kForm, ID_HELP_RELEASE_NOTES, Shows::Started, "ReleaseNotes.pdf"},
    EffectCase{kForm, ID_HELP_QUESTIONNAIRE, Shows::Started, "Questionnaire.pdf"},
    EffectCase{kForm, ID_HELP_SEND_FILE, Shows::Dialog, "Send File to Tech Support"},
    EffectCase{kForm, ID_HELP_FINDER, Shows::View, "HELP\\contents"},
    EffectCase{kForm, ID_CONTEXT_HELP, Shows::ContextHelp},
    EffectCase{kForm, ID_DEBUG_MENU, Shows::DebugMenu},
    EffectCase{kForm, ID_DEBUG_CALCULATE_ALL, Shows::Message, "items calculated"},
    EffectCase{kForm, ID_DEBUG_EXAMINE_DATA, Shows::Dialog, "Examine Data"},
    EffectCase{kForm, ID_DEBUG_VERIFY_HELP, Shows::Message, "help items executed"},
    EffectCase{kForm, ID_APP_ABOUT, Shows::AboutBox},
    EffectCase{kForm, ID_FILE_CLOSE, Shows::Closed},
    EffectCase{kForm, ID_APP_EXIT, Shows::Quit},
    // The form's own.
    EffectCase{kForm, ID_HELP_CURRENT_FIELD, Shows::View, "HELP\\F_GLOBAL"},
    EffectCase{kForm, ID_FILE_PRINT, Shows::Dialog, "Print"},
    EffectCase{kForm, ID_FILE_PRINT_PREVIEW, Shows::Window, "Print Preview"},
    // The datasheet's, on its first cell.
    EffectCase{kSheet, ID_HELP_CURRENT_FIELD, Shows::View, "HELP\\Investments.Account"},
    EffectCase{kSheet, ID_FILE_PRINT, Shows::Dialog, "Print"},
    EffectCase{kSheet, ID_FILE_PRINT_PREVIEW, Shows::Window, "Investment holdings"},
    EffectCase{kSheet, ID_EDIT_COPY, Shows::CellCopied},
    EffectCase{kSheet, ID_EDIT_CUT, Shows::CellCut},
    EffectCase{kSheet, ID_FORMAT_FONT, Shows::Dialog, "wxFontDialog"},
    EffectCase{kSheet, ID_FORMAT_ROW_HEIGHT, Shows::Dialog, "Row Height"},
    EffectCase{kSheet, ID_FORMAT_COLUMN_WIDTH, Shows::Dialog, "Column Width"},
    EffectCase{kSheet, ID_FORMAT_HIDE_COLUMNS, Shows::ColumnHidden},
    EffectCase{kSheet, ID_FORMAT_UNHIDE_COLUMNS, Shows::Dialog, "Unhide Columns"},
    EffectCase{kSheet, ID_FORMAT_FREEZE_COLUMNS, Shows::Frozen},
    EffectCase{kSheet, ID_DATA_SORT, Shows::Dialog, "Sort"},
    EffectCase{kSheet, ID_NAV_NEXT_FORM, Shows::View, "Itemizations\\INSURANCE"},
    // The note's.
    EffectCase{kNote, ID_FILE_PRINT, Shows::Dialog, "Print"},
    EffectCase{kNote, ID_FILE_PRINT_PREVIEW, Shows::Window, "Print Preview"},
    EffectCase{kNote, ID_FORMAT_FONT, Shows::Dialog, "wxFontDialog"},
    // The help page's.
    EffectCase{kHelp, ID_DEBUG_SHOW_HELP_SCRIPT, Shows::Dialog, "Edit Help Script"},
    EffectCase{kHelp, ID_FILE_PRINT, Shows::Dialog, "Print"},
    EffectCase{kHelp, ID_FILE_PRINT_PREVIEW, Shows::Window, "Print Preview"},
    // The on-screen report's.
    EffectCase{kReport, ID_FILE_PRINT, Shows::Dialog, "Print"},
    EffectCase{kReport, ID_FILE_PRINT_PREVIEW, Shows::Window, "Print Preview"},
    EffectCase{kReport, ID_NAV_NEXT_FORM, Shows::View, "Reports\\F_INVBAL"}));

}  // namespace
