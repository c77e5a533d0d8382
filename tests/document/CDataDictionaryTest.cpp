// The dictionary view reads the hand-written golden dictionary, keeps the
// lookup rules at their edges, and refuses every damaged resource with a
// message naming the module and the resource, never reading past it.
#include <gtest/gtest.h>

#include <functional>

#include "document/CDataDictionary.h"
#include "platform/KelExceptions.h"
#include "tests/document/GoldenDictionary.h"
#include "tools/lib/DictionaryCompiler.h"

namespace {

// An editable copy of the golden resources.
struct Golden {
  std::vector<BYTE> symbIndex = golden::symbIndex;
  std::vector<BYTE> groupIndex = golden::groupIndex;
  std::vector<BYTE> symbPage1 = golden::symbPage1;
  std::vector<BYTE> contents = golden::contents;
  std::vector<BYTE> calcDef1 = golden::calcDef1;
  std::vector<BYTE> calcDef3 = golden::calcDef3;
  bool withCalcDef3 = true;

  CDictionaryResources Spans() const {
    CDictionaryResources res{symbIndex, groupIndex, {symbPage1}, contents, {{1, calcDef1}}};
    if (withCalcDef3) res.calcDefs[3] = calcDef3;
    return res;
  }
};

void SetInt(std::vector<BYTE>& bytes, std::size_t at, std::int64_t value) {
  for (int k = 0; k < 4; ++k) bytes[at + static_cast<std::size_t>(k)] = static_cast<BYTE>(static_cast<DWORD>(value) >> (8 * k));
}

// A view of the unchanged golden bytes (which live as long as the process).
CDataDictionary GoldenView() {
  static const Golden unchanged;
  return CDataDictionary("TESTDBS", unchanged.Spans());
}

TEST(CDataDictionary, LooksUpTheGoldenNames) {
  Golden g;
  CDataDictionary dict("TESTDBS", g.Spans());
  struct Case {
    const char* name;
    int element;
    DWORD id;
  };
  const Case cases[] = {
      {"AGE", 0, 0x00010000},        {"FIRST_NAME", 0, 0x00020000}, {"CHILD_NAME", 0, 0x00020001},
      {"CHILD_NAME", 1, 0x00020002}, {"CHILD_NAME", 2, 0},          {"CHILD_NAME", -1, 0},
      {"ELDEST", 0, 0x00030000},     {"BIRTH_DATE", 0, 0x00600000}, {"BIRTH_DATE", 1, 0},
      {"age", 0, 0},                 {"NOBODY", 0, 0},              {"", 0, 0},
      {"AGE2", 0, 0},                {"AG", 0, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(dict.Lookup(c.name, c.element), c.id) << c.name << "[" << c.element << "]";
}

// Stored names end at their NUL and lie one after the other: a wanted name
// holding a NUL, even one spelling a stored name, its NUL and the next
// stored name, matches nothing.
TEST(CDataDictionary, ANameHoldingANulMatchesNothing) {
  Golden g;
  CDataDictionary dict("TESTDBS", g.Spans());
  const std::vector<std::string> names = {"AGE", "FIRST_NAME", "CHILD_NAME", "ELDEST", "BIRTH_DATE", ""};
  for (const std::string& first : names) {
    EXPECT_EQ(dict.Lookup(first + std::string(1, '\0')), 0u) << first;
    for (const std::string& second : names) {
      const std::string wanted = first + std::string(1, '\0') + second;
      EXPECT_EQ(dict.Lookup(wanted), 0u) << first << "\\0" << second;
      EXPECT_EQ(dict.Lookup(wanted + std::string(1, '\0')), 0u) << first << "\\0" << second << "\\0";
    }
  }
}

TEST(CDataDictionary, TheEmptyNameIsSearchedInBucketZero) {
  Golden g;
  SetInt(g.symbIndex, 12, 0x00010000);  // bucket 0 shares the block of bucket 1 ...
  SetInt(g.symbPage1, 12, 18);          // ... whose first name is now the empty text of the padding
  CDataDictionary dict("TESTDBS", g.Spans());
  EXPECT_EQ(dict.Lookup(""), 0x00020000u);
  EXPECT_EQ(dict.Lookup("FIRST_NAME"), 0u);
  EXPECT_EQ(dict.Lookup("ELDEST"), 0x00030000u);
}

TEST(CDataDictionary, StoredIdZeroLooksUpAsZero) {
  Golden g;
  SetInt(g.symbPage1, 64 + 76 + 4, 0);  // CHILD_NAME[0] holds no variable
  CDataDictionary dict("TESTDBS", g.Spans());
  EXPECT_EQ(dict.Lookup("CHILD_NAME", 0), 0u);
  EXPECT_EQ(dict.Lookup("CHILD_NAME", 1), 0x00020002u);
  EXPECT_EQ(dict.GetName(0x01000000), "UNKNOWN!");  // the hole has no name
  EXPECT_EQ(dict.GetName(0x00020002), "CHILD_NAME[1]");
}

TEST(CDataDictionary, NameOffsetsMayPointBeforeTheNamesArea) {
  // AGE's name offset, relative to the names area at 112, points back to
  // "ELDEST" at 47: read there, with no pointer stepping outside the page.
  Golden g;
  SetInt(g.symbPage1, 64 + 12, 47 - 112);
  CDataDictionary dict("TESTDBS", g.Spans());
  EXPECT_EQ(dict.GetName(0x00010000), "ELDEST");
  EXPECT_EQ(dict.Lookup("CHILD_NAME", 1), 0x00020002u);
  SetInt(g.symbPage1, 64 + 12, -113);  // one byte before the page
  EXPECT_THROW(CDataDictionary("TESTDBS", g.Spans()), CArchiveException);
}

TEST(CDataDictionary, GetNameComparesTheLow24Bits) {
  CDataDictionary dict = GoldenView();
  struct Case {
    DWORD id;
    const char* name;
  };
  const Case cases[] = {
      {0x00020001, "CHILD_NAME[0]"}, {0x00020002, "CHILD_NAME[1]"}, {0x00600000, "BIRTH_DATE"},
      {0x05020001, "CHILD_NAME[0]"}, {0x81020000, "FIRST_NAME"},    {0x00070000, "UNKNOWN!"},
      {0x00020003, "UNKNOWN!"},      {0x00010000, "AGE"},
  };
  for (const Case& c : cases) EXPECT_EQ(dict.GetName(c.id), c.name) << std::hex << c.id;
}

TEST(CDataDictionary, EnumeratesInGroupOrderWithTheSetTag) {
  CDataDictionary dict = GoldenView();
  std::vector<std::string> names{"KEPT", "CUT"};
  std::vector<DWORD> ids{1, 2};
  EXPECT_EQ(dict.EnumerateNames(names, ids, 1, 0x02000000), 6);
  EXPECT_EQ(names, (std::vector<std::string>{"KEPT", "FIRST_NAME", "ELDEST", "AGE", "CHILD_NAME[0]", "CHILD_NAME[1]",
                                             "BIRTH_DATE"}));
  EXPECT_EQ(ids, (std::vector<DWORD>{1, 0x02020000, 0x02030000, 0x02010000, 0x02020001, 0x02020002, 0x02600000}));
}

TEST(CDataDictionary, PageTableAndCode) {
  CDataDictionary dict = GoldenView();
  ASSERT_EQ(dict.GetPageTable().size(), 4u);
  EXPECT_EQ(dict.GetPageTable()[1].kind, CDataDictionary::kindString);
  EXPECT_EQ(dict.GetPageTable()[1].variableCount, 3);
  EXPECT_EQ(dict.GetPageTable()[3].pageNumber, 96);
  EXPECT_EQ(dict.GetPageSlotCount(), 96);

  // The code runs to the end of the resource: the reference holds zero bytes.
  std::string_view code = dict.GetCalcDef(1, 0);
  EXPECT_EQ(code, std::string_view("2026\x60\0\0\x60\0@~Wc-\0", 15));
  EXPECT_EQ(dict.GetAliasName(3, 0), "CHILD_NAME[0]");
  EXPECT_TRUE(dict.GetCalcDef(1, 1).empty());
  EXPECT_TRUE(dict.GetCalcDef(2, 0).empty());
  EXPECT_TRUE(dict.GetCalcDef(0, 0).empty());
  EXPECT_TRUE(dict.GetAliasName(1, 0).empty());
}

TEST(CDataDictionary, HashTakesBytesAsSigned) {
  struct Case {
    const char* name;
    WORD hash;
  };
  const Case cases[] = {
      {"", 0},
      {"A", 65},
      {"AGE", 7661},            // (65 * 33 + 71) * 33 + 69 = 73197 mod 65536
      {"\x80", 65408},          // -128 mod 65536
      {"\xC9" "A", 63786},      // -55 * 33 + 65 = -1750 mod 65536
      {"\xFF\xFF", 65502},      // (-1 * 33 - 1) mod 65536
  };
  for (const Case& c : cases) EXPECT_EQ(CDataDictionary::HashName(c.name), c.hash) << c.name;
}

TEST(CDataDictionary, PagesWithAGapLeaveTheirSlotEmpty) {
  auto resources = keltools::CompileDictionary("page 1 number\n A\npage 2 text\n B\npage 4 number\n C\n", "gap.dict");
  CDataDictionary dict("GAPDBS", keltools::AsDictionaryResources(resources));
  EXPECT_EQ(dict.GetPageSlotCount(), 4);
  ASSERT_EQ(dict.GetPageTable().size(), 3u);
  for (const CDataDictionary::PageRow& row : dict.GetPageTable()) EXPECT_NE(row.pageNumber, 3);
  EXPECT_EQ(dict.Lookup("C"), 0x00040000u);
}

TEST(CDataDictionary, RowsOfOtherKindsMakeNoPageAndNeedNoCalcDef) {
  Golden g;
  SetInt(g.contents, 12 + 4, 7);   // page 2: an unknown kind ...
  SetInt(g.contents, 24 + 4, -5);  // page 3: an unknown kind at or below 0
  SetInt(g.symbPage1, 56, 0);      // ... so no id may name page 2 or 3
  SetInt(g.symbPage1, 60, 0);
  SetInt(g.symbPage1, 64 + 76 + 4, 0);
  SetInt(g.symbPage1, 64 + 76 + 8, 0);
  g.withCalcDef3 = false;
  CDataDictionary dict("TESTDBS", g.Spans());
  EXPECT_EQ(dict.GetPageTable()[1].kind, 7);
  EXPECT_TRUE(dict.GetCalcDef(3, 0).empty());
}

// --- damaged dictionaries --------------------------------------------------------

struct Damage {
  const char* what;
  std::function<void(Golden&)> damage;
  const char* message;  // part of the refusal's text
};

const Damage damages[] = {
    {"index truncated", [](Golden& g) { g.symbIndex.resize(8); }, "\"SYMB_INDEX\" 1: shorter than its 12-byte header"},
    {"hash size 0", [](Golden& g) { SetInt(g.symbIndex, 0, 0); }, "\"SYMB_INDEX\" 1: hash size 0 is not positive"},
    {"hash size negative", [](Golden& g) { SetInt(g.symbIndex, 0, -3); }, "hash size -3 is not positive"},
    {"hash size huge", [](Golden& g) { SetInt(g.symbIndex, 0, 0x7FFFFFFF); }, "2147483647 bucket locators do not fit in 24 bytes"},
    {"locators cut", [](Golden& g) { g.symbIndex.resize(20); }, "3 bucket locators do not fit in 20 bytes"},
    {"page count beyond loaded", [](Golden& g) { SetInt(g.symbIndex, 8, 2); }, "names 2 \"SYMB_PAGE\" resources but 1 were loaded"},
    {"page count negative", [](Golden& g) { SetInt(g.symbIndex, 8, -1); }, "name-block resource count -1 is outside 0..65535"},
    {"locator to missing page", [](Golden& g) { SetInt(g.symbIndex, 16, 0x00020000); }, "\"SYMB_INDEX\" 1: locator 1 (0x00020000) names \"SYMB_PAGE\" 2, which does not exist"},
    {"locator past the page", [](Golden& g) { SetInt(g.symbIndex, 20, 0x00010098); }, "\"SYMB_PAGE\" 1: block at offset 152 does not fit in 156 bytes"},
    {"group index truncated", [](Golden& g) { g.groupIndex.resize(3); }, "\"GROUP_INDEX\" 1: shorter than its 4-byte header"},
    {"group count past the end", [](Golden& g) { SetInt(g.groupIndex, 0, 3); }, "\"GROUP_INDEX\" 1: group count 3 does not fit in 12 bytes"},
    {"group count negative", [](Golden& g) { SetInt(g.groupIndex, 0, -1); }, "group count -1 does not fit"},
    {"group locator empty", [](Golden& g) { SetInt(g.groupIndex, 8, 0x00000040); }, "\"GROUP_INDEX\" 1: locator 1 (0x00000040) names \"SYMB_PAGE\" 0"},
    {"group locator past the page", [](Golden& g) { SetInt(g.groupIndex, 4, 0x0001FFFF); }, "block at offset 65535 does not fit"},
    {"name page truncated", [](Golden& g) { g.symbPage1.resize(150); }, "\"SYMB_PAGE\" 1: block at offset 64, entry 1: its ids lie outside the resource"},
    {"entry count huge", [](Golden& g) { SetInt(g.symbPage1, 0, 0x7FFFFFFF); }, "block at offset 0: 2147483647 entries do not fit"},
    {"entry count negative", [](Golden& g) { SetInt(g.symbPage1, 64, -2); }, "block at offset 64: -2 entries do not fit"},
    {"names offset past the end", [](Golden& g) { SetInt(g.symbPage1, 4, 400); }, "block at offset 0: names offset lies outside the resource"},
    {"names offset negative", [](Golden& g) { SetInt(g.symbPage1, 64 + 4, -100); }, "block at offset 64: names offset lies outside"},
    {"ids offset past the end", [](Golden& g) { SetInt(g.symbPage1, 8, 0x10000); }, "block at offset 0: ids offset lies outside"},
    {"name offset past the end", [](Golden& g) { SetInt(g.symbPage1, 24, 1000); }, "block at offset 0, entry 1: name lies outside the resource or is not terminated"},
    {"name not terminated", [](Golden& g) { g.symbPage1.push_back('X'); g.symbPage1.push_back('Y'); SetInt(g.symbPage1, 64 + 12, 156 - 64 - 48); }, "block at offset 64, entry 0: name lies outside the resource or is not terminated"},
    {"element count 0", [](Golden& g) { SetInt(g.symbPage1, 20, 0); }, "entry 0: element count 0 is outside 1..65536"},
    {"element count negative", [](Golden& g) { SetInt(g.symbPage1, 64 + 32, -1); }, "entry 1: element count -1 is outside"},
    {"element count huge", [](Golden& g) { SetInt(g.symbPage1, 64 + 32, 0x40000000); }, "entry 1: element count 1073741824 is outside"},
    {"ids past the end", [](Golden& g) { SetInt(g.symbPage1, 64 + 40, 4); }, "block at offset 64, entry 2: its ids lie outside"},
    {"first index negative", [](Golden& g) { SetInt(g.symbPage1, 16, -1); }, "entry 0: its ids lie outside"},
    {"id of a page not in the table", [](Golden& g) { SetInt(g.symbPage1, 56, 0x00050000); }, "entry 0 (FIRST_NAME): id 0x00050000 names no variable of the page table"},
    {"id with a set byte", [](Golden& g) { SetInt(g.symbPage1, 60, 0x01030000); }, "(ELDEST): id 0x01030000 names no variable"},
    {"id past its page's count", [](Golden& g) { SetInt(g.symbPage1, 64 + 76 + 8, 0x00020003); }, "(CHILD_NAME): id 0x00020003 names no variable"},
    {"id on page 0", [](Golden& g) { SetInt(g.symbPage1, 64 + 76, 0x00000005); }, "(AGE): id 0x00000005 names no variable"},
    {"contents without end", [](Golden& g) { g.contents.resize(48); }, "\"CONTENTS\" \"DATA\": the page table has no terminating row"},
    {"contents cut in a row", [](Golden& g) { g.contents.resize(54); }, "the page table has no terminating row"},
    {"page number 256", [](Golden& g) { SetInt(g.contents, 36, 256); }, "\"CONTENTS\" \"DATA\": row 4: page number 256 is outside 1..255"},
    {"page number negative", [](Golden& g) { SetInt(g.contents, 0, -1); }, "row 1: page number -1 is outside 1..255"},
    {"variable count huge", [](Golden& g) { SetInt(g.contents, 20, 65537); }, "row 2: variable count 65537 of page 2 is outside 0..65536"},
    {"variable count negative", [](Golden& g) { SetInt(g.contents, 8, -1); }, "row 1: variable count -1 of page 1 is outside"},
    {"page listed twice", [](Golden& g) { SetInt(g.contents, 24, 2); }, "row 3: page 2 appears twice"},
    {"calc def missing", [](Golden& g) { g.withCalcDef3 = false; }, "\"CALC_DEF\" 3: missing"},
    {"calc def offsets cut", [](Golden& g) { g.calcDef1.resize(2); }, "\"CALC_DEF\" 1: 1 offsets do not fit in 2 bytes"},
    {"calc def count beyond", [](Golden& g) { SetInt(g.contents, 8, 6); }, "\"CALC_DEF\" 1: 6 offsets do not fit in 19 bytes"},
    {"code offset past the end", [](Golden& g) { SetInt(g.calcDef1, 0, 19); }, "\"CALC_DEF\" 1: variable 0: offset 19 lies outside the resource"},
    {"code offset negative", [](Golden& g) { SetInt(g.calcDef1, 0, -4); }, "variable 0: offset -4 lies outside"},
    {"alias offset past the end", [](Golden& g) { SetInt(g.calcDef3, 0, 0x10000000); }, "\"CALC_DEF\" 3: variable 0: offset 268435456 lies outside"},
    {"code not terminated", [](Golden& g) { g.calcDef1.pop_back(); }, "\"CALC_DEF\" 1: variable 0: code does not end inside the resource"},
    {"reference cut off", [](Golden& g) { g.calcDef1.resize(11); }, "variable 0: reference runs past the end of the resource"},
    {"'~' cut off", [](Golden& g) { g.calcDef1.resize(16); }, "variable 0: '~' instruction runs past the end"},
    {"zero byte inside '~'", [](Golden& g) { g.calcDef1[16] = 0; }, "variable 0: '~' instruction holds a zero byte or a backquote"},
    {"backquote inside '~'", [](Golden& g) { g.calcDef1[15] = 0x60; }, "'~' instruction holds a zero byte or a backquote"},
    {"alias not terminated", [](Golden& g) { g.calcDef3.pop_back(); }, "\"CALC_DEF\" 3: variable 0: alias name is not terminated"},
};

class DamagedDictionary : public testing::TestWithParam<Damage> {};

TEST_P(DamagedDictionary, IsRefusedWithItsResource) {
  Golden g;
  GetParam().damage(g);
  try {
    CDataDictionary dict("TESTDBS", g.Spans());
    FAIL() << "accepted: " << GetParam().what;
  } catch (const CArchiveException& e) {
    std::string text = e.what();
    EXPECT_EQ(text.rfind("Data set module \"TESTDBS\": resource ", 0), 0u) << text;
    EXPECT_NE(text.find(GetParam().message), std::string::npos) << text;
  }
}

INSTANTIATE_TEST_SUITE_P(Resources, DamagedDictionary, testing::ValuesIn(damages));

TEST(CDataDictionary, TextCodeIsWalkedByItsLiterals) {
  // A text literal may hold zero-free bytes that look like instructions; a
  // backquote inside it would be read as a reference by the dependency pass.
  auto build = [](std::string code) {
    std::vector<BYTE> contents = {1, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    std::vector<BYTE> symbIndex = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    std::vector<BYTE> groupIndex = {0, 0, 0, 0};
    std::vector<BYTE> calcDef = {4, 0, 0, 0};
    calcDef.insert(calcDef.end(), code.begin(), code.end());
    CDataDictionary dict("TXTDBS", CDictionaryResources{symbIndex, groupIndex, {}, contents, {{1, calcDef}}});
    return std::string(dict.GetCalcDef(1, 0));
  };
  EXPECT_EQ(build(std::string("\"~\\\"x\"\0", 7)), std::string("\"~\\\"x\"\0", 7));
  EXPECT_EQ(build(std::string("\"open\0", 6)), std::string("\"open\0", 6));  // unclosed: ends at the NUL
  EXPECT_THROW(build(std::string("\"a`b\"\0", 6)), CArchiveException);
  EXPECT_THROW(build(std::string("\"abc", 4)), CArchiveException);
}

TEST(CDataDictionary, SymbolPageCountIsCheckedAlone) {
  EXPECT_EQ(CDataDictionary::ReadSymbolPageCount(golden::symbIndex, "TESTDBS"), 1);
  EXPECT_THROW(CDataDictionary::ReadSymbolPageCount(std::vector<BYTE>(4), "TESTDBS"), CArchiveException);
}

}  // namespace

namespace {

// Every single-byte change and every truncation of every resource is either
// refused or gives a view whose every answer stays inside the resources (the
// sanitizer build turns an over-read into a failure).
void UseEverything(const CDataDictionary& dict) {
  for (const char* name : {"AGE", "FIRST_NAME", "CHILD_NAME", "ELDEST", "BIRTH_DATE", ""})
    for (int k = -1; k < 3; ++k) (void)dict.Lookup(name, k);
  std::vector<std::string> names;
  std::vector<DWORD> ids;
  dict.EnumerateNames(names, ids, 0, 0);
  for (DWORD id : ids) (void)dict.GetName(id);
  for (const CDataDictionary::PageRow& row : dict.GetPageTable())
    for (int k = 0; k < row.variableCount; ++k) {
      std::string_view code = dict.GetCalcDef(row.pageNumber, k);
      if (!code.empty()) {
        EXPECT_NE(code.find('\0'), std::string_view::npos);
      }
      (void)dict.GetAliasName(row.pageNumber, k);
    }
}

// The one-pass table a save names its records from gives every variable
// of the page table the name GetName gives it (the first holder of a shared
// id, "UNKNOWN!" for a variable no name holds).
void ExpectNamesByPageAgree(const CDataDictionary& dict) {
  const CDataDictionary::PageNames pages = dict.NamesByPage();
  for (const CDataDictionary::PageRow& row : dict.GetPageTable()) {
    const auto& page = pages.at(static_cast<std::size_t>(row.pageNumber - 1));
    if (row.kind < CDataDictionary::kindCalcString || row.kind > CDataDictionary::kindPlain) continue;
    ASSERT_EQ(page.size(), static_cast<std::size_t>(row.variableCount));
    for (int k = 0; k < row.variableCount; ++k) {
      std::string got;
      if (page[static_cast<std::size_t>(k)].id == 0)
        got = CDataDictionary::unknownName;
      else
        CDataDictionary::NameText(page[static_cast<std::size_t>(k)], got);
      EXPECT_EQ(got, dict.GetName(static_cast<DWORD>(row.pageNumber) << 16 | static_cast<DWORD>(k)));
    }
  }
}

TEST(CDataDictionary, NamesByPageAgreeWithGetName) {
  ExpectNamesByPageAgree(GoldenView());
  // A shared id and a variable nobody names.
  auto resources = keltools::CompileDictionary("page 1 number\n A\n B[3]\n C\npage 2 text\n D\n", "names.dict");
  CDataDictionary dict("NAMEDBS", keltools::AsDictionaryResources(resources));
  ExpectNamesByPageAgree(dict);
  EXPECT_EQ(dict.NamesByPage()[0].size(), 5u);
}

TEST(CDataDictionary, EveryByteChangeIsRefusedOrReadSafely) {
  std::vector<BYTE> Golden::*resources[] = {&Golden::symbIndex, &Golden::groupIndex, &Golden::symbPage1,
                                            &Golden::contents,  &Golden::calcDef1,   &Golden::calcDef3};
  int refused = 0;
  int accepted = 0;
  auto attempt = [&](const Golden& g) {
    try {
      CDataDictionary dict("TESTDBS", g.Spans());
      UseEverything(dict);
      ExpectNamesByPageAgree(dict);
      ++accepted;
    } catch (const CArchiveException&) {
      ++refused;
    }
  };
  for (auto member : resources) {
    std::size_t size = (Golden().*member).size();
    for (std::size_t at = 0; at < size; ++at) {
      for (BYTE value : {0x00, 0x01, 0x60, 0x7F, 0x80, 0xFF}) {
        Golden g;
        (g.*member)[at] = value;
        attempt(g);
      }
      Golden cut;
      (cut.*member).resize(at);
      attempt(cut);
    }
  }
  EXPECT_GT(refused, 0);
  EXPECT_GT(accepted, 0);
}

}  // namespace
