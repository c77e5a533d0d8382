// Which content view shows a view context, from its group and name: help
// topics, the investment and insurance report forms, the note texts,
// itemizations, and forms for everything else.  All tests are exact and
// case-sensitive, in table order.
#pragma once
#include <functional>
#include <string>

#include "views/CViewContext.h"

// Quietly (without a message) true when the document has an itemization of
// that name.
using IsItemizationNameFn = std::function<bool(const std::string& name)>;

// Sets the context's view class, and the report name of the report forms.
void ResolveViewClassByTable(CViewContext& context, const IsItemizationNameFn& isItemizationName);
