// The state death tax routines, run through their opcode table.  Expected
// values are worked by hand from the state rate tables; the tables themselves
// are checked for continuity (each base is the tax at its floor).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "calc/StateDeathTax.h"
#include "calc/StateDeathTaxTables.h"
#include "document/VariableId.h"

namespace {

const double M = MISSING_VALUE;

struct Case {
  const char* code;
  std::vector<double> x;
  char letter;
  double expected;
  const char* what;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.code << ": " << c.what; }

class StateDeathTaxCases : public testing::TestWithParam<Case> {};

TEST_P(StateDeathTaxCases, GivesTheRuleResult) {
  const Case& c = GetParam();
  const StateDeathTax::OpcodeRow* row = StateDeathTax::FindOpcode(c.code);
  ASSERT_NE(row, nullptr);
  ASSERT_EQ(static_cast<size_t>(row->numbers), c.x.size());
  double actual = row->call({c.x, c.letter});
  if (IsMissing(c.expected)) {
    EXPECT_TRUE(IsMissing(actual)) << actual;
  } else {
    EXPECT_NEAR(actual, c.expected, 1e-6);
  }
}

const Case kCases[] = {
    {"~CT", {2010, 5'000'000}, 0, 0, "no tax before 2011"},
    {"~CT", {2011, 2'000'001}, 0, 0.072, "one dollar above the exemption"},
    {"~CT", {2011, 2'000'000}, 0, 0, "at the exemption"},
    {"~CT", {2015, 5'000'000}, 0, 229'800, "row 4,100,000"},
    {"~CT", {M, 5'000'000}, 0, M, "missing year"},
    // from 2023 a flat 12% above the federal basic exclusion, at most 15,000,000
    {"~CT", {2024, 14'610'000}, 0, 120'000, "2024: 1,000,000 above 13,610,000"},
    {"~CT", {2026, 20'000'000}, 0, 600'000, "2026: 5,000,000 above 15,000,000"},
    {"~CT", {2026, 15'000'000}, 0, 0, "2026 at the exclusion"},
    {"~CT", {2040, 200'000'000}, 0, 15'000'000, "the cap"},
    {"~IA", {1, 1, 1, 20'000, 60'000, 1'000}, 0, 7'425, "three classes"},
    {"~IA", {0.5, 1, 1, 20'000, 60'000, 1'000}, 0, 6'887.5, "weighted first class"},
    {"~IA", {1, 1, 1, M, M, M}, 0, M, "all amounts missing"},
    {"~IA", {1, 1, 1, M, M, 1'000}, 0, 150, "flat class alone"},
    {"~IN", {1, 0, 0, 1, 1, 0, 150'000, 0, 0, 10'500, 100'100, 0}, 0, 11'450, "after the exemptions"},
    {"~IN", {1, 1, 1, 1, 1, 1, 100'000, 90'000, 0, 500, 100, 50}, 0, 0, "all within exemptions"},
    {"~IN", {1, 1, 1, 1, 1, 1, M, M, M, M, M, M}, 0, M, "all amounts missing"},
    {"~KS", {2007, 3'000'000}, 0, 90'000, "2007 rates"},
    {"~KS", {2008, 3'000'000}, 0, 30'000, "2008 rates"},
    {"~KS", {2009, 3'000'000}, 0, 15'000, "other years"},
    {"~KS", {2009, 0}, 0, 0, "no amount"},
    {"~KS", {M, 3'000'000}, 0, M, "missing year"},
    {"~KS", {2010, 3'000'000}, 0, 0, "none from 2010"},
    {"~KY", {1, 1, 25'000, 15'000}, 0, 2'130, "two classes"},
    {"~KY", {1, 1, 1'000, 500}, 0, 0, "at the thresholds"},
    {"~KY", {M, M, M, M}, 0, M, "all missing"},
    {"~LA", {1997, 1, 0, 0, 1, 1, 0, 45'000, 0, 0, 21'000, 5'500, 0}, 0, 1'650, "before 1998"},
    {"~LA", {1999, 1, 0, 0, 1, 1, 0, 45'000, 0, 0, 21'000, 5'500, 0}, 0, 1'353, "82% in 1998-2000"},
    {"~LA", {2001, 1, 0, 0, 1, 1, 0, 45'000, 0, 0, 21'000, 5'500, 0}, 0, 990, "60% in 2001"},
    {"~LA", {2004, 1, 0, 0, 1, 1, 0, 45'000, 0, 0, 21'000, 5'500, 0}, 0, 0, "repealed from 2004"},
    {"~LA", {M, 1, 0, 0, 1, 1, 0, 45'000, 0, 0, 21'000, 5'500, 0}, 0, M, "missing year"},
    {"~NE", {2007, 1, 0, 0, 0, 1, 1, 20'000, 0, 0, 0, 60'000, 10'500}, 0, 4'330, "before 2008"},
    {"~NE", {2008, 1, 0, 0, 0, 1, 1, 20'000, 0, 0, 0, 60'000, 10'500}, 0, 5'940, "2008 rates"},
    {"~NE", {2008, 1, 0, 0, 0, 1, 1, 50'000, 0, 0, 0, 25'000, 20'000}, 0, 3'200, "2008 all classes"},
    {"~NE", {M, 1, 1, 1, 1, 1, 1, M, M, M, M, M, M}, 0, M, "all amounts missing"},
    // from 2023: 1% above 100,000, 11% above 40,000, 15% above 25,000 (LB 310)
    {"~NE", {2026, 1, 1, 0, 0, 1, 1, 150'000, 90'000, 0, 0, 60'000, 35'000}, 0, 500 + 0 + 2'200 + 1'500,
     "2023 rates"},
    {"~ne", {100'000}, 0, 41'000, "first row"},
    {"~ne", {600'000}, 0, 73'800, "row 500,000"},
    {"~ne", {-5}, 0, 0, "negative"},
    {"~ne", {M}, 0, M, "missing"},
    {"~NJ", {1, 1, 1, 125'000, 100'000, 800'000}, 0, 147'000, "classes C and D"},
    {"~NJ", {1, 1, 1, 25'000, 500, 0}, 0, 0, "at the thresholds"},
    {"~NY", {12'000'000}, 0, 6'340'800, "60% band"},
    {"~NY", {20'000'000}, 0, 11'000'000, "55% above 17,184,000"},
    {"~NY", {1'000'000}, 0, 345'800, "unified rates"},
    {"~NY", {-1}, 0, 0, "negative"},
    // Tax Law 952: 2026 basic exclusion 7,350,000, the credit gone at 105%
    {"~Ny", {2026, 7'350'000}, 0, 0, "at the exclusion"},
    {"~Ny", {2026, 10'000'000}, 0, 930'800 + 0.152 * 900'000, "beyond the cliff"},
    {"~Ny", {2026, 7'500'000}, 0, 705'200 - 684'800.0 * 217'500 / 367'500, "within the cliff"},
    {"~Ny", {2024, 6'940'000}, 0, 0, "2024 exclusion"},
    {"~Ny", {2013, 12'000'000}, 0, 6'340'800, "before the reform"},
    {"~Ny", {M, 12'000'000}, 0, M, "missing year"},
    {"~OH", {300'000}, 0, 0, "tax below the credit"},
    {"~OH", {1'000'000}, 0, 44'700, "tax less 13,900"},
    {"~OH", {0}, 0, M, "no estate"},
    {"~OK", {2009, 3'500'000, M}, 0, 22'600, "3,000,000 exempt in 2009"},
    {"~OK", {2005, 1'000'000, 0}, 0, 650, "950,000 exempt in 2005"},
    {"~OK", {2008, 1'000'000, 50'000}, 0, 1'300, "other heirs"},
    {"~OK", {2009, M, M}, 0, M, "both amounts missing"},
    {"~OK", {M, 1, 1}, 0, M, "missing year"},
    {"~OK", {2010, 3'500'000, 50'000}, 0, 0, "none from 2010"},
    {"~SD", {2001, 1, 0, 0, 0, 0, 0, 200'000, 0, 80'000, 0, 0, 0}, 0, 0, "lineal classes untaxed in 2001"},
    {"~SD", {2002, 1, 0, 0, 0, 0, 0, 200'000, 0, 80'000, 0, 0, 0}, 0, 11'100, "2002 lineal table"},
    {"~SD", {2006, 1, 0, 0, 0, 0, 0, 200'000, 0, 80'000, 0, 0, 0}, 0, 7'500, "from 2006 above 100,000"},
    {"~SD", {2001, 0, 1, 99, 1, 1, 1, 0, 20'000, 0, 1'000, 300, 200}, 0, 766, "other classes, x4 ignored"},
    {"~SD", {2001, 1, 1, 1, 1, 1, 1, M, M, M, M, M, M}, 0, M, "all amounts missing"},
    {"~TN", {100'000}, 0, 6'100, "second row"},
    {"~TN", {0}, 0, 0, "nothing"},
    {"~TN", {M}, 0, M, "missing"},
    {"~WA", {2004, 12'345, 3'000'000}, 0, 12'345, "2004 alternative"},
    {"~WA", {2005, 0, 3'000'000}, 0, 170'000, "1,500,000 excluded"},
    {"~WA", {2006, 0, 3'000'000}, 0, 100'000, "2,000,000 excluded"},
    {"~WA", {2003, 0, 1'000'000}, 0, 100'000, "no exclusion"},
    {"~WA", {2006, 0, 0}, 0, M, "no estate"},
    {"~WA", {2013, 0, 11'000'000}, 0, 1'440'000, "2013: the 2005 rates, 19% from 9,000,000"},
    // Table W of the Department of Revenue, after the exclusion of the year
    {"~WA", {2020, 0, 12'193'000}, 0, 1'490'000 + 0.20 * 1'000'000, "2018-2025: 20% top rate"},
    {"~WA", {2020, 0, 6'193'000}, 0, 550'000, "2018-2025: row 4,000,000"},
    {"~WA", {2025, 0, 4'000'000}, 0, 100'000, "from 1 July 2025: 3,000,000 excluded"},
    {"~WA", {2026, 0, 12'000'000}, 0, 1'930'000, "2026: row 9,000,000"},
    {"~WA", {2026, 0, 8'000'000}, 0, 610'000 + 0.23 * 1'000'000, "2026: 23% from 4,000,000"},
    {"~WA", {2062, 0, 45'596'854.243}, 0, 1'930'000 + 0.35 * 33'596'854.243, "35% top rate"},
    {"~ZA", {100, 2'000'000}, 0, 27.5, "half above the floor"},
    {"~ZA", {100, 1'000'000}, 0, 0, "at the floor"},
    {"~ZA", {M, 2'000'000}, 0, M, "missing"},
    {"~ZB", {5, 3}, 'C', 5, "class 3 letter C"},
    {"~ZB", {5, 7.9}, 'H', 5, "class 7 letter H"},
    {"~ZB", {5, 3}, 'A', M, "wrong letter"},
    {"~ZB", {5, 0}, 'A', M, "class 0"},
    {"~ZB", {5, 1}, 0, M, "empty letter"},
    {"~ZB", {M, 1}, 'A', M, "missing value"},
};
INSTANTIATE_TEST_SUITE_P(States, StateDeathTaxCases, testing::ValuesIn(kCases));

TEST(StateDeathTaxTable, HoldsEveryStateOpcodeOnce) {
  const std::set<std::string> wanted = {"~CT", "~IA", "~IN", "~KS", "~KY", "~LA", "~NE", "~ne", "~NJ",
                                        "~NY", "~Ny", "~OH", "~OK", "~SD", "~TN", "~WA", "~ZA", "~ZB"};
  std::set<std::string> found;
  for (const auto& row : StateDeathTax::kOpcodes) EXPECT_TRUE(found.insert(std::string(row.code)).second);
  EXPECT_EQ(found, wanted);
}

// Each base is the tax at its floor under the row below: a typo in a base or
// a rate breaks the chain.
TEST(StateDeathTaxTables, BasesFollowFromTheRowsBelow) {
  namespace T = StateDeathTaxTables;
  using B = std::span<const T::Bracket>;
  const B tables[] = {T::kCt,  T::kIa1, T::kIa2, T::kIn1, T::kIn2, T::kIn3, T::kKs2007, T::kKs2008,
                      T::kKsOther, T::kKy1, T::kKy2, T::kLa1, T::kLa2, T::kLa3, T::kNe2, T::kNe3,
                      T::kNeEstate, T::kNj1, T::kNj2, T::kNy, T::kOh, T::kOk1, T::kOk2, T::kSd60,
                      T::kSd70, T::kSd80, T::kSd90, T::kSd3000, T::kSd500, T::kSd200, T::kSd100, T::kTn, T::kWa,
                      T::kWa2014, T::kWa2025, T::kNy2014};
  for (size_t t = 0; t < std::size(tables); ++t) {
    for (size_t r = 1; r < tables[t].size(); ++r) {
      const T::Bracket& prev = tables[t][r - 1];
      EXPECT_LT(prev.floor, tables[t][r].floor) << "table " << t;
      EXPECT_NEAR(prev.base + (tables[t][r].floor - prev.floor) * prev.rate, tables[t][r].base, 0.5)
          << "table " << t << " row " << r;
    }
  }
}

// The law in force is the last row starting at or before the year of death,
// so every dated list must ascend.
TEST(StateDeathTaxTables, DatedRowsAscendByYear) {
  namespace T = StateDeathTaxTables;
  auto ascending = [](auto rows) {
    for (size_t r = 1; r < std::size(rows); ++r)
      if (rows[r - 1].firstYear >= rows[r].firstYear) return false;
    return true;
  };
  EXPECT_TRUE(ascending(std::span(T::kWaByYear)));
  EXPECT_TRUE(ascending(std::span(T::kCtExemptions)));
  EXPECT_TRUE(ascending(std::span(T::kNyExclusions)));
}

}  // namespace
