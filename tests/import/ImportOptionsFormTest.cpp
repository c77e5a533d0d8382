// The File Import options' decisions: the broker/dealer list and its id,
// the enabling by source and the refusal of an empty id.
#include "import/CImportOptionsForm.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "import/BrokerDealerTable.h"

namespace kel {
namespace {

TEST(BrokerDealerTable, NinetyNineRowsWithUniqueIdsAndNamesThenAnEnd) {
  auto table = BrokerDealerTable();
  ASSERT_EQ(table.size(), 100u);
  EXPECT_EQ(table.back().name, nullptr);
  EXPECT_STREQ(table[0].id, "0");
  EXPECT_STREQ(table[0].name, "<Not Listed>");
  std::set<std::string> ids, names;
  for (std::size_t i = 0; i + 1 < table.size(); ++i) {
    EXPECT_TRUE(ids.insert(table[i].id).second) << table[i].id;
    EXPECT_TRUE(names.insert(table[i].name).second) << table[i].name;
  }
  EXPECT_EQ(ids.count("80"), 1u);
  EXPECT_EQ(ids.count("81"), 0u);
  EXPECT_EQ(ids.count("107"), 1u);
}

CImportOptions Options(const std::string& source, const std::string& firmId) {
  CImportOptions options;
  options.source = source;
  options.firmId = firmId;
  return options;
}

TEST(ImportOptionsForm, AListedFirmLocksItsIdAndNotListedUnlocksIt) {
  CImportOptionsForm form(Options("Albridge", "42"));
  EXPECT_STREQ(BrokerDealerTable()[form.GetSelectedDealer()].id, "42");
  EXPECT_FALSE(form.IsFirmIdEditable());
  EXPECT_EQ(form.GetFirmId(), "42");

  form.SelectDealer(0);
  EXPECT_TRUE(form.IsFirmIdEditable());
  EXPECT_EQ(form.GetFirmId(), "");
  form.SelectDealer(3);
  EXPECT_EQ(form.GetFirmId(), BrokerDealerTable()[3].id);
  EXPECT_FALSE(form.IsFirmIdEditable());
}

TEST(ImportOptionsForm, AStoredIdNoRowHasShowsUnderNotListedEditable) {
  CImportOptionsForm form(Options("Albridge", "855"));
  EXPECT_EQ(form.GetSelectedDealer(), 0);
  EXPECT_TRUE(form.IsFirmIdEditable());
  EXPECT_EQ(form.GetFirmId(), "855");
}

TEST(ImportOptionsForm, SourcesEnableTheServiceControlsAndOkChecksTheId) {
  struct Case {
    const char* source;
    const char* id;
    int index;
    bool enabled;
    const char* refusal;
    const char* kept;
  } cases[] = {
      {"Albridge", "  7 ", 0, true, "", "7"},
      {"Albridge", "   ", 0, true, "A broker/dealer ID number must be entered.", ""},
      {"dbCAMS", "", 1, false, "", ""},
      {"", "", -1, false, CImportOptionsForm::NO_SOURCE, ""},
      {"albridge", "", -1, false, CImportOptionsForm::NO_SOURCE, ""},
  };
  for (const Case& c : cases) {
    CImportOptionsForm form(Options(c.source, ""));
    form.SetFirmId(c.id);
    EXPECT_EQ(form.GetSourceIndex(), c.index) << c.source;
    EXPECT_EQ(form.AreServiceControlsEnabled(), c.enabled) << c.source;
    EXPECT_EQ(form.Validate(), c.refusal) << c.source << "/" << c.id;
    EXPECT_EQ(form.GetFirmId(), c.kept) << c.source << "/" << c.id;
  }
  CImportOptionsForm form(Options("", ""));
  form.SetSourceIndex(1);
  EXPECT_EQ(form.GetOptions().source, "dbCAMS");
  form.SetUser(std::string(150, 'u'));
  EXPECT_EQ(form.GetOptions().user.size(), CImportOptionsForm::MAX_USER);
}

}  // namespace
}  // namespace kel
