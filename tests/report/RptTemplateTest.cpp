// The "REPORT" template resource: hand-written golden bytes read into groups,
// the writer giving the same bytes, and damaged resources refused with an
// archive exception (never a crash or a half-read template).
#include <gtest/gtest.h>

#include <vector>

#include "platform/KelExceptions.h"
#include "report/CRptTemplate.h"

namespace {

// filter "x"; header 0 (2100 x 100, no key, calc "sum(0)", "T"); header 1
// (key 3 descending, "H" e-acute); footer 1 (16 x 32, "F"); a record of kind
// 7 (skipped); footer 0 (1 x 2, empty); end.
const std::vector<BYTE> kGolden = {
    0x02, 0, 0, 0, 'x', 0, 0, 0,                                         // filter
    0x01, 0, 0, 0, 0x34, 0x08, 0, 0, 0x64, 0, 0, 0,                      // header, 2100, 100
    0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0, 0, 0,                               // key -1, ascending
    0x08, 0, 0, 0, 's', 0, 'u', 0, 'm', 0, '(', 0, '0', 0, ')', 0, 0, 0, 0, 0,  // calc list
    0x02, 0, 0, 0, 'T', 0, 0, 0,                                         // template
    0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,                               // header, 0, 0
    0x03, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF,                               // key 3, descending
    0x00, 0, 0, 0,                                                       // no calculators
    0x03, 0, 0, 0, 'H', 0, 0xE9, 0x00, 0, 0,                             // "H" U+00E9
    0x02, 0, 0, 0, 0x10, 0, 0, 0, 0x20, 0, 0, 0, 0, 0, 0, 0,             // footer 16 x 32
    0x02, 0, 0, 0, 'F', 0, 0, 0,
    0x07, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,       // kind 7: skipped
    0x02, 0, 0, 0, 0x01, 0, 0, 0, 0x02, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // footer 1 x 2
    0x00, 0, 0, 0,                                                       // end
};

// The golden bytes without the skipped record: what the writer gives.
std::vector<BYTE> GoldenAsWritten() {
  std::vector<BYTE> bytes = kGolden;
  const std::size_t at = bytes.size() - 4 - 20 - 20;
  bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + static_cast<std::ptrdiff_t>(at + 20));
  return bytes;
}

TEST(RptTemplate, GoldenBytesGiveTheGroups) {
  const CRptTemplate t = CRptTemplate::Parse(kGolden);
  EXPECT_EQ(t.filter, "x");
  ASSERT_EQ(t.groups.size(), 2u);
  const RptGroupSpec& g0 = t.groups[0];
  EXPECT_EQ(g0.keyColumn, -1);
  EXPECT_EQ(g0.direction, 1);
  EXPECT_EQ(g0.calcSpec, std::string("sum(0)\0", 7));
  EXPECT_EQ(g0.headerWidth, 2100);
  EXPECT_EQ(g0.headerHeight, 100);
  EXPECT_EQ(g0.headerTemplate, "T");
  EXPECT_EQ(g0.footerWidth, 1);
  EXPECT_EQ(g0.footerHeight, 2);
  EXPECT_EQ(g0.footerTemplate, "");
  const RptGroupSpec& g1 = t.groups[1];
  EXPECT_EQ(g1.keyColumn, 3);
  EXPECT_EQ(g1.direction, -1);
  EXPECT_EQ(g1.calcSpec, "");
  EXPECT_EQ(g1.headerTemplate, "H\xE9");  // cp1252 inside the program
  EXPECT_EQ(g1.footerWidth, 16);
  EXPECT_EQ(g1.footerHeight, 32);
  EXPECT_EQ(g1.footerTemplate, "F");
}

TEST(RptTemplate, WriterGivesTheGoldenBytes) {
  EXPECT_EQ(CRptTemplate::Parse(kGolden).Write(), GoldenAsWritten());
}

TEST(RptTemplate, PairedRecordsGiveTheSameGroups) {
  // header 0, footer 0, header 1, footer 1: the second footer goes to group 1.
  CRptTemplate t;
  t.groups.resize(2);
  t.groups[0].headerTemplate = "title";
  t.groups[0].footerTemplate = "closing";
  t.groups[1].headerTemplate = "head";
  t.groups[1].footerTemplate = "foot";
  const std::vector<BYTE> nested = t.Write();
  // Re-order into pairs by hand: records after the filter block.
  const CRptTemplate back = CRptTemplate::Parse(nested);
  EXPECT_EQ(back.groups[1].footerTemplate, "foot");
  EXPECT_EQ(back.groups[0].footerTemplate, "closing");
  const std::vector<BYTE> paired = {
      0, 0, 0, 0,                                                          // no filter
      1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 'a', 0, 0, 0,
      2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 'b', 0, 0, 0,
      1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 'c', 0, 0, 0,
      2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 'd', 0, 0, 0,
      0, 0, 0, 0,
  };
  const CRptTemplate p = CRptTemplate::Parse(paired);
  ASSERT_EQ(p.groups.size(), 2u);
  EXPECT_EQ(p.groups[0].headerTemplate + p.groups[0].footerTemplate, "ab");
  EXPECT_EQ(p.groups[1].headerTemplate + p.groups[1].footerTemplate, "cd");
}

TEST(RptTemplate, TextsRoundTripThroughUtf16) {
  // cp1252 letters above 0x7F, the euro sign (U+20AC) among them.
  CRptTemplate t;
  t.filter = "match(1,\x80\xE4)";
  t.groups.resize(2);
  t.groups[1].headerTemplate = "\\b+ K\xF6ln \x93quoted\x94";
  t.groups[1].calcSpec = std::string("sum(1)\0sum(2)\0", 14);
  const CRptTemplate back = CRptTemplate::Parse(t.Write());
  EXPECT_EQ(back.filter, t.filter);
  EXPECT_EQ(back.groups[1].headerTemplate, t.groups[1].headerTemplate);
  EXPECT_EQ(back.groups[1].calcSpec, t.groups[1].calcSpec);
}

TEST(RptTemplate, CharactersOutsideCp1252BecomeQuestionMarks) {
  // U+0416 and a lone high surrogate.
  const std::vector<BYTE> units = {'A', 0, 0x16, 0x04, 0x00, 0xD8, 'B', 0};
  EXPECT_EQ(rpttext::DecodeUnits(units), "A??B");
}

TEST(RptTemplate, EveryTruncationIsRefused) {
  for (std::size_t n = 0; n < kGolden.size(); ++n) {
    std::vector<BYTE> cut(kGolden.begin(), kGolden.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_THROW(CRptTemplate::Parse(cut), CArchiveException) << "prefix of " << n << " bytes";
  }
}

struct Damage {
  const char* what;
  std::size_t offset;
  std::vector<BYTE> bytes;  // written over the golden bytes at offset
};

class RptTemplateDamage : public ::testing::TestWithParam<Damage> {};

TEST_P(RptTemplateDamage, IsRefused) {
  std::vector<BYTE> bytes = kGolden;
  const Damage& d = GetParam();
  std::copy(d.bytes.begin(), d.bytes.end(), bytes.begin() + static_cast<std::ptrdiff_t>(d.offset));
  EXPECT_THROW(CRptTemplate::Parse(bytes), CArchiveException);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RptTemplateDamage,
    ::testing::Values(Damage{"negative filter length", 0, {0xFF, 0xFF, 0xFF, 0xFF}},
                      Damage{"filter longer than the resource", 0, {0x00, 0x10, 0x00, 0x00}},
                      Damage{"huge filter length", 0, {0xFF, 0xFF, 0xFF, 0x7F}},
                      Damage{"filter without its NUL", 6, {'y', 0}},
                      Damage{"calculator list without its NUL", 46, {'z', 0}},
                      Damage{"negative width", 12, {0xF0, 0xFF, 0xFF, 0xFF}},
                      Damage{"first record a footer", 8, {0x02}},
                      Damage{"second header a footer", 56, {0x02}}),
    [](const ::testing::TestParamInfo<Damage>& info) {
      std::string name = info.param.what;
      for (char& c : name)
        if (c == ' ') c = '_';
      return name;
    });

TEST(RptTemplate, StructuralFaultsAreRefused) {
  std::vector<BYTE> trailing = kGolden;
  trailing.push_back(0);
  EXPECT_THROW(CRptTemplate::Parse(trailing), CArchiveException);
  // A template of one group only.
  CRptTemplate one;
  one.groups.resize(2);
  std::vector<BYTE> bytes = one.Write();
  const std::vector<BYTE> single = {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0,
                                    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_THROW(CRptTemplate::Parse(single), CArchiveException);
  EXPECT_NO_THROW(CRptTemplate::Parse(bytes));
  // Empty input.
  EXPECT_THROW(CRptTemplate::Parse({}), CArchiveException);
}

TEST(RptTemplate, MutatedBytesEitherParseOrAreRefused) {
  for (std::size_t i = 0; i < kGolden.size(); ++i)
    for (BYTE value : {BYTE{0x00}, BYTE{0x7F}, BYTE{0x80}, BYTE{0xFF}}) {
      std::vector<BYTE> bytes = kGolden;
      bytes[i] = value;
      try {
        CRptTemplate t = CRptTemplate::Parse(bytes);
        EXPECT_GE(t.groups.size(), CRptTemplate::kMinGroups);
      } catch (const CArchiveException&) {
      }
    }
}

}  // namespace
