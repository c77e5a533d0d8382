// Every results field of the sample's planning forms shows a value for the
// sample household once the Monte Carlo analysis has run: a formula that
// gives nothing (a misspelt operand order, a guard on a blank input) shows
// up here as a blank field.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/sample/SamplePlan.h"
#include "tests/support/TestPaths.h"

namespace {

// "field NAME ... display" lines of a form source, with the form they are on.
std::vector<std::pair<std::string, std::string>> ResultFields(const std::string& source) {
  std::ifstream in(kel::test::SourcePath(source));
  std::vector<std::pair<std::string, std::string>> fields;
  std::string line, form;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string first, name;
    words >> first >> name;
    if (first == "form") form = name;
    if (first == "field" && line.find(" display") != std::string::npos) fields.emplace_back(form, name);
  }
  return fields;
}

// Blank by design for the sample household: the spouse's distributions
// before her starting year, the years after the plan's last, and the note
// that the home state's death tax is not computed (Washington's is).
bool BlankByDesign(const std::string& name) {
  if (name == "SPS_RMD[0]" || name == "SPS_RMD[1]" || name == "STATE_DEATH_TAX_NOTE") return true;
  for (const std::string yearly : {"MONTE_CARLO_NET_INCOME[", "PROJECTED_ASSETS["})
    if (name.rfind(yearly, 0) == 0 && std::stoi(name.substr(yearly.size())) > 36) return true;
  return false;
}

TEST(SampleFormsResults, EveryResultsFieldShowsAValue) {
  sampletest::CSamplePlan plan("Sample.kel");
  ASSERT_TRUE(plan.opened);
  plan.doc->OnToolsRunMonteCarlo();
  int checked = 0;
  for (const char* source : {"sample/forms/QUVFRM2.frm", "sample/forms/QUVFRM3.frm"}) {
    for (const auto& [form, name] : ResultFields(source)) {
      if (BlankByDesign(name)) continue;
      ++checked;
      EXPECT_TRUE(!IsMissing(plan.Number(name)) || !plan.Text(name).empty()) << form << " " << name;
    }
  }
  EXPECT_GT(checked, 500);
}

}  // namespace
