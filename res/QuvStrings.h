// The program's string table: the fixed texts the shell shows or keeps, by
// their resource numbers.  Texts are cp1252.
#pragma once
#include <string>

namespace kel::res {
inline constexpr int IDR_MAINFRAME = 128;             // the document template string
inline constexpr int IDS_SOCKETS_INIT_FAILED = 104;
inline constexpr int IDS_OLE_INIT_FAILED = 100;
inline constexpr int IDS_VERSION_TAG = 61446;
inline constexpr int AFX_IDS_APP_TITLE = 57344;
inline constexpr int AFX_IDS_IDLEMESSAGE = 57345;
inline constexpr int AFX_IDS_UNTITLED = 61443;
inline constexpr int AFX_IDP_FAILED_TO_CREATE_DOC = 61700;
inline constexpr int AFX_IDP_COMMAND_FAILURE = 61705;
inline constexpr int IDS_INDICATOR_CALC = 32863;

// The text of a string resource; empty when the table has none.
std::string LoadString(int id);

// The substrings of the document template string, in the framework's order.
enum class DocTemplateString { WindowTitle, DocName, FileNewName, FilterName, FilterExt, RegFileTypeId, RegFileTypeName };
std::string GetDocTemplateString(DocTemplateString index);

// The status-bar prompt of a command (the string of the command's number,
// up to its first line break); empty when it has none.
std::string GetCommandPrompt(int command);
}  // namespace kel::res
