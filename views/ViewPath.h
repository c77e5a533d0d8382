// View paths: a group and a name joined by a backslash ("Data Entry\F_GLOBAL").
// The group is everything before the last backslash, the name everything
// after it; a path without a backslash has neither (both read "ERROR").
#pragma once
#include <string>
#include <string_view>

using ViewPath = std::string;

namespace viewpath {

inline constexpr std::string_view kHelpGroup = "HELP";
inline constexpr std::string_view kItemizationsGroup = "Itemizations";
inline constexpr std::string_view kDataEntryGroup = "Data Entry";
inline constexpr std::string_view kMissingPart = "ERROR";

ViewPath Make(std::string_view group, std::string_view name);
bool IsQualified(std::string_view path);
std::string GroupOf(std::string_view path);
std::string NameOf(std::string_view path);

}  // namespace viewpath
