// Help > Send File to Tech Support's dialog on screen: it opens without a
// wx assertion, keeps what the settings remembered, and the reason stops at
// its limit however the text comes in (typed or pasted).
#include <gtest/gtest.h>

#include <wx/textctrl.h>

#include "import/gui/CDialogSendFile.h"
#include "tests/support/gui/AppWindowTest.h"

TEST(CDialogSendFileTest, OpensWithTheContactAndCutsTheReasonAtItsLimit) {
  CDialogSendFile dialog(nullptr, {"Ann Adviser", "555-0100", "ann@example.com", "Totals look wrong"});
  dialog.Show();
  kel::test::FlushEvents();
  auto* reason = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CDialogSendFile::IDC_REASON));
  ASSERT_NE(reason, nullptr);
  EXPECT_TRUE(reason->IsMultiLine());
  reason->SetInsertionPointEnd();
  reason->WriteText(wxString('x', 1500));  // as a paste puts it in
  kel::test::FlushEvents();
  EXPECT_EQ(reason->GetValue().length(), static_cast<size_t>(CDialogSendFile::REASON_LIMIT));
  kel::SupportContact contact = dialog.GetContact();
  EXPECT_EQ(contact.name, "Ann Adviser");
  EXPECT_EQ(contact.email, "ann@example.com");
  EXPECT_EQ(contact.reason.rfind("Totals look wrong", 0), 0u);
  dialog.Hide();
}
