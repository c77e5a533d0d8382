// The fields of a form whose data items an itemization feeds: each field
// carries its itemization's id from the document, is itemized only while
// that itemization exists, and follows HINT_ITEMIZE_CREATED / CLOSED (the
// open field reopens read-only, the others repaint).
#include <gtest/gtest.h>

#include "views/CellGeometry.h"
#include "tests/document/ItemizationFixture.h"
#include "tests/views/FormFixture.h"

namespace {

using formtest::CFakeFieldHost;

// TOTAL_A and TOTAL_B are fed by LIST (1); CLIENT_FIRST_NAME by nothing;
// NO_SUCH_NAME is not in the dictionary.
constexpr const char* kItemizedForm = R"(
form F_ITEMS
  size 2550 3000
font label "Arial" 36
page
field TOTAL_A 700 150 1500 210 font=label baseline=195
field TOTAL_B 700 250 1500 310 font=label baseline=295
field CLIENT_FIRST_NAME 700 350 1500 410 font=label baseline=395
field NO_SUCH_NAME 700 450 1500 510 font=label baseline=495
)";

// Passes the itemization hints on to the field set, as the form view does.
class CItemizeForwarder : public IDocumentView {
 public:
  explicit CItemizeForwarder(CFieldSet& fields) : m_fields(fields) {}
  void OnUpdate(IDocumentView*, int hint, const HintObject& object) override {
    if (hint == HINT_ITEMIZE_CREATED || hint == HINT_ITEMIZE_CLOSED)
      m_fields.OnItemizeChanged(std::get<WORD>(object), hint == HINT_ITEMIZE_CREATED);
  }
  void QueueViewVariables(CDWordStack&) override {}

 private:
  CFieldSet& m_fields;
};

class FieldSetItemizeTest : public testing::Test, public ItemizationFixture {
 protected:
  FieldSetItemizeTest() : form(formtest::CompileForm(kItemizedForm)) { Build(); }
  ~FieldSetItemizeTest() override { doc->RemoveView(forwarder.get()); }

  // A new field set over the form, as a view that opens now makes it.
  void Build() {
    if (forwarder) doc->RemoveView(forwarder.get());
    fields = std::make_unique<CFieldSet>(*doc, host, &messages);
    fields->AddFields(form);
    forwarder = std::make_unique<CItemizeForwarder>(*fields);
    doc->AddView(forwarder.get());
  }
  const CField& Field(int index) { return fields->GetField(index); }
  // The fields other than the open one that were repainted (the open one
  // repaints as it closes and opens again).
  std::vector<std::string> RepaintedOthers() const {
    std::vector<std::string> others;
    for (const std::string& name : host.repainted)
      if (name != "TOTAL_A") others.push_back(name);
    return others;
  }

  CFormDef form;
  CFakeFieldHost host;
  std::unique_ptr<CFieldSet> fields;
  std::unique_ptr<CItemizeForwarder> forwarder;
};

TEST_F(FieldSetItemizeTest, FieldsCarryTheItemizationThatFeedsThem) {
  const struct {
    int index;
    WORD itemizeId;
  } cases[] = {
      {0, 1},  // TOTAL_A
      {1, 1},  // TOTAL_B
      {2, 0},  // CLIENT_FIRST_NAME: fed by nothing
      {3, 0},  // NO_SUCH_NAME: unknown to the document
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Field(c.index).itemizeId, c.itemizeId) << Field(c.index).dataName;
    EXPECT_FALSE(Field(c.index).Has(FF_ITEMIZED)) << "no row store yet: " << Field(c.index).dataName;
  }
}

TEST_F(FieldSetItemizeTest, AFieldOpenedAfterTheItemizationExistsIsItemized) {
  doc->GetItemization(1, "LIST");
  Build();
  EXPECT_TRUE(Field(0).Has(FF_ITEMIZED));
  EXPECT_TRUE(Field(1).Has(FF_ITEMIZED));
  EXPECT_FALSE(Field(2).Has(FF_ITEMIZED));
  ASSERT_TRUE(fields->BeginEdit(0));
  EXPECT_EQ(host.style.frameStyle, CELL_FRAME_THICK) << "an itemized field is read-only";
  doc->ReleaseItemization(1);
}

TEST_F(FieldSetItemizeTest, CreatingAndClosingTheItemizationReopensTheOpenFieldAndRepaintsTheOthers) {
  ASSERT_TRUE(fields->BeginEdit(0));
  EXPECT_EQ(host.style.frameStyle, CELL_FRAME_SHADOW);
  doc->GetItemization(1, "LIST");  // HINT_ITEMIZE_CREATED
  EXPECT_TRUE(Field(0).Has(FF_ITEMIZED));
  EXPECT_TRUE(Field(1).Has(FF_ITEMIZED));
  EXPECT_FALSE(Field(2).Has(FF_ITEMIZED));
  EXPECT_EQ(RepaintedOthers(), std::vector<std::string>{"TOTAL_B"});
  EXPECT_EQ(host.closes, 1) << "the open field was closed and opened again";
  EXPECT_EQ(fields->GetCurrentIndex(), 0);
  EXPECT_EQ(host.style.frameStyle, CELL_FRAME_THICK);

  host.repainted.clear();
  doc->UpdateAllViews(nullptr, HINT_ITEMIZE_CLOSED, WORD{1});
  EXPECT_FALSE(Field(0).Has(FF_ITEMIZED));
  EXPECT_FALSE(Field(1).Has(FF_ITEMIZED));
  EXPECT_EQ(RepaintedOthers(), std::vector<std::string>{"TOTAL_B"});
  EXPECT_EQ(fields->GetCurrentIndex(), 0);
  EXPECT_EQ(host.style.frameStyle, CELL_FRAME_SHADOW);

  host.repainted.clear();
  doc->UpdateAllViews(nullptr, HINT_ITEMIZE_CREATED, WORD{2});  // NOTES feeds none of the fields
  EXPECT_TRUE(host.repainted.empty());
  EXPECT_FALSE(Field(0).Has(FF_ITEMIZED));
  doc->ReleaseItemization(1);
}

}  // namespace
