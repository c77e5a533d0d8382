// The menus, accelerators and toolbars of the frame.  Menus 129, 130 and
// 179-181 are built from the parts of menu 128 so each part is written once:
// 129 has Edit without Itemize and Clear Override and the datasheet's Format
// and Data menus before Window; 130, the note texts', has Select All in Edit
// and Format > Font; 179, 180 and 181 add the Debug menu at the end.
#include "res/QuvMenus.h"

#include <vector>

#include "res/QuvCommandIds.h"

namespace kel::res {
namespace {
using namespace kel::cmd;
constexpr MenuKind C = MenuKind::Command;
constexpr MenuKind P = MenuKind::Popup;
constexpr MenuKind S = MenuKind::Separator;

constexpr MenuItem kFile[] = {
    {0, P, 0, "&File"},
    {1, C, ID_FILE_NEW, "&New\tCtrl+N"},
    {1, C, ID_FILE_OPEN, "&Open...\tCtrl+O"},
    {1, C, ID_FILE_CLOSE, "&Close"},
    {1, C, ID_FILE_SAVE, "&Save\tCtrl+S"},
    {1, C, ID_FILE_SAVE_AS, "Save &As..."},
    {1, S, 0, ""},
    {1, C, ID_FILE_IMPORT, "&Import..."},
    {1, S, 0, ""},
    {1, C, ID_FILE_PRINT, "&Print...\tCtrl+P"},
    {1, C, ID_FILE_PRINT_PREVIEW, "Print Pre&view"},
    {1, C, ID_FILE_PRINT_SETUP, "P&rint Setup..."},
    {1, S, 0, ""},
    {1, C, ID_FILE_SEND_MAIL, "Sen&d..."},
    {1, S, 0, ""},
    {1, MenuKind::RecentFiles, ID_FILE_MRU_FILE1, "Recent File"},
    {1, S, 0, ""},
    {1, C, ID_APP_EXIT, "E&xit"},
};
constexpr MenuItem kEditHead[] = {
    {0, P, 0, "&Edit"},
    {1, C, ID_EDIT_UNDO, "&Undo\tCtrl+Z"},
    {1, S, 0, ""},
    {1, C, ID_EDIT_CUT, "Cu&t\tCtrl+X"},
    {1, C, ID_EDIT_COPY, "&Copy\tCtrl+C"},
    {1, C, ID_EDIT_PASTE, "&Paste\tCtrl+V"},
};
constexpr MenuItem kEditNoteItems[] = {
    {1, S, 0, ""},
    {1, C, ID_EDIT_SELECT_ALL, "Select &All"},
};
constexpr MenuItem kEditFormItems[] = {
    {1, S, 0, ""},
    {1, C, ID_EDIT_ITEMIZE, "&Itemize"},
    {1, C, ID_EDIT_CLEAR_OVERRIDE, "Clear &Override"},
};
constexpr MenuItem kViewReportTools[] = {
    {0, P, 0, "&View"},
    {1, C, ID_NAV_BACK, "&Back\tAlt+Left"},
    {1, C, ID_NAV_FORWARD, "&Forward\tAlt+Right"},
    {1, C, ID_NAV_PREVIOUS_FORM, "&Previous Form\tAlt+Up"},
    {1, C, ID_NAV_NEXT_FORM, "&Next Form\tAlt+Down"},
    {1, S, 0, ""},
    {1, C, ID_VIEW_ZOOM, "&Zoom..."},
    {0, P, 0, "&Report"},
    {1, C, ID_REPORT_CREATE, "&Create..."},
    {1, C, ID_REPORT_OPEN, "&Open..."},
    {1, C, ID_REPORT_CUSTOMIZE, "C&ustomize..."},
    {0, P, 0, "&Tools"},
    {1, C, ID_TOOLS_CALCULATOR, "&Calculator\tCtrl+K"},
    {1, C, ID_TOOLS_EXPERT_ADVICE, "&Expert Advice"},
    {1, C, ID_TOOLS_FIND_OVERRIDES, "&Find Overrides"},
    {1, C, ID_TOOLS_MONTE_CARLO, "Run &Monte Carlo Analysis"},
    {1, C, ID_TOOLS_INVESTMENT_PRICES, "&Investment Prices..."},
    {1, C, ID_TOOLS_TEXT_LIBRARY, "Text Library"},
    {1, C, ID_TOOLS_PROTECT, "Protect Document..."},
    {1, S, 0, ""},
    {1, P, 0, "&Options"},
    {2, C, ID_OPTIONS_FILE_SAVE, "File &Save..."},
    {2, C, ID_OPTIONS_FILE_IMPORT, "File &Import..."},
};
constexpr MenuItem kDatasheet[] = {
    {0, P, 0, "F&ormat"},
    {1, C, ID_FORMAT_FONT, "&Font..."},
    {1, C, ID_FORMAT_ROW_HEIGHT, "&Row Height..."},
    {1, C, ID_FORMAT_COLUMN_WIDTH, "&Column Width..."},
    {1, C, ID_FORMAT_HIDE_COLUMNS, "&Hide Columns..."},
    {1, C, ID_FORMAT_UNHIDE_COLUMNS, "U&nhide Columns..."},
    {1, C, ID_FORMAT_FREEZE_COLUMNS, "Free&ze Columns"},
    {1, C, ID_FORMAT_UNFREEZE_ALL, "U&nfreeze All Columns"},
    {0, P, 0, "&Data"},
    {1, C, ID_DATA_SORT, "&Sort..."},
    {1, C, ID_DATA_DUPLICATE_ROWS, "Du&plicate Rows"},
    {1, C, ID_DATA_INSERT_ROWS, "&Insert Rows"},
    {1, C, ID_DATA_DELETE_ROWS, "Delete &Rows"},
    {1, C, ID_DATA_DISCARD, "Discard Itemi&zation"},
};
constexpr MenuItem kNoteFormat[] = {
    {0, P, 0, "F&ormat"},
    {1, C, ID_FORMAT_FONT, "&Font..."},
};
constexpr MenuItem kWindowHelp[] = {
    {0, P, 0, "&Window"},
    {1, C, ID_WINDOW_NEW, "&New Window"},
    {0, P, 0, "&Help"},
    {1, C, ID_HELP_FINDER, "&Help Topics"},
    {1, C, ID_HELP_CURRENT_FIELD, "&Current Field Help\tF1"},
    {1, C, ID_CONTEXT_HELP, "What's &This?\tShift+F1"},
    {1, S, 0, ""},
    {1, C, ID_HELP_USERS_MANUAL, "&User's Manual"},
    {1, C, ID_HELP_RELEASE_NOTES, "&Release Notes"},
    {1, C, ID_HELP_QUESTIONNAIRE, "&Blank Questionnaire"},
    {1, S, 0, ""},
    {1, C, ID_HELP_SEND_FILE, "Send File to Tech Support..."},
    {1, C, ID_APP_ABOUT, "&About Quv..."},
};
constexpr MenuItem kDebug[] = {
    {0, P, 0, "&Debug"},
    {1, C, ID_DEBUG_CALCULATE_ALL, "&Calculate all"},
    {1, C, ID_DEBUG_EXAMINE_DATA, "Examine &Data..."},
    {1, C, ID_DEBUG_EXAMINE_FIELD, "Examine &Field..."},
    {1, C, ID_DEBUG_SHOW_HELP_SCRIPT, "&Show help script"},
    {1, C, ID_DEBUG_VERIFY_HELP, "Verify help topics"},
};

std::vector<MenuItem> Join(std::initializer_list<std::span<const MenuItem>> parts) {
  std::vector<MenuItem> all;
  for (auto part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

const std::vector<MenuItem>& Menu128() {
  static const std::vector<MenuItem> menu = Join({kFile, kEditHead, kEditFormItems, kViewReportTools, kWindowHelp});
  return menu;
}
const std::vector<MenuItem>& Menu129() {
  static const std::vector<MenuItem> menu = Join({kFile, kEditHead, kViewReportTools, kDatasheet, kWindowHelp});
  return menu;
}
const std::vector<MenuItem>& Menu130() {
  static const std::vector<MenuItem> menu =
      Join({kFile, kEditHead, kEditNoteItems, kViewReportTools, kNoteFormat, kWindowHelp});
  return menu;
}
const std::vector<MenuItem>& Menu179() {
  static const std::vector<MenuItem> menu = Join({Menu128(), kDebug});
  return menu;
}
const std::vector<MenuItem>& Menu180() {
  static const std::vector<MenuItem> menu = Join({Menu129(), kDebug});
  return menu;
}
const std::vector<MenuItem>& Menu181() {
  static const std::vector<MenuItem> menu = Join({Menu130(), kDebug});
  return menu;
}

constexpr Accelerator kAccelerators[] = {
    {ACCEL_CTRL, AccelKey::Char, 'N', ID_FILE_NEW},
    {ACCEL_CTRL, AccelKey::Char, 'O', ID_FILE_OPEN},
    {ACCEL_CTRL, AccelKey::Char, 'S', ID_FILE_SAVE},
    {ACCEL_CTRL, AccelKey::Char, 'P', ID_FILE_PRINT},
    {ACCEL_CTRL, AccelKey::Char, 'Z', ID_EDIT_UNDO},
    {ACCEL_CTRL, AccelKey::Char, 'X', ID_EDIT_CUT},
    {ACCEL_CTRL, AccelKey::Char, 'C', ID_EDIT_COPY},
    {ACCEL_CTRL, AccelKey::Char, 'V', ID_EDIT_PASTE},
    {ACCEL_CTRL, AccelKey::Char, 'K', ID_TOOLS_CALCULATOR},
    {ACCEL_ALT, AccelKey::Left, 0, ID_NAV_BACK},
    {ACCEL_ALT, AccelKey::Right, 0, ID_NAV_FORWARD},
    {ACCEL_ALT, AccelKey::Down, 0, ID_NAV_NEXT_FORM},
    {ACCEL_ALT, AccelKey::Up, 0, ID_NAV_PREVIOUS_FORM},
    {0, AccelKey::F1, 0, ID_HELP_CURRENT_FIELD},
    {ACCEL_SHIFT, AccelKey::F1, 0, ID_CONTEXT_HELP},
    {ACCEL_CTRL | ACCEL_ALT | ACCEL_SHIFT, AccelKey::NumpadSubtract, 0, ID_DEBUG_MENU},
};

// Images are the desktop theme's (wxArtProvider ids).
constexpr ToolButton kMainToolbar[] = {
    {ID_FILE_NEW, "wxART_NEW", "New", "Create a new client file"},
    {ID_FILE_OPEN, "wxART_FILE_OPEN", "Open", "Open an existing client file"},
    {ID_FILE_SAVE, "wxART_FILE_SAVE", "Save", "Save the client file"},
    {0, "", "", ""},
    {ID_EDIT_CUT, "wxART_CUT", "Cut", "Cut the selection to the clipboard"},
    {ID_EDIT_COPY, "wxART_COPY", "Copy", "Copy the selection to the clipboard"},
    {ID_EDIT_PASTE, "wxART_PASTE", "Paste", "Insert the clipboard contents"},
    {0, "", "", ""},
    {ID_FILE_PRINT, "wxART_PRINT", "Print", "Print the current form"},
    {0, "", "", ""},
    {ID_APP_ABOUT, "wxART_INFORMATION", "About", "Show the program's version"},
};
constexpr ToolButton kNavigationToolbar[] = {
    {ID_NAV_BACK, "wxART_GO_BACK", "Back", "Go back"},
    {ID_NAV_FORWARD, "wxART_GO_FORWARD", "Forward", "Go forward"},
    {ID_NAV_PREVIOUS_FORM, "wxART_GO_UP", "Previous", "Previous form"},
    {ID_NAV_NEXT_FORM, "wxART_GO_DOWN", "Next", "Next form"},
};

}  // namespace

std::span<const MenuItem> GetMenu(int resourceId) {
  switch (resourceId) {
    case IDR_MENU_DEFAULT: return Menu128();
    case IDR_MENU_DATASHEET: return Menu129();
    case IDR_MENU_FORM_DEBUG: return Menu179();
    case IDR_MENU_DATASHEET_DEBUG: return Menu180();
    case IDR_MENU_NOTE: return Menu130();
    case IDR_MENU_NOTE_DEBUG: return Menu181();
    default: return {};
  }
}

std::span<const Accelerator> GetAccelerators() { return kAccelerators; }
std::span<const ToolButton> GetMainToolbar() { return kMainToolbar; }
std::span<const ToolButton> GetNavigationToolbar() { return kNavigationToolbar; }

}  // namespace kel::res
