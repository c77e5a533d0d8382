// The sample data set QUVDBS as the build compiles it: the dictionary view
// accepts it, it holds the variables the program reads and writes by name,
// and its aliases name variables it holds.
#include <gtest/gtest.h>

#include <algorithm>

#include "document/CDataDictionary.h"
#include "tests/support/TestPaths.h"
#include "tools/lib/DictionaryCompiler.h"

namespace {

class SampleDictionary : public testing::Test {
 protected:
  std::vector<keltools::CompiledResource> m_files = keltools::ReadManifest(kel::test::BinaryPath("sample/dbs/QUVDBS.manifest"));
  CDataDictionary m_dict{"QUVDBS", keltools::AsDictionaryResources(m_files)};
};

TEST_F(SampleDictionary, HoldsTheVariablesTheProgramUsesByName) {
  struct Case {
    const char* name;
    int element;
  };
  const Case cases[] = {
      {"CLIENT_FIRST_NAME", 0}, {"CLIENT_LAST_NAME", 0}, {"SPOUSE_FIRST_NAME", 0}, {"SPOUSE_LAST_NAME", 0},
      {"CLIENT_MI", 0},         {"CLN_BIRTH_DATE", 0},   {"SPS_BIRTH_DATE", 0},    {"CLIENT_SEX", 0},
      {"SPOUSE_SEX", 0},        {"HOME_STATE", 0},       {"FILING_STATUS", 0},     {"BASE_TAX_YEAR", 0},
      {"TODAYSDATE_DATE", 0},   {"TODAYSDATE_YEAR", 0},  {"INVESTMENT_DATE", 0},   {"CLIENT_AGE", 0},
      {"CHILD_NAME", 9},        {"CHILD_DOB", 9},        {"CHILD_AGE", 2},         {"DMGR", 33},
      {"COVER_PAGE", 10},        {"SUPLMFM_P3_SSN", 24},  {"MC_TARGET_POS", 0},     {"MC_SUCCESS_RATE", 1},
      {"MONTE_CARLO_NET_INCOME", 30}, {"YRS_TIL_RETIRE", 0}, {"NR_OF_RETIRE_YRS", 0}, {"INITIAL_RETIREMENT", 59},
      {"CLIENT_BIRTH_DATE", 0}, {"HEIR_NAME", 3},        {"DUMMY", 0},             {"TOTAL_COST_BASIS", 0},
  };
  for (const Case& c : cases) EXPECT_NE(m_dict.Lookup(c.name, c.element), 0u) << c.name << "[" << c.element << "]";
}

TEST_F(SampleDictionary, HasEveryPageKindAndResolvableAliases) {
  std::vector<int> kinds;
  for (const CDataDictionary::PageRow& row : m_dict.GetPageTable()) kinds.push_back(row.kind);
  for (int kind : {0, 1, 2, 3, -1, -2}) EXPECT_NE(std::find(kinds.begin(), kinds.end(), kind), kinds.end()) << kind;
  for (const CDataDictionary::PageRow& row : m_dict.GetPageTable()) {
    if (row.kind != CDataDictionary::kindExternal) continue;
    for (int k = 0; k < row.variableCount; ++k) {
      std::string target(m_dict.GetAliasName(row.pageNumber, k));
      std::size_t bracket = target.find('[');
      int element = bracket == std::string::npos ? 0 : std::stoi(target.substr(bracket + 1));
      EXPECT_NE(m_dict.Lookup(target.substr(0, bracket), element), 0u) << target;
    }
  }
}

TEST_F(SampleDictionary, EveryNameRoundTripsThroughItsId) {
  std::vector<std::string> names;
  std::vector<DWORD> ids;
  ASSERT_GT(m_dict.EnumerateNames(names, ids, 0, 0x01000000), 100);
  for (std::size_t k = 0; k < names.size(); ++k) EXPECT_EQ(m_dict.GetName(ids[k]), names[k]);
}

}  // namespace
