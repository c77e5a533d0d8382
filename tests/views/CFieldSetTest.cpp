// The field set over the sample form F_GLOBAL and the program's document:
// the fields it builds, hit tests and moves, and the editing rules (every
// accepted change stored at once, the messages on leaving or from idle time,
// Esc, overrides), driven through a recording editor and host.
#include <gtest/gtest.h>

#include "document/CDataInfo.h"
#include "document/CDate.h"
#include "views/EditStyle.h"
#include "views/CellGeometry.h"
#include "tests/views/FormFixture.h"

namespace {

using formtest::CFakeEditor;
using formtest::CFakeFieldHost;

// Passes the document's change hints on to the field set, as the form view does.
class CHintForwarder : public IDocumentView {
 public:
  explicit CHintForwarder(CFieldSet& fields) : m_fields(fields) {}
  void OnUpdate(IDocumentView*, int hint, const HintObject& object) override {
    // The hint is tested first because std::get throws when the object does not hold a VariableId,
    // and other hints may carry something else.
    if (hint == HINT_VARIABLE_CHANGED) m_fields.OnVariableChanged(std::get<VariableId>(object));
  }
  void QueueViewVariables(CDWordStack& queue) override { m_fields.QueueViewVariables(queue); }

 private:
  // Held by reference only, so the field set must outlive the forwarder.
  CFieldSet& m_fields;
};

// The fixture gives each test its own document, host and field set. Every test therefore starts
// with no field open and no recorded messages, and index checks depend only on the record order of
// F_GLOBAL.
class FieldSetTest : public testing::Test {
 protected:
  FieldSetTest()
      : library(CPeModule::Load(KEL_PROGRAM_DIR "/QUVFRM1.DLL")),
        form(formtest::SampleForm(*library, "F_GLOBAL")),
        fields(sample.doc, host, &sample.messages) {
    // The fields are built before the forwarder joins the document's views, so no change hint or
    // queue request can reach a field set that is still being filled.
    fields.AddFields(form);
    sample.doc.AddView(&forwarder);
  }
  // The view has to leave the document here: members are destroyed in reverse order, so the
  // forwarder goes first and the document last, and the document would otherwise still know a
  // destroyed view.
  ~FieldSetTest() override { sample.doc.RemoveView(&forwarder); }

  // Returns the first field bound to the name. A missing name is a non-fatal failure, so the test
  // runs on with -1, which later calls take as no field.
  int Index(const std::string& name) const {
    for (int i = 0; i < fields.GetCount(); ++i)
      if (fields.GetField(i).dataName == name) return i;
    ADD_FAILURE() << name << " is not on the form";
    return -1;
  }
  // Opens the field through the field set and hands back the editor the host made for it. That is
  // the same object the field set reads and writes, so a test can type into it and then look at
  // its text and colours.
  CFakeEditor& Open(const std::string& name) {
    EXPECT_TRUE(fields.BeginEdit(Index(name)));
    return *host.editor;
  }
  // Reads the value back from the document, not from the editor, so a test can tell what was
  // stored from what is merely shown.
  std::string Stored(const std::string& name) {
    std::string text;
    sample.doc.FormatForEdit(sample.doc.FindData(name), "", text);
    return text;
  }
  std::int32_t Flags(const std::string& name) {
    CDataInfo info;
    sample.doc.GetDataInfo(sample.doc.FindData(name), info);
    return info.GetFlags();
  }
  // The user types the text, and the editor reports the change.
  void TypeInto(CFakeEditor& editor, const std::string& text) {
    // Type alone changes only the fake editor. The field set learns of the change through
    // OnCellChanged, which is what stores the value, so a test that wants an edit without storing
    // calls Type directly.
    editor.Type(text);
    fields.OnCellChanged();
  }

  // The order of these members matters: fields takes the document, the host and the message
  // service in its constructor, and forwarder takes fields, so each must be declared after what it
  // refers to.
  formtest::CSampleDocument sample;
  std::unique_ptr<CPeModule> library;
  CFormDef form;
  CFakeFieldHost host;
  CFieldSet fields;
  CHintForwarder forwarder{fields};
};

TEST_F(FieldSetTest, BuildsOneFieldPerRecordWithItsVariableAndList) {
  // One field per record holds for display-only records too; they are left out later, by hit tests
  // and tab order, not when the fields are built.
  ASSERT_EQ(fields.GetCount(), static_cast<int>(form.GetFields().size()));
  const CField& sex = fields.GetField(Index("CLIENT_SEX"));
  EXPECT_EQ(sex.dataItem, sample.doc.FindData("CLIENT_SEX"));
  ASSERT_NE(fields.GetChoiceTable(sex), nullptr);
  EXPECT_EQ(fields.GetChoiceTable(sex)->GetCodes(), (std::vector<std::string>{"M", "F"}));
  EXPECT_EQ(fields.GetChoiceTable(fields.GetField(Index("CLIENT_FIRST_NAME"))), nullptr);
  EXPECT_TRUE(fields.GetField(Index("CLIENT_AGE")).Has(FF_DISPLAYONLY));
  // Indexes run from 0 to GetCount() - 1, so the count itself is the first one refused.
  EXPECT_THROW(fields.GetField(fields.GetCount()), CInvalidArgException);
}

TEST_F(FieldSetTest, QueuesTheVariableOfEveryFieldInFieldOrder) {
  CDWordStack queue;
  fields.QueueViewVariables(queue);
  // GetTopIndex is the index of the top entry, hence the + 1 to get a count. The stack gives back
  // the last push first, so the loop walks the fields from the end to prove they were pushed in
  // field order.
  ASSERT_EQ(queue.GetTopIndex() + 1, fields.GetCount());
  for (int i = fields.GetCount() - 1; i >= 0; --i) EXPECT_EQ(queue.Pop(), fields.GetField(i).dataItem);
}

TEST_F(FieldSetTest, HitTestFindsSelectableFieldsOnly) {
  const CField& last = fields.GetField(Index("CLIENT_LAST_NAME"));
  EXPECT_EQ(fields.HitTest({last.rect.left + 1, last.rect.top + 1}), Index("CLIENT_LAST_NAME"));
  EXPECT_EQ(fields.HitTest({last.rect.right, last.rect.top + 1}), -1);  // right edge exclusive
  const CField& age = fields.GetField(Index("CLIENT_AGE"));
  EXPECT_EQ(fields.HitTest({age.rect.left + 1, age.rect.top + 1}), -1);  // display-only
  EXPECT_EQ(fields.HitTest({10, 10}), -1);
}

TEST_F(FieldSetTest, TabOrderSkipsDisplayOnlyFieldsAndEndsAtEitherEnd) {
  // With no field open, a forward step starts at the first field.
  EXPECT_EQ(fields.NextFieldInTabOrder(1), 0);
  Open("SPS_BIRTH_DATE");
  EXPECT_EQ(fields.NextFieldInTabOrder(1), Index("CLIENT_SEX"));  // past both ages
  // NextFieldInTabOrder only computes an index and leaves the open field alone, so this backward
  // step still starts from SPS_BIRTH_DATE. GoToField does the actual move.
  ASSERT_TRUE(fields.GoToField(fields.NextFieldInTabOrder(-1)));
  EXPECT_EQ(fields.GetCurrentIndex(), Index("CLN_BIRTH_DATE"));
  fields.GoToField(0);
  // Stepping back from field 0 finds no field. The move still succeeds in closing the editor, and
  // the host takes the focus exactly once.
  fields.GoToField(fields.NextFieldInTabOrder(-1));  // Shift+Tab on the first field
  EXPECT_EQ(fields.GetCurrentField(), nullptr);
  EXPECT_EQ(host.focusTaken, 1);
  fields.GoToField(Index("FILING_STATUS"));
  EXPECT_EQ(fields.NextFieldInTabOrder(1), -1);  // the household name is display-only
}

TEST_F(FieldSetTest, ArrowsGoToTheNearestFieldAboveOrBelow) {
  Open("CLIENT_FIRST_NAME");
  EXPECT_EQ(fields.FieldBelow(), Index("CLIENT_MI"));
  EXPECT_EQ(fields.FieldAbove(), -1);
  Open("SPOUSE_MI");
  EXPECT_EQ(fields.FieldAbove(), Index("SPOUSE_FIRST_NAME"));
  Open("SPS_BIRTH_DATE");
  EXPECT_EQ(fields.FieldBelow(), Index("SPOUSE_SEX"));  // the age between is display-only
}

TEST_F(FieldSetTest, EveryAcceptedKeystrokeIsStoredAtOnce) {
  CFakeEditor& editor = Open("CLIENT_FIRST_NAME");
  TypeInto(editor, "A");
  EXPECT_EQ(Stored("CLIENT_FIRST_NAME"), "A");
  // The fake editor is given its whole text each time, so "A" and then "An" stand for two
  // keystrokes, each stored without leaving the field.
  TypeInto(editor, "An");
  EXPECT_EQ(Stored("CLIENT_FIRST_NAME"), "An");
  EXPECT_TRUE(sample.doc.IsModified());
  EXPECT_EQ(editor.text, "An");  // the user's text stays while typing
  EXPECT_TRUE(sample.messages.Texts().empty());
}

TEST_F(FieldSetTest, AnInvalidDateIsNotStoredAndLeavingShowsTheMessage) {
  CFakeEditor& editor = Open("CLN_BIRTH_DATE");
  TypeInto(editor, "03/15/1970");
  double stored = 0;
  sample.doc.GetNumber(sample.doc.FindData("CLN_BIRTH_DATE"), stored, FALSE);
  EXPECT_EQ(stored, DayNumberFromYMD(1970, 3, 15));
  // Day 45 does not exist, so the text gives no date and the document keeps the day number of 15
  // March 1970 from the step before. Typing reports nothing, since a half-typed date is wrong most
  // of the time.
  TypeInto(editor, "03/45/1970");
  sample.doc.GetNumber(sample.doc.FindData("CLN_BIRTH_DATE"), stored, FALSE);
  EXPECT_EQ(stored, DayNumberFromYMD(1970, 3, 15));  // quietly refused, nothing shown yet
  EXPECT_TRUE(sample.messages.Texts().empty());
  // Leaving validates the open field first. A refusal returns false, shows one warning and cancels
  // the move.
  EXPECT_FALSE(fields.GoToField(fields.NextFieldInTabOrder(1)));
  EXPECT_EQ(sample.messages.Texts(), std::vector<std::string>{CFieldSet::kValueMessage});
  EXPECT_EQ(sample.messages.Messages()[0].icon, MsgIcon::Warning);
  EXPECT_EQ(fields.GetCurrentIndex(), Index("CLN_BIRTH_DATE"));  // stays open
}

TEST_F(FieldSetTest, AChoiceStoresItsCodeAndAHalfTypedTextKeepsTheValue) {
  CFakeEditor& editor = Open("CLIENT_SEX");
  ASSERT_TRUE(editor.HasList());
  TypeInto(editor, "Female");
  EXPECT_EQ(Stored("CLIENT_SEX"), "F");
  // "Ma" is no complete entry, so the stored "F" stays. Only "Male" begins with it, so leaving
  // completes the text and stores its code "M" without a message.
  TypeInto(editor, "Ma");  // on its way to "Male"
  EXPECT_EQ(Stored("CLIENT_SEX"), "F");
  ASSERT_TRUE(fields.GoToField(fields.NextFieldInTabOrder(1)));  // the list completes it on leaving
  EXPECT_EQ(Stored("CLIENT_SEX"), "M");
  EXPECT_TRUE(sample.messages.Texts().empty());
}

TEST_F(FieldSetTest, AChoiceMatchingNoEntryShowsTheListMessageAndOpensTheList) {
  CFakeEditor& editor = Open("FILING_STATUS");
  // With two entries beginning so, the text cannot be completed to one of them. Leaving fails, and
  // the list is dropped down for the user to choose.
  TypeInto(editor, "Married");  // two entries begin so
  EXPECT_FALSE(fields.GoToField(fields.NextFieldInTabOrder(-1)));
  EXPECT_EQ(sample.messages.Texts(), std::vector<std::string>{CFieldSet::kListMessage});
  EXPECT_TRUE(editor.listOpen);
  EXPECT_EQ(fields.GetCurrentIndex(), Index("FILING_STATUS"));
}

TEST_F(FieldSetTest, TheFrameIsRefusedAndTheMessageFollowsFromIdleTime) {
  CFakeEditor& editor = Open("CLN_BIRTH_DATE");
  TypeInto(editor, "someday");
  // TRUE means the text was refused. The field set only notes that a validation is pending and
  // asks the host for one deferred call; the message itself comes from OnValidateHint, which also
  // clears the pending state.
  EXPECT_TRUE(fields.OnCellValidate());
  EXPECT_TRUE(fields.IsValidationPending());
  EXPECT_EQ(host.deferred, 1);
  EXPECT_TRUE(sample.messages.Texts().empty());
  fields.OnValidateHint();
  EXPECT_EQ(sample.messages.Texts(), std::vector<std::string>{CFieldSet::kValueMessage});
  EXPECT_FALSE(fields.IsValidationPending());
  fields.OnValidateHint();  // nothing pending: no second message
  EXPECT_EQ(sample.messages.Texts().size(), 1u);
}

// A message box during which another validation request arrives.
class CReenteringMessages : public IMessageService {
 public:
  CFieldSet* fields = nullptr;
  std::vector<BOOL> inner;
  MsgResult Show(const std::string&, MsgButtons, MsgIcon, MsgResult d) override {
    // Calls back into the field set while its message is still up and records the answer. If that
    // inner call showed a message too, Show would call itself without end.
    inner.push_back(fields->Validate(TRUE, FALSE));
    return d;
  }
};

TEST_F(FieldSetTest, ASecondValidationWhileTheMessageShowsAnswersValid) {
  CReenteringMessages messages;
  CFieldSet set(sample.doc, host, &messages);
  messages.fields = &set;
  set.AddFields(form);
  // Index searches the fixture's own field set, yet the result fits this second one because both
  // were filled from the same form.
  ASSERT_TRUE(set.BeginEdit(Index("CLN_BIRTH_DATE")));
  host.editor->Type("never");
  EXPECT_FALSE(set.Validate(TRUE, FALSE));
  // Exactly one inner answer proves that the nested call showed no box of its own and reported the
  // field as valid.
  EXPECT_EQ(messages.inner, std::vector<BOOL>{TRUE});
  EXPECT_FALSE(set.Validate(FALSE, FALSE));  // the flag is clear again
}

TEST_F(FieldSetTest, EscRestoresTheOpeningValueOfAnEnteredField) {
  // Set before opening, because the value Esc goes back to is the one the field had when editing
  // began. "Bob" is already in the document by then, so Cancel has to write "Ann" back as well as
  // reset the editor.
  sample.doc.SetTextByName("CLIENT_FIRST_NAME", "Ann");
  CFakeEditor& editor = Open("CLIENT_FIRST_NAME");
  TypeInto(editor, "Bob");
  EXPECT_EQ(Stored("CLIENT_FIRST_NAME"), "Bob");
  fields.Cancel();
  EXPECT_EQ(Stored("CLIENT_FIRST_NAME"), "Ann");
  EXPECT_EQ(editor.text, "Ann");
}

TEST_F(FieldSetTest, EscAfterTypingOverACalculationRemovesTheOverride) {
  sample.doc.SetNumberByName("TODAYSDATE_DATE", DayNumberFromYMD(2026, 6, 1));
  sample.doc.SetNumberByName("CLN_BIRTH_DATE", DayNumberFromYMD(1970, 3, 15));
  // BeginEdit accepts this display-only field when called directly, although the mouse and Tab
  // pass it by. Age follows from the two dates: 2026 - 1970 = 56, as 15 March lies before 1 June.
  CFakeEditor& editor = Open("CLIENT_AGE");
  EXPECT_EQ(host.style.frameStyle, CELL_FRAME_SHADOW);
  TypeInto(editor, "40");
  EXPECT_TRUE(Flags("CLIENT_AGE") & DI_OVERRIDE);
  EXPECT_EQ(editor.colors.text, host.colors.overriddenText);  // the colours follow the new state
  // The opening value was calculated, so Cancel must drop the override and let 56 come back;
  // writing 56 as text would leave the field overridden.
  fields.Cancel();
  EXPECT_FALSE(Flags("CLIENT_AGE") & DI_OVERRIDE);
  EXPECT_EQ(editor.text, "56");
  EXPECT_FALSE(editor.modified);
}

TEST_F(FieldSetTest, AChangeByCodeRepaintsOrReloadsTheFieldsShowingIt) {
  CFakeEditor& editor = Open("CLIENT_LAST_NAME");
  // Cleared so that repaints caused by opening the editor do not count below.
  host.repainted.clear();
  sample.doc.SetTextByName("CLIENT_FIRST_NAME", "Ann");
  EXPECT_EQ(host.repainted, std::vector<std::string>{"CLIENT_FIRST_NAME"});
  editor.emptySelection = true;
  sample.doc.SetTextByName("CLIENT_LAST_NAME", "Lee");
  EXPECT_EQ(editor.text, "Lee");
  EXPECT_TRUE(editor.emptySelection);  // the caret stays at the end
  // While the user types in it, the editor keeps the user's text.
  editor.Type("Le");
  // The Type call above marked the editor as changed without storing anything, so this new value
  // reaches the document but must not replace the "Le" being typed.
  sample.doc.SetTextByName("CLIENT_LAST_NAME", "Long");
  EXPECT_EQ(editor.text, "Le");
}

TEST_F(FieldSetTest, ClosingRemembersTheLastFieldAndClosesTheEditor) {
  Open("HOME_STATE");
  EXPECT_EQ(host.style.editStyle & KES_UPPERCASE, KES_UPPERCASE);
  fields.EndEdit();
  EXPECT_EQ(host.closes, 1);
  EXPECT_EQ(fields.GetEditor(), nullptr);
  // The last edited index outlives EndEdit, while the current index falls back to -1.
  EXPECT_EQ(fields.GetLastEditedIndex(), Index("HOME_STATE"));
  EXPECT_EQ(fields.GetCurrentIndex(), -1);
  // An index past the end is answered with false here, unlike GetField, which throws.
  EXPECT_FALSE(fields.BeginEdit(fields.GetCount()));
}

TEST_F(FieldSetTest, GoesToAFieldByItsExactNameAndToTheNextOverride) {
  EXPECT_TRUE(fields.GoToFieldByName("HOME_STATE"));
  EXPECT_EQ(fields.GetCurrentIndex(), Index("HOME_STATE"));
  // The comparison respects case, so no field matches and the open editor is closed with no field
  // current. A true result therefore means the move was allowed, not that a field was found.
  EXPECT_TRUE(fields.GoToFieldByName("home_state"));
  EXPECT_EQ(fields.GetCurrentField(), nullptr);
  // Setting a value on the calculated age makes it an override, which is what the search looks
  // for; it finds the field although Tab would skip it.
  sample.doc.SetTextByName("CLIENT_AGE", "40");
  EXPECT_TRUE(fields.GoToNextOverride());
  EXPECT_EQ(fields.GetCurrentIndex(), Index("CLIENT_AGE"));
}

}  // namespace
