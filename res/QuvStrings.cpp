// The program's string table as one sorted array of (number, text).
#include "res/QuvStrings.h"

#include "res/QuvCommandIds.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace kel::res {
namespace {

struct StringEntry {
  int id;
  const char* text;
};

// Kept in ascending order of the number.
constexpr StringEntry kStrings[] = {
    {IDS_OLE_INIT_FAILED, "OLE initialization failed.  Make sure that the OLE libraries are the correct version."},
    {IDS_SOCKETS_INIT_FAILED, "Windows sockets initialization failed."},
    {IDR_MAINFRAME, "Quv\nQuv\nQuv\nQuv Files (*.kel)\n.kel\nQuv.Document\nQuv Document"},
    {IDS_INDICATOR_CALC, "CALC"},
    {AFX_IDS_APP_TITLE, "Quvaro"},
    {AFX_IDS_IDLEMESSAGE, "For Help, press F1"},
    {AFX_IDS_UNTITLED, "Untitled"},
    {IDS_VERSION_TAG, "QUV2026.0"},
    {AFX_IDP_FAILED_TO_CREATE_DOC, "Failed to create empty document."},
    {AFX_IDP_COMMAND_FAILURE, "Command failed."},
};

static_assert(std::is_sorted(std::begin(kStrings), std::end(kStrings),
                             [](const StringEntry& a, const StringEntry& b) { return a.id < b.id; }));

using namespace kel::cmd;

// Command prompts, "prompt\ntool tip" as the frame's string table keeps
// them; kept in ascending order of the command number.
constexpr StringEntry kPrompts[] = {
    {ID_DEBUG_CALCULATE_ALL, "Calculate every variable of the document\nCalculate all"},
    {ID_NAV_BACK, "Go back to the previous form\nBack"},
    {ID_NAV_FORWARD, "Go forward to the next form in the history\nForward"},
    {ID_NAV_NEXT_FORM, "Go to the next form\nNext form"},
    {ID_NAV_PREVIOUS_FORM, "Go to the previous form\nPrevious form"},
    {ID_VIEW_ZOOM, "Change the magnification of the form\nZoom"},
    {ID_FORMAT_ROW_HEIGHT, "Change the height of the rows\nRow height"},
    {ID_FORMAT_COLUMN_WIDTH, "Change the width of the selected columns\nColumn width"},
    {ID_FORMAT_HIDE_COLUMNS, "Hide columns\nHide columns"},
    {ID_FORMAT_UNHIDE_COLUMNS, "Show hidden columns\nUnhide columns"},
    {ID_FORMAT_FREEZE_COLUMNS, "Keep the columns left of the selection in view\nFreeze columns"},
    {ID_FORMAT_UNFREEZE_ALL, "Let every column scroll\nUnfreeze columns"},
    {ID_DATA_SORT, "Sort the rows\nSort"},
    {ID_DATA_DUPLICATE_ROWS, "Copy the selected rows\nDuplicate rows"},
    {ID_DATA_INSERT_ROWS, "Insert rows above the selection\nInsert rows"},
    {ID_DATA_DELETE_ROWS, "Delete the selected rows\nDelete rows"},
    {ID_DATA_DISCARD, "Discard this itemization\nDiscard itemization"},
    {ID_REPORT_CREATE, "Create a report for the client\nCreate report"},
    {ID_REPORT_OPEN, "Open a report\nOpen report"},
    {ID_REPORT_CUSTOMIZE, "Change the sections of the reports\nCustomize reports"},
    {ID_HELP_CURRENT_FIELD, "Show the help topic of the current field\nField help"},
    {ID_TOOLS_CALCULATOR, "Start the desktop calculator\nCalculator"},
    {ID_TOOLS_EXPERT_ADVICE, "Check the plan for warnings and errors\nExpert advice"},
    {ID_TOOLS_FIND_OVERRIDES, "List the forms with calculated values typed over\nFind overrides"},
    {ID_TOOLS_PROTECT, "Protect the client file with a password\nProtect document"},
    {ID_DEBUG_EXAMINE_DATA, "Examine the document's variables\nExamine data"},
    {ID_DEBUG_EXAMINE_FIELD, "Examine the current field\nExamine field"},
    {ID_DEBUG_MENU, "Show or hide the Debug menu\nDebug menu"},
    {ID_FILE_IMPORT, "Import client data\nImport"},
    {ID_HELP_USERS_MANUAL, "Open the user's manual\nUser's manual"},
    {ID_HELP_RELEASE_NOTES, "Open the release notes\nRelease notes"},
    {ID_HELP_QUESTIONNAIRE, "Open the blank client questionnaire\nQuestionnaire"},
    {ID_TOOLS_MONTE_CARLO, "Run the Monte Carlo analysis of the plan\nMonte Carlo"},
    {ID_TOOLS_TEXT_LIBRARY, "Edit the report text library\nText library"},
    {ID_TOOLS_INVESTMENT_PRICES, "Update the investment prices\nInvestment prices"},
    {ID_HELP_SEND_FILE, "Send the client file to technical support\nSend to support"},
    {ID_DEBUG_SHOW_HELP_SCRIPT, "Show the script of the help topic\nHelp script"},
    {ID_DEBUG_VERIFY_HELP, "Check every help topic\nVerify help"},
    {ID_OPTIONS_FILE_SAVE, "Set the client file folder and autosave\nFile save options"},
    {ID_OPTIONS_FILE_IMPORT, "Set the import source and options\nFile import options"},
    {ID_EDIT_ITEMIZE, "Open the itemization of the current field\nItemize"},
    {ID_EDIT_CLEAR_OVERRIDE, "Give the current field back to its calculation\nClear override"},
    {ID_FORMAT_FONT, "Change the font of the datasheet\nFont"},
    {ID_FILE_NEW, "Create a new client file\nNew"},
    {ID_FILE_OPEN, "Open an existing client file\nOpen"},
    {ID_FILE_CLOSE, "Close this window\nClose"},
    {ID_FILE_SAVE, "Save the client file\nSave"},
    {ID_FILE_SAVE_AS, "Save the client file under a new name\nSave As"},
    {ID_FILE_PRINT_SETUP, "Change the printer and printing options\nPrint Setup"},
    {ID_FILE_PRINT, "Print the current form\nPrint"},
    {ID_FILE_PRINT_PREVIEW, "Show the printed pages of the current form\nPrint Preview"},
    {ID_FILE_SEND_MAIL, "Send the client file by e-mail\nSend"},
    {ID_FILE_MRU_FILE1, "Open this client file"},
    {ID_FILE_MRU_FILE1 + 1, "Open this client file"},
    {ID_FILE_MRU_FILE1 + 2, "Open this client file"},
    {ID_FILE_MRU_FILE1 + 3, "Open this client file"},
    {ID_EDIT_COPY, "Copy the selection to the clipboard\nCopy"},
    {ID_EDIT_CUT, "Cut the selection to the clipboard\nCut"},
    {ID_EDIT_PASTE, "Insert the clipboard contents\nPaste"},
    {ID_EDIT_SELECT_ALL, "Select the whole text\nSelect All"},
    {ID_EDIT_UNDO, "Undo the last change to the field\nUndo"},
    {ID_WINDOW_NEW, "Open another window on this client file\nNew Window"},
    {ID_APP_ABOUT, "Show the program's version\nAbout"},
    {ID_APP_EXIT, "Quit the program; offers to save each changed client file\nExit"},
    {ID_HELP_FINDER, "List the help topics\nHelp Topics"},
    {ID_CONTEXT_HELP, "Show the help of the next item clicked: a field, a column, a button\nWhat's This"},
};

static_assert(std::is_sorted(std::begin(kPrompts), std::end(kPrompts),
                             [](const StringEntry& a, const StringEntry& b) { return a.id < b.id; }));

}  // namespace

std::string GetCommandPrompt(int command) {
  auto found = std::lower_bound(std::begin(kPrompts), std::end(kPrompts), command,
                                [](const StringEntry& entry, int key) { return entry.id < key; });
  if (found == std::end(kPrompts) || found->id != command) return "";
  std::string_view text = found->text;
  return std::string(text.substr(0, text.find('\n')));
}

std::string LoadString(int id) {
  auto found = std::lower_bound(std::begin(kStrings), std::end(kStrings), id,
                                [](const StringEntry& entry, int key) { return entry.id < key; });
  if (found == std::end(kStrings) || found->id != id) return "";
  return found->text;
}

std::string GetDocTemplateString(DocTemplateString index) {
  const std::string whole = LoadString(IDR_MAINFRAME);
  std::string_view all = whole;
  for (int i = 0; i < static_cast<int>(index); ++i) {
    std::size_t newline = all.find('\n');
    if (newline == std::string_view::npos) return "";
    all.remove_prefix(newline + 1);
  }
  return std::string(all.substr(0, all.find('\n')));
}

}  // namespace kel::res
