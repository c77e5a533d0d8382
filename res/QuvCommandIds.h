// Command ids of the program's menus, toolbars and accelerators.  The numbers
// are the framework's and the program's own command numbers, kept as they are
// so that handlers, update requests and stored menus agree on them.
#pragma once

namespace kel::cmd {
// File
inline constexpr int ID_FILE_NEW = 57600;
inline constexpr int ID_FILE_OPEN = 57601;
inline constexpr int ID_FILE_CLOSE = 57602;
inline constexpr int ID_FILE_SAVE = 57603;
inline constexpr int ID_FILE_SAVE_AS = 57604;
inline constexpr int ID_FILE_PRINT_SETUP = 57606;
inline constexpr int ID_FILE_PRINT = 57607;
inline constexpr int ID_FILE_PRINT_PREVIEW = 57609;
inline constexpr int ID_FILE_SEND_MAIL = 57612;
inline constexpr int ID_FILE_MRU_FILE1 = 57616;  // kRecentFileCount entries from here
inline constexpr int kRecentFileCount = 4;
inline constexpr int ID_FILE_IMPORT = 32862;
inline constexpr int ID_APP_EXIT = 57665;
// Edit
inline constexpr int ID_EDIT_COPY = 57634;
inline constexpr int ID_EDIT_CUT = 57635;
inline constexpr int ID_EDIT_PASTE = 57637;
inline constexpr int ID_EDIT_UNDO = 57643;
inline constexpr int ID_EDIT_SELECT_ALL = 57642;
// View
inline constexpr int ID_VIEW_ZOOM = 32825;
// Navigation
inline constexpr int ID_NAV_BACK = 32796;
inline constexpr int ID_NAV_FORWARD = 32797;
inline constexpr int ID_NAV_NEXT_FORM = 32798;
inline constexpr int ID_NAV_PREVIOUS_FORM = 32799;
// Report
inline constexpr int ID_REPORT_CREATE = 32838;
inline constexpr int ID_REPORT_OPEN = 32840;
inline constexpr int ID_REPORT_CUSTOMIZE = 32841;
// Tools
inline constexpr int ID_TOOLS_CALCULATOR = 32848;
inline constexpr int ID_TOOLS_EXPERT_ADVICE = 32850;
inline constexpr int ID_TOOLS_FIND_OVERRIDES = 32853;
inline constexpr int ID_TOOLS_PROTECT = 32855;
inline constexpr int ID_TOOLS_MONTE_CARLO = 32868;
inline constexpr int ID_TOOLS_TEXT_LIBRARY = 32869;
inline constexpr int ID_TOOLS_INVESTMENT_PRICES = 32870;
inline constexpr int ID_OPTIONS_FILE_SAVE = 32876;
inline constexpr int ID_OPTIONS_FILE_IMPORT = 32877;
// Debug
inline constexpr int ID_DEBUG_CALCULATE_ALL = 32772;
inline constexpr int ID_DEBUG_EXAMINE_DATA = 32858;
inline constexpr int ID_DEBUG_VERIFY_HELP = 32873;
inline constexpr int ID_DEBUG_MENU = 32861;
// Window and Help
inline constexpr int ID_WINDOW_NEW = 57648;
inline constexpr int ID_APP_ABOUT = 57664;
inline constexpr int ID_HELP_FINDER = 57667;
inline constexpr int ID_CONTEXT_HELP = 57669;
inline constexpr int ID_HELP_USERS_MANUAL = 32864;
inline constexpr int ID_HELP_RELEASE_NOTES = 32865;
inline constexpr int ID_HELP_QUESTIONNAIRE = 32866;
inline constexpr int ID_HELP_SEND_FILE = 32871;
inline constexpr int ID_HELP_CURRENT_FIELD = 32843;
// Status-bar indicator
inline constexpr int ID_INDICATOR_CALC = 32863;
}  // namespace kel::cmd

namespace kel::cmd {
// Edit > Itemize and Edit > Clear Override of the form view: numbers of our
// choosing, clear of every other command.
inline constexpr int ID_EDIT_ITEMIZE = 32880;
inline constexpr int ID_EDIT_CLEAR_OVERRIDE = 32881;
// The datasheet's Format and Data menus.
inline constexpr int ID_FORMAT_FONT = 32884;  // of our choosing
inline constexpr int ID_FORMAT_ROW_HEIGHT = 32827;
inline constexpr int ID_FORMAT_COLUMN_WIDTH = 32828;
inline constexpr int ID_FORMAT_HIDE_COLUMNS = 32829;
inline constexpr int ID_FORMAT_UNHIDE_COLUMNS = 32830;
inline constexpr int ID_FORMAT_FREEZE_COLUMNS = 32831;
inline constexpr int ID_FORMAT_UNFREEZE_ALL = 32832;
inline constexpr int ID_DATA_SORT = 32833;
inline constexpr int ID_DATA_DUPLICATE_ROWS = 32834;
inline constexpr int ID_DATA_INSERT_ROWS = 32835;
inline constexpr int ID_DATA_DELETE_ROWS = 32836;
inline constexpr int ID_DATA_DISCARD = 32837;
inline constexpr int ID_DEBUG_EXAMINE_FIELD = 32860;
inline constexpr int ID_DEBUG_SHOW_HELP_SCRIPT = 32872;
}  // namespace kel::cmd

namespace kel::cmd {
// wxWidgets takes menu and tool ids below 0x7FFF only, so windows carry each
// command as its number less this offset (32772-32884 become 2772-2884,
// 57344-59393 become 27344-29393: clear of wxWidgets' own ids 4999-5999).
inline constexpr int WX_ID_OFFSET = 30000;
constexpr int WxId(int command) { return command - WX_ID_OFFSET; }
constexpr int CommandFromWxId(int wxId) { return wxId + WX_ID_OFFSET; }
// A half-open range of command numbers.
struct CommandRange {
  int first;
  int end;
  constexpr bool Contains(int command) const { return command >= first && command < end; }
};
// The program's own commands (from 0x8000) and the framework's (from 0xE000:
// File, Edit, Window, Help and the recent files).
inline constexpr CommandRange kProgramCommands{0x8000, 33000};
inline constexpr CommandRange kFrameworkCommands{0xE000, 59500};
// The program's own command numbers (menus, toolbars, keys, recent files),
// given as a window id.
constexpr bool IsProgramCommand(int wxId) {
  const int command = CommandFromWxId(wxId);
  return kProgramCommands.Contains(command) || kFrameworkCommands.Contains(command);
}
static_assert(WxId(kProgramCommands.first) > 0 && WxId(kProgramCommands.end - 1) < 4999 &&
              WxId(kFrameworkCommands.first) > 5999 && WxId(kFrameworkCommands.end - 1) < 0x7FFF);
}  // namespace kel::cmd
