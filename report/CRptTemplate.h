// The template of an on-screen itemization report ("REPORT" resource of the
// base module): a filter text and the report's groups, each with a header and
// footer size and template, a sort key and the text of its calculators.
// Texts are stored as UTF-16LE code units with a NUL at the end of each block;
// inside the program they are cp1252 like every other resource text.
#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/KelTypes.h"

struct RptGroupSpec {
  int keyColumn = -1;  // below 0: no key
  int direction = 1;   // 1 ascending, -1 descending, 0 not sorted
  std::string calcSpec;  // NUL-separated entries, as the itemization calculators read them
  int headerWidth = 0, headerHeight = 0;
  std::string headerTemplate;
  int footerWidth = 0, footerHeight = 0;
  std::string footerTemplate;
};

struct CRptTemplate {
  static constexpr int kGroupHeader = 1;
  static constexpr int kGroupFooter = 2;
  // Group 0 gives the title and closing, group 1 the page header and footer:
  // a template has at least these two.
  static constexpr std::size_t kMinGroups = 2;
  // Bounds that keep a damaged resource from asking for huge allocations.
  static constexpr std::size_t kMaxGroups = 64;
  static constexpr int kMaxTextUnits = 1 << 20;

  std::string filter;
  std::vector<RptGroupSpec> groups;

  // Reads the resource; throws CArchiveException (badSchema or endOfFile) for a
  // truncated or inconsistent one: a text block without its NUL, a negative or
  // oversized length, a footer without an open group, too few groups, no end
  // record, bytes after it.
  static CRptTemplate Parse(std::span<const BYTE> bytes);
  // The resource bytes (headers and footers nested: header 0, header 1, ...,
  // footer n-1, ..., footer 0).
  std::vector<BYTE> Write() const;
};

namespace rpttext {
// cp1252 text as UTF-16LE units with the closing NUL (an embedded NUL stays).
std::vector<BYTE> EncodeUnits(std::string_view cp1252);
// UTF-16LE units to cp1252; characters cp1252 lacks and lone surrogates
// become '?'.  The text is kept whole, NULs included.
std::string DecodeUnits(std::span<const BYTE> units);
}  // namespace rpttext
