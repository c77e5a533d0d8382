// The help texts of the frame's windows that have no help topic of their
// own, shown by context help (Help > What's This) when they are clicked.
// Texts are cp1252.
#pragma once

namespace kel::res {
inline constexpr const char* kHelpFormTree =
    "The forms of the plan by group, and the plan's itemizations.  Click a form to show it on the right.";
inline constexpr const char* kHelpAdviceList =
    "Expert advice and the fields whose calculated values were typed over.  Double-click a line to go to "
    "its field.";
inline constexpr const char* kHelpHelpView =
    "The help of a field or form.  Click a highlighted word to open its topic; Back returns to where you were.";
inline constexpr const char* kHelpReportView = "The on-screen report of the itemization behind this form.";
inline constexpr const char* kHelpRecommendView = "The plan's note text.  Type to change it; it is kept in the client file.";
inline constexpr const char* kHelpStatusBar =
    "The prompt of the menu item or button under the pointer, and CALC while the plan is being calculated.";
}  // namespace kel::res
