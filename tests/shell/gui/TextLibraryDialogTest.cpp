// The Text Library dialog over the sample's library: every entry's title is
// drawn whole inside the tree, none cut off at its right edge.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/treectrl.h>

#include "shell/CDialogTextLibrary.h"
#include "views/CTextLibrary.h"
#include "tests/support/TestPaths.h"
#include "tests/support/gui/AppWindowTest.h"

namespace {

TEST(TextLibraryDialogTest, EveryEntryTitleShowsWhole) {
  CTextLibrary library = CTextLibrary::Load(kel::test::ProgramPath("Reports/TextLibrary.txt"));
  ASSERT_FALSE(library.Entries().empty());
  CDialogTextLibrary dialog(nullptr, library);
  dialog.Show();
  kel::test::SettleDrawing(200);
  wxTreeCtrl* tree = dialog.GetTree();
  const int visible = tree->GetClientSize().x;
  int checked = 0;
  wxTreeItemIdValue sections;
  for (wxTreeItemId section = tree->GetFirstChild(tree->GetRootItem(), sections); section.IsOk();
       section = tree->GetNextChild(tree->GetRootItem(), sections)) {
    wxTreeItemIdValue entries;
    for (wxTreeItemId entry = tree->GetFirstChild(section, entries); entry.IsOk(); entry = tree->GetNextChild(section, entries)) {
      wxRect text;
      if (!tree->GetBoundingRect(entry, text, true)) continue;
      EXPECT_LE(text.GetRight(), visible) << tree->GetItemText(entry) << " is cut off";
      ++checked;
    }
  }
  EXPECT_GT(checked, 0);
  dialog.Hide();
}

}  // namespace
