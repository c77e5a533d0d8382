// The view-class table.  The report forms are recognised by name in any
// group; only "HELP" outranks them.
#include "views/ViewClassTable.h"

#include <array>
#include <string_view>

namespace {

// Picks the view class for a context by trying rules in order and stopping at the first match: the
// help group, then a fixed list of names, then the itemization test, with the form view as
// fallback. The result is written back into the context, together with a report name that stays
// empty unless a listed form supplies one.
struct NamedView {
  std::string_view name;
  ViewClass viewClass;
  std::string_view reportName;
};

// Forms shown by the report view, and the on-screen report each one runs.
constexpr std::array<NamedView, 12> kNamedViews{{
    {"F_INVRPT", ViewClass::ReportView, "INVESTMENTS2"},
    {"F_RLCAPG", ViewClass::ReportView, "INVESTMENTS2"},
    {"F_URCAPG", ViewClass::ReportView, "INVESTMENTS2"},
    {"F_ANRRSP", ViewClass::ReportView, "INVESTMENTS2"},
    {"F_INVHLD", ViewClass::ReportView, "INVESTMENTS2"},
    {"F_MMFBAL", ViewClass::ReportView, "INVESTMENTS2"},
    {"F_RETBAL", ViewClass::ReportView, "INVESTMENTS2"},
    {"F_INVACCT", ViewClass::ReportView, "INVESTMENTS2"},
    {"F_INVBAL", ViewClass::ReportView, "INVESTMENTS2"},
    {"F_LIFINS", ViewClass::ReportView, "INSURANCE"},
    {"RECOMMENDATIONS", ViewClass::RecommendView, ""},
    {"PLANNERSNOTES", ViewClass::RecommendView, ""},
}};

}  // namespace

void ResolveViewClassByTable(CViewContext& context, const IsItemizationNameFn& isItemizationName) {
  const std::string group = context.GetGroup();
  const std::string name = context.GetName();
  // Cleared before any return, so a context resolved a second time can't keep an earlier report
  // name.
  context.SetReportName("");
  if (group == viewpath::kHelpGroup) {
    context.SetViewClass(ViewClass::HelpView);
    return;
  }
  for (const NamedView& entry : kNamedViews) {
    if (name != entry.name) continue;
    context.SetViewClass(entry.viewClass);
    context.SetReportName(entry.reportName);
    return;
  }
  // The list has already been searched, so F_LIFINS in the itemizations group still gets the
  // report view. The callback runs only for other groups, and an empty one counts as no, since
  // calling it would throw.
  const bool itemization =
      group == viewpath::kItemizationsGroup || (isItemizationName && isItemizationName(name));
  context.SetViewClass(itemization ? ViewClass::ItemizeView : ViewClass::FormView);
}
