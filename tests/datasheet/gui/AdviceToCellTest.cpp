// An advice line about an itemization cell, double-clicked in the advice
// pane, opens the datasheet with the editor on that cell (the holding whose
// price is missing: its Price cell); a column no heading has is said.
#include <gtest/gtest.h>

#include <wx/uiaction.h>

#include "datasheet/CKelItemizeData.h"
#include "datasheet/gui/CKelItemizeView.h"
#include "document/CKelDoc32.h"
#include "res/QuvCommandIds.h"
#include "shell/widgets/CGridCell.h"
#include "shell/widgets/CKelEdit.h"
#include "shell/CKelMainFrame.h"
#include "shell/CKelMainView.h"
#include "shell/CKelShellDoc.h"
#include "shell/CListBoxView.h"
#include "tests/support/gui/AppWindowTest.h"

namespace {

using namespace kel::cmd;

class AdviceToCellTest : public kel::test::AppWindowTest {
 protected:
  void SetUp() override {
    AppWindowTest::SetUp();
    ASSERT_TRUE(Start({CopySample("gui_advice_cell")}));
    Frame()->Raise();
  }
  // Clears the Price of the holding in store row `row` of the investments.
  void ClearPrice(int row) {
    CKelDoc32& doc = Frame()->GetDocument()->GetDocument();
    const ItemizeId id = doc.FindItemization("INVESTMENTS2", TRUE);
    CKelItemizeData& rows = doc.GetItemization(id, "INVESTMENTS2");
    for (int c = 0; c < rows.GetColumnCount(); ++c)
      if (rows.GetColumnTitle(c) == "Price") rows.SetCell(row, c, "");
    doc.ReleaseItemization(id);
  }
  CKelItemizeView* Sheet() { return dynamic_cast<CKelItemizeView*>(Frame()->GetMainView()->GetContentView()); }
};

TEST_F(AdviceToCellTest, ADoubleClickedPriceLineOpensThePriceCellOfItsHolding) {
  constexpr int kRow = 2;
  ClearPrice(kRow);
  kel::test::SendCommand(*Frame(), ID_TOOLS_EXPERT_ADVICE);
  Flush();
  CListBoxView& list = Frame()->GetMainView()->GetAdviceList();
  std::size_t line = list.GetItemCount();
  for (std::size_t i = 0; i < list.GetItemCount(); ++i)
    if (list.GetList().GetLine(i).find("has no price") != std::string::npos) line = i;
  ASSERT_LT(line, list.GetItemCount()) << "the advice names the holding without a price";
  // A real double click on the line.
  list.SetSelection(static_cast<int>(line));
  list.ScrollToRow(line);
  kel::test::SettleDrawing(100);
  const wxRect item = list.GetItemRect(line);
  wxUIActionSimulator mouse;
  mouse.MouseMove(list.ClientToScreen(item.GetPosition() + wxPoint(20, item.height / 2)));
  kel::test::SettleDrawing(100);
  mouse.MouseDblClick();
  kel::test::SettleDrawing(300);
  Flush();
  ASSERT_EQ(Frame()->GetCurrentViewContext(), "Itemizations\\INVESTMENTS2");
  CKelItemizeView* sheet = Sheet();
  ASSERT_NE(sheet, nullptr);
  CGridCell* editor = sheet->GetEditor();
  ASSERT_NE(editor, nullptr) << "the editor is open on the cell";
  EXPECT_EQ(sheet->GetEditorRow(), kRow + 1);
  EXPECT_EQ(sheet->GridLayout().GetTitle(sheet->GetEditorColumn()), "Price");
  EXPECT_TRUE(editor->IsShown());
  EXPECT_EQ(editor->Edit().GetValue(), "") << "the price is missing";
  EXPECT_TRUE(m_messages.Texts().empty());
}

TEST_F(AdviceToCellTest, AColumnNoHeadingHasIsSaidAndTheFooterTakesOutOfRangeRows) {
  ASSERT_TRUE(Frame()->Navigate("Itemizations\\INVESTMENTS2"));
  Flush();
  CKelItemizeView* sheet = Sheet();
  ASSERT_NE(sheet, nullptr);
  const int row = sheet->GetEditorRow(), column = sheet->GetEditorColumn();
  EXPECT_FALSE(sheet->SelectColumnByName("Nonesuch", 0));
  ASSERT_EQ(m_messages.Texts().size(), 1u);
  EXPECT_EQ(m_messages.Texts()[0], "Invalid column name - 'Nonesuch'");
  EXPECT_EQ(sheet->GetEditorRow(), row) << "the editor stays where it was";
  EXPECT_EQ(sheet->GetEditorColumn(), column);
  // Any case; a row past the data is the footer's.
  ASSERT_TRUE(sheet->SelectColumnByName("units", 10000));
  Flush();
  EXPECT_EQ(sheet->GetEditorRow(), sheet->Geometry().FirstFooterRow());
  EXPECT_EQ(sheet->GridLayout().GetTitle(sheet->GetEditorColumn()), "Units");
}

}  // namespace
