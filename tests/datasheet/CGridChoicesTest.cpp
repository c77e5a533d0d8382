// The choice lists of datasheet columns: which columns get a list, codes
// shown as descriptions and descriptions stored as codes (case-insensitive,
// half-typed text stores nothing), lists that follow their column when it
// moves, and tables rebuilt when a variable they read changes.
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "datasheet/CGridChoices.h"
#include "datasheet/CGridLayout.h"
#include "document/CChoiceTable.h"

namespace {

class FakeChoiceDocument : public IChoiceDocument {
 public:
  std::map<std::string, std::pair<VariableId, std::string>> values;
  VariableId FindData(const std::string& name) override {
    auto it = values.find(name);
    return it == values.end() ? 0 : it->second.first;
  }
  std::string GetString(VariableId id) override {
    for (const auto& [name, value] : values)
      if (value.first == id) return value.second;
    return {};
  }
};

// Columns: 0 row numbers, 1 plain text, 2 a code list, 3 a number with a
// minimum rule (no list), 4 a list read from variables, 5 untranslated codes.
struct Sheet {
  CGridLayout layout;
  FakeChoiceDocument document;
  CGridChoices choices;
  Sheet() {
    const char* formats[] = {"", "", "", "#,##0", "", ""};
    const char* specs[] = {"", "", "YSCJ;Client,Spouse,Joint,Other", "0", "AB;`OWNER_A,`OWNER_B", "LIG;;Liquid,Income,Growth"};
    layout.SetColumnCount(6);
    for (int c = 0; c < 6; ++c) {
      layout.SetFormat(c, formats[c]);
      layout.SetChoiceSpec(c, specs[c]);
    }
    document.values = {{"OWNER_A", {11, "Ann"}}, {"OWNER_B", {12, "Bob"}}};
    Build();
  }
  void Build() {
    choices.Build(
        layout, &document, [this](int pos) { return layout.GetFormat(pos); },
        [this](int pos) { return layout.GetChoiceSpec(pos); });
  }
};

struct ChoiceCase {
  int pos;
  bool hasList;
  std::string stored, shown;
  std::string typed;
  std::optional<std::string> toStore;
};

class GridChoiceCases : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(GridChoiceCases, TranslateBetweenCodesAndDescriptions) {
  const ChoiceCase& c = GetParam();
  Sheet sheet;
  EXPECT_EQ(sheet.choices.TableAt(sheet.layout, c.pos) != nullptr, c.hasList);
  EXPECT_EQ(sheet.choices.Shown(sheet.layout, c.pos, c.stored), c.shown);
  EXPECT_EQ(sheet.choices.ToStore(sheet.layout, c.pos, c.typed), c.toStore);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GridChoiceCases,
    ::testing::Values(ChoiceCase{1, false, "free text", "free text", "typed", "typed"},
                      ChoiceCase{2, true, "S", "Spouse", "Joint", "C"},
                      ChoiceCase{2, true, "S", "Spouse", "joint", "C"},          // any case
                      ChoiceCase{2, true, "X", "", "Jo", std::nullopt},          // half typed: nothing stored
                      ChoiceCase{2, true, "", "", "", ""},                       // emptied: stored empty
                      ChoiceCase{3, false, "1,200", "1,200", "-5", "-5"},        // a minimum rule is no list
                      ChoiceCase{4, true, "B", "Bob", "Ann", "A"},               // descriptions from variables
                      ChoiceCase{5, true, "I", "I", "G", "G"}));                 // untranslated: codes as they are

TEST(GridChoices, ListsFollowTheirColumnWhenItMoves) {
  Sheet sheet;
  sheet.layout.MoveColumn(2, 5);  // the code list is now at position 4
  EXPECT_EQ(sheet.choices.Shown(sheet.layout, 4, "J"), "Other");
  EXPECT_EQ(sheet.choices.TableAt(sheet.layout, 2), nullptr);
  EXPECT_EQ(sheet.choices.TableAt(sheet.layout, 99), nullptr);
}

TEST(GridChoices, TablesReadingAChangedVariableAreRebuilt) {
  Sheet sheet;
  sheet.document.values["OWNER_B"].second = "Bea";
  EXPECT_EQ(sheet.choices.Shown(sheet.layout, 4, "B"), "Bob") << "kept until told";
  EXPECT_EQ(sheet.choices.Refresh(sheet.layout, 6, 99), std::vector<int>{});
  EXPECT_EQ(sheet.choices.Refresh(sheet.layout, 6, 12), std::vector<int>{4});
  EXPECT_EQ(sheet.choices.Shown(sheet.layout, 4, "B"), "Bea");
  // Positions beyond the grid's columns are not reported.
  EXPECT_EQ(sheet.choices.Refresh(sheet.layout, 4, 12), std::vector<int>{});
}

}  // namespace
