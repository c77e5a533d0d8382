// The form tree headless: the form directory read from its bytes (and
// refused when damaged), group "Testing" left out, bare-name qualification,
// Next/Previous order over forms and itemizations, and the hints.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/KelExceptions.h"
#include "views/CFormTreeModel.h"

namespace {

// Zero-terminated texts laid end to end: "" gives the lone zero byte.
std::vector<BYTE> Texts(std::initializer_list<std::string> texts) {
  std::vector<BYTE> bytes;
  for (const std::string& t : texts) {
    bytes.insert(bytes.end(), t.begin(), t.end());
    bytes.push_back(0);
  }
  return bytes;
}

// A group is its name followed by entries of three texts: title, form name and note. An empty text
// where a title is due ends the group, and an empty text where a group name is due ends the
// directory, so the data closes with two empty texts.
const std::vector<BYTE> kDirectory = Texts({
    "Data Entry", "Client and Spouse", "F_GLOBAL", "QUVFRM1", "Children", "F_FAMILY", "QUVFRM1", "",
    "Testing", "Hidden", "F_HIDDEN", "QUVFRM9", "",
    "Planning", "Retirement", "F_RETIRE", "QUVFRM3", "",
    "",
});

struct FakeItemization {
  std::string name, description;
  // The variable the description is taken from, or 0 when it comes from none and so never follows
  // a variable change.
  VariableId titleVariable;
};

class CFakeItemizations : public IItemizationSource {
 public:
  // The map yields the ids in ascending order, so any other order seen in the tree is the model's
  // own work.
  std::vector<ItemizeId> GetItemizationIds() const override {
    std::vector<ItemizeId> ids;
    for (const auto& [id, item] : items) ids.push_back(id);
    return ids;
  }
  std::string GetItemizeName(ItemizeId id) const override { return items.at(id).name; }
  // Hands back two results: the text to show and, through from, the variable whose change makes
  // that text stale.
  std::string GetItemizeDescription(ItemizeId id, VariableId& from) const override {
    from = items.at(id).titleVariable;
    return items.at(id).description;
  }
  std::map<ItemizeId, FakeItemization> items;
};

class FormTreeTest : public testing::Test {
 protected:
  FormTreeTest() {
    // Build must come first, because a model that has not been built ignores RebuildItemizations.
    model.Build(kDirectory);
    source.items[1] = {"CARS", "Vehicles", 0};
    // Only this itemization has a title variable, which lets the hint tests tell followed texts
    // from fixed ones.
    source.items[2] = {"ACCTS", "bank accounts", 0x1001};
    model.RebuildItemizations(source);
  }
  std::vector<std::string> ItemTexts() const {
    std::vector<std::string> texts;
    for (const auto& item : model.GetItemizations()) texts.push_back(item.text);
    return texts;
  }
  CFormTreeModel model;
  CFakeItemizations source;
};

using Texts_ = std::vector<std::string>;

}  // namespace

TEST_F(FormTreeTest, GroupsAndFormsFollowTheDirectoryWithoutTesting) {
  ASSERT_EQ(model.GetGroups().size(), 2u);
  EXPECT_EQ(model.GetGroups()[0].name, "Data Entry");
  ASSERT_EQ(model.GetGroups()[0].forms.size(), 2u);
  EXPECT_EQ(model.GetGroups()[0].forms[1].title, "Children");
  EXPECT_EQ(model.GetGroups()[0].forms[1].path, "Data Entry\\F_FAMILY");
  EXPECT_EQ(model.GetGroups()[1].forms[0].path, "Planning\\F_RETIRE");
  EXPECT_TRUE(model.HasPath("Data Entry\\F_GLOBAL"));
  EXPECT_FALSE(model.HasPath("Testing\\F_HIDDEN"));
  // A group by itself is not a path; only its forms and the itemizations are.
  EXPECT_FALSE(model.HasPath("Data Entry"));
  EXPECT_EQ(model.GetItemText("Itemizations\\CARS"), "Vehicles");
}

TEST_F(FormTreeTest, BareNamesTakeTheGroupOfTheFirstTreeEntry) {
  std::string path = "F_FAMILY";
  EXPECT_TRUE(model.QualifyFormName(path));
  EXPECT_EQ(path, "Data Entry\\F_FAMILY");
  path = "F_HIDDEN";
  // A name that is not found leaves the argument as it was. Forms of the dropped "Testing" group
  // count as not found.
  EXPECT_FALSE(model.QualifyFormName(path));
  EXPECT_EQ(path, "F_HIDDEN");
  // Form names are matched with their case, unlike the sorting of the itemizations.
  path = "f_global";
  EXPECT_FALSE(model.QualifyFormName(path));
  path = "CARS";
  EXPECT_TRUE(model.QualifyFormName(path));
  EXPECT_EQ(path, "Itemizations\\CARS");
}

TEST_F(FormTreeTest, ItemizationsAreSortedByTextIgnoringCase) {
  // Plain byte order would put "Vehicles" first, since capital letters come before small ones, so
  // this result needs a comparison that ignores case.
  EXPECT_EQ(ItemTexts(), (Texts_{"bank accounts", "Vehicles"}));
}

struct OrderCase {
  const char* current;
  const char* next;
  const char* previous;
};

class FormTreeOrder : public FormTreeTest, public testing::WithParamInterface<OrderCase> {};

// An empty result means there is nowhere to go: at either end of the order, or when the current
// path is not in the tree at all.
TEST_P(FormTreeOrder, NextAndPreviousRunThroughFormsThenItemizations) {
  const OrderCase& c = GetParam();
  EXPECT_EQ(model.NextFormPath(c.current), c.next) << c.current;
  EXPECT_EQ(model.PreviousFormPath(c.current), c.previous) << c.current;
}

// The order under test is F_GLOBAL, F_FAMILY, F_RETIRE, ACCTS, CARS. The step from F_FAMILY
// crosses into another group, and ACCTS precedes CARS because the texts "bank accounts" and
// "Vehicles" are compared, not the ids. A bare form name is no path and leads nowhere.
INSTANTIATE_TEST_SUITE_P(
    Paths, FormTreeOrder,
    testing::Values(OrderCase{"Data Entry\\F_GLOBAL", "Data Entry\\F_FAMILY", ""},
                    OrderCase{"Data Entry\\F_FAMILY", "Planning\\F_RETIRE", "Data Entry\\F_GLOBAL"},
                    OrderCase{"Planning\\F_RETIRE", "Itemizations\\ACCTS", "Data Entry\\F_FAMILY"},
                    OrderCase{"Itemizations\\ACCTS", "Itemizations\\CARS", "Planning\\F_RETIRE"},
                    OrderCase{"Itemizations\\CARS", "", "Itemizations\\ACCTS"},
                    OrderCase{"Testing\\F_HIDDEN", "", ""}, OrderCase{"HELP\\Topic", "", ""},
                    OrderCase{"F_GLOBAL", "", ""}));

TEST(FormTreeOrderDuplicates, NextUsesTheLastOccurrenceAndPreviousTheFirstWithAPredecessor) {
  CFormTreeModel model;
  // One group with F_X, F_Y, F_X, F_Z, all with empty notes. Next from F_X continues behind the
  // second F_X and gives F_Z. Previous passes over the first F_X, which has nothing before it, and
  // takes the F_Y ahead of the second. An empty text in the note's place does not end the group.
  model.Build(Texts({"A", "1", "F_X", "", "2", "F_Y", "", "3", "F_X", "", "4", "F_Z", "", "", ""}));
  EXPECT_EQ(model.NextFormPath("A\\F_X"), "A\\F_Z");
  EXPECT_EQ(model.PreviousFormPath("A\\F_X"), "A\\F_Y");
}

TEST_F(FormTreeTest, ATitleVariableChangeRenamesAndResorts) {
  source.items[2].description = "Zoo accounts";
  // A change to an unrelated variable must not make the model read the source again, so the old
  // text still shows after the first hint. Only variable 0x1001 brings the new description in.
  EXPECT_EQ(model.OnUpdate(CFormTreeModel::kHintVariableChanged, 0x2002, source).kind,
            CFormTreeModel::HintResult::None);
  EXPECT_EQ(ItemTexts(), (Texts_{"bank accounts", "Vehicles"}));
  EXPECT_EQ(model.OnUpdate(CFormTreeModel::kHintVariableChanged, 0x1001, source).kind,
            CFormTreeModel::HintResult::Rebuilt);
  EXPECT_EQ(ItemTexts(), (Texts_{"Vehicles", "Zoo accounts"}));
  // The navigation order follows the new sorting: "Zoo accounts" now comes last, so CARS is the
  // first itemization.
  EXPECT_EQ(model.NextFormPath("Planning\\F_RETIRE"), "Itemizations\\CARS");
}

TEST_F(FormTreeTest, ACreatedItemizationIsAddedAndOldTextsWithoutVariableStay) {
  // Changed without a hint for it. Adding BOATS sorts the list again, but the existing entry
  // without a title variable keeps "Vehicles".
  source.items[1].description = "Renamed";
  source.items[3] = {"BOATS", "Boats", 0};
  EXPECT_EQ(model.OnUpdate(CFormTreeModel::kHintItemizeCreated, 3, source).kind, CFormTreeModel::HintResult::Rebuilt);
  EXPECT_EQ(ItemTexts(), (Texts_{"bank accounts", "Boats", "Vehicles"}));
}

TEST_F(FormTreeTest, AClosedItemizationLeavesTheTreeAndTheOrder) {
  // The source still lists id 2 here, so the removal rests on the hint's id and not on asking the
  // source.
  const auto result = model.OnUpdate(CFormTreeModel::kHintItemizeClosed, 2, source);
  EXPECT_EQ(result.kind, CFormTreeModel::HintResult::Removed);
  // The caller gets the path that has gone, since the model can no longer be asked for it.
  EXPECT_EQ(result.removedPath, "Itemizations\\ACCTS");
  EXPECT_FALSE(model.HasPath("Itemizations\\ACCTS"));
  EXPECT_EQ(model.NextFormPath("Planning\\F_RETIRE"), "Itemizations\\CARS");
  // Closing the same id again finds nothing to remove and changes nothing.
  EXPECT_EQ(model.OnUpdate(CFormTreeModel::kHintItemizeClosed, 2, source).kind, CFormTreeModel::HintResult::None);
  EXPECT_EQ(model.OnUpdate(CFormTreeModel::kHintDocumentOpened - 1, 2, source).kind,
            CFormTreeModel::HintResult::None);
}

TEST(FormTreeWithoutDirectory, HasNoGroupsButTakesItemizations) {
  CFormTreeModel model;
  // An empty directory is accepted and counts as built, so itemizations are taken afterwards, in
  // contrast to a model on which Build was never called.
  model.Build({});
  CFakeItemizations source;
  source.items[1] = {"CARS", "Vehicles", 0};
  model.RebuildItemizations(source);
  EXPECT_TRUE(model.GetGroups().empty());
  EXPECT_EQ(model.NextFormPath("Itemizations\\CARS"), "");
  EXPECT_EQ(model.GetItemizations().size(), 1u);
}

TEST(FormTreeUnbuilt, RebuildsNothing) {
  CFormTreeModel model;
  CFakeItemizations source;
  source.items[1] = {"CARS", "Vehicles", 0};
  model.RebuildItemizations(source);
  // Nothing is kept for later either: the call before Build simply has no effect.
  EXPECT_TRUE(model.GetItemizations().empty());
}

struct DamagedCase {
  const char* what;
  std::vector<BYTE> bytes;
};

class DamagedDirectory : public testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedDirectory, IsRefusedWithAnArchiveException) {
  CFormTreeModel model;
  try {
    model.Build(GetParam().bytes);
    FAIL() << GetParam().what;
  } catch (const CArchiveException& e) {
    EXPECT_NE(std::string(e.what()).find("The form directory is damaged"), std::string::npos);
  }
  // The exception leaves no half-read groups behind; the model is as empty as a new one.
  EXPECT_FALSE(model.IsBuilt());
  EXPECT_TRUE(model.GetGroups().empty());
}

// Drops bytes from the end. The count must not exceed the size, because the subtraction is
// unsigned and would wrap to a huge length.
std::vector<BYTE> Cut(std::vector<BYTE> bytes, std::size_t drop) {
  bytes.resize(bytes.size() - drop);
  return bytes;
}

// Each case stops at a different place: before the final empty text, after a whole entry, after a
// title, after a form name, and within a text that has no closing zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedDirectory,
    testing::Values(DamagedCase{"no closing empty text", Cut(kDirectory, 1)},
                    DamagedCase{"group not ended", Texts({"G", "T", "F_A", "n"})},
                    DamagedCase{"entry without name", Texts({"G", "T"})},
                    DamagedCase{"entry without note", Texts({"G", "T", "F_A"})},
                    DamagedCase{"unterminated group name", std::vector<BYTE>{'G', 'r'}},
                    DamagedCase{"unterminated note", Cut(Texts({"G", "T", "F_A", "note"}), 1)}));

TEST(FormDirectory, TrailingBytesAfterTheEndAreIgnored) {
  // The first empty text ends the group and the second the directory, so "junk" is never looked
  // at.
  std::vector<BYTE> bytes = Texts({"G", "T", "F_A", "n", "", "", "junk"});
  const CFormDirectory directory = CFormDirectory::Parse(bytes);
  ASSERT_EQ(directory.GetGroups().size(), 1u);
  EXPECT_EQ(directory.GetGroups()[0].entries[0].note, "n");
}

TEST(FormDirectory, EveryTruncationOfAGoodDirectoryIsRefusedOrReadWithinBounds) {
  // Size 0 is left out because no bytes at all are a valid, empty directory. The last byte of
  // kDirectory is its closing empty text, so every shorter prefix lacks that end and must be
  // refused, even one cut exactly between two groups.
  for (std::size_t size = 1; size < kDirectory.size(); ++size) {
    std::vector<BYTE> prefix(kDirectory.begin(), kDirectory.begin() + static_cast<std::ptrdiff_t>(size));
    EXPECT_THROW(CFormDirectory::Parse(prefix), CArchiveException) << size;
  }
}
