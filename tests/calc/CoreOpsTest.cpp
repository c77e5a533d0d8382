// The core opcodes of both chains against hand-computed results (missing
// operands included), the opcode-form lengths and skips, and the dispatch
// table against the system's opcode table.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

#include "calc/CCalcOps.h"
#include "calc/CNumberCalcOps.h"
#include "document/CDate.h"
#include "tests/calc/ChainDocument.h"

namespace {

const double M = MISSING_VALUE;

class CoreOpsTest : public ChainFixture {};

TEST_F(CoreOpsTest, NumberOpcodesGiveTheHandComputedResults) {
  const double july4 = DayNumberFromYMD(2026, 7, 4);
  struct Case {
    std::string code;
    double expected;
  };
  const Case cases[] = {
      {"12,3+", 15},                         // digits, separator, digit, plus
      {"7,2-", 5},                           // A - B: the order matters
      {N(M) + N(5) + "-", -5},               // missing counts as 0
      {N(M) + N(5) + "+", 5},
      {N(M) + N(M) + "+", M},
      {N(M) + N(M) + "-", M},
      {N(M) + N(5) + "*", M},
      {"6,7*", 42},
      {"8,2/", 4},
      {"8,0/", M},
      {N(8) + N(M) + "/", M},
      {"2,10^", 1024},
      {N(M) + "2^", M},
      {"7,2~A/", 3},
      {N(-7) + "2~A/", -3},
      {"7,0~A/", M},
      {"7,3~A%", 1},
      {N(-7) + "2~A%", -1},
      {N(7) + N(0.5) + "~A%", M},            // whole part of B is 0
      {N(1e300) + "2~A%", M},                // no whole part in range
      {N(M) + "2~A%", M},
      {"3," + N(-1) + "R", 3},
      {N(M) + N(-1) + "R", -1},
      {"3,2R", 2},
      {"3," + N(M) + "R", 3},
      {N(M) + N(M) + "R", M},
      {"3," + N(M) + "r", 3},
      {"3,4r", 4},
      {N(M) + N(M) + "r", M},
      {N(M) + "4<", 4},
      {"3," + N(M) + ">", 3},
      {"3,4<", 3},
      {"3,4>", 4},
      {N(M) + N(M) + "<", M},
      {N(M) + "4m", M},
      {"3,4m", 3},
      {"3,4M", 4},
      {"3," + N(M) + "M", M},
      {N(july4) + "~Wc", 2026},
      {"0~Wc", 0},                           // no valid date
      {N(1e300) + "~Wc", 0},
      {N(M) + "~Wc", M},
      {Ref(NumberVar(M)) + "@", M},          // blank although the page stores 0
      {"5i", 5},                             // 'i' has no effect
  };
  for (const Case& c : cases) EXPECT_PRED2(SameNumber, Eval(c.code), c.expected) << c.code;
}

TEST_F(CoreOpsTest, TextOpcodesGiveTheHandComputedResults) {
  struct Case {
    std::string code;
    std::string expected;
  };
  const Case cases[] = {
      {"\"ab\"", "ab"},
      {"\"a\"\"b\"+", "ab"},                 // A followed by B
      {"\"a\",\"b\"R", "b"},
      {"\"a\"\"\"R", "a"},
      {"\"a\\\"b\"", "a\"b"},                // escaped quote
      {"\"ab\\\"cd\"", "ab\"cd"},            // a backslash before the quote: on to the next
      {"\"a\\\\\"", "a\\"},                  // escaped backslash
      {"\"a\\x\"", "ax"},                    // any other character taken as it is
      {"\"abc", "abc"},                      // no closing quote: up to the end of the code
      {"\"ab\\", "ab\\"},                    // a backslash at the very end stays
      {Ref(TextVar("hello")) + "@", "hello"},
      {Ref(TextVar("")) + "@\"x\"+", "x"},
  };
  for (const Case& c : cases) EXPECT_EQ(EvalText(c.code), c.expected) << c.code;
}

TEST_F(CoreOpsTest, TextDigitsGoToTheReferenceStackUntagged) {
  std::string bytes = std::string("4096,") + Ref(0x020001) + '\0';
  std::string_view cursor = bytes;
  while (cursor.front() != '\0')
    cursor = doc.ExecStringOp(cursor, kSet, doc.GetReferenceStack(), doc.GetTextStack());
  EXPECT_EQ(doc.GetReferenceStack().Pop(), kSet | 0x020001);
  EXPECT_EQ(doc.GetReferenceStack().Pop(), 4096u);
  EXPECT_EQ(doc.GetTextStack().GetDepth(), 0);
}

TEST_F(CoreOpsTest, ReferenceOperandsMayHoldZeroAndBackquoteBytes) {
  // Input 0x60 of page 1: the operand bytes are 60 00 01 00.
  double five = 5;
  numbers.SetNumber(kSet | 0x010000 | 0x60, &five);
  EXPECT_EQ(Eval(Ref(0x010060) + "@"), 5);
}

TEST(CalcOpsForms, InstructionLengthsAndSkips) {
  struct Case {
    std::string code;
    bool text;
    std::size_t length;  // InstructionLength
    std::size_t skipped; // bytes SkipOpcode moves over (npos: the formula ends)
  };
  const std::size_t kEnds = std::string::npos;
  const Case cases[] = {
      {"+x", false, 1, 1},
      {"~Zz7", false, 3, 3},
      {"~Z", false, 0, kEnds},             // cut by the end of the code
      {std::string("~Z\0x", 4), false, 0, kEnds},  // cut by the terminating zero
      {"1234+", false, 4, 1},
      {std::string("`\0\0\1\0+", 6), false, 5, 1},
      {"`ab", false, 0, 1},
      {"\"ab\"+", true, 4, 1},
      {"\"a\\\"b\"+", true, 6, 1},
      {std::string("\"ab\0\"", 5), true, 3, 1},  // no closing quote before the zero
      {"\"ab\"", false, 1, 1},             // the number chain has no text literal
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CCalcOps::InstructionLength(c.code, c.text), c.length) << c.code;
    std::string_view cursor = c.code;
    CCalcOps::SkipOpcode(cursor);
    if (c.skipped == kEnds)
      EXPECT_TRUE(cursor.empty()) << c.code;
    else
      EXPECT_EQ(c.code.size() - cursor.size(), c.skipped) << c.code;
  }
}

TEST_F(CoreOpsTest, UnclaimedInstructionsAreSkippedWithoutAMessage) {
  EXPECT_EQ(Eval("~Zz7"), 7);    // unknown '~': three bytes
  EXPECT_EQ(Eval("#7"), 7);      // unknown byte: one
  EXPECT_EQ(EvalText("~Zz\"a\""), "a");
  EXPECT_EQ(EvalText("*\"a\""), "a");
  EXPECT_TRUE(doc.messages.Texts().empty());
}

TEST_F(CoreOpsTest, ExecuteLeavesForeignOpcodesAlone) {
  std::string bytes = "a";
  std::string_view cursor = bytes;
  doc.GetNumberStack().Push(1);
  CNumberCalcOps ops(doc, kSet, doc.GetReferenceStack(), doc.GetNumberStack());
  EXPECT_FALSE(ops.Execute(cursor));
  EXPECT_EQ(cursor.size(), 1u);
  EXPECT_EQ(doc.GetNumberStack().GetDepth(), 1);
  bytes = "~A/";
  cursor = bytes;
  doc.GetNumberStack().Push(2);
  EXPECT_TRUE(ops.Execute(cursor));
  EXPECT_TRUE(cursor.empty());
  EXPECT_EQ(doc.GetNumberStack().Pop(), 0);  // 1 / 2 truncated
}

// The opcode table of the whole system: class, one-character opcodes, then
// two-character ones (each after '~').
struct ClassOpcodes {
  CalcOpsClass klass;
  const char* single;
  const char* pairs;
};
const ClassOpcodes kSystemTable[] = {
    {CalcOpsClass::Quv, "i", ""},
    {CalcOpsClass::Number, "*+-/0123456789,<>@MR^`mr", "A% A/ B? BH BK Wc"},
    {CalcOpsClass::Financial, "EX[]{}acfpdk", "DD FO FP FZ Fz"},
    {CalcOpsClass::SocialSecurity, "VWxyz", "AC Ab Ac Ad Ae Af Dz"},
    {CalcOpsClass::EstateTax, "&ADSbeg",
     "W& W4 EA EB UC UE nE NU CF CM Md Rd Ne ZC We Wf Wg Wh Wi Wk Wm Wq Ws Wt Wu Ww "
     "CT IA IN KS KY LA NE ne NJ NY Ny OH OK SD TN WA ZA ZB"},
    {CalcOpsClass::Retirement, "I", "aC A1 A2 aN AO NO Ai Aj An Nn BI AJ AL AM nN TO AS Ta Tb Ah Am Bm Tn Tt"},
    {CalcOpsClass::Actuary, "h|", "A0 Aa Ag"},
    {CalcOpsClass::IncomeTax, "$G(BCNOUnov", "n2 o2 TC CD CE AK CK CL CO CP MS AT ST Cp cp Ts"},
    {CalcOpsClass::Select, "FHKLQlqu",
     "B( AA BA CB CC EC AD ZD AE PE AF ZF AH CH CJ CN CQ FS Wd Al Wl Ao Aq Ar As At Au Av Ov av Aw Ax Ay"},
    {CalcOpsClass::Zol, "", "AN Wa Wb Wj Ap"},
    {CalcOpsClass::Wem, "",
     "FA PA FB PB FC KC PC FD PD FE FF FG MG FH PH AI FI FJ FK FN LO BP NP QQ FR US WS DT FU FV FW FX FY Fn fn Co Fs"},
    {CalcOpsClass::String, "\"+,0123456789@R`", "S?"},
    {CalcOpsClass::WemString, "", "S1 S2 DC FL FM FQ FT Sl Sr St Su Sw"},
};

std::set<std::string> Expected(const ClassOpcodes& row) {
  std::set<std::string> out;
  for (const char* c = row.single; *c; ++c) out.insert(std::string(1, *c));
  std::istringstream pairs(row.pairs);
  for (std::string pair; pairs >> pair;) out.insert("~" + pair);
  return out;
}

TEST(CalcOpsTable, EveryOpcodeBelongsToItsClassAndNoOtherInItsChain) {
  EXPECT_TRUE(CalcOpcodeConflicts().empty()) << CalcOpcodeConflicts().front();
  for (bool textChain : {false, true}) {
    std::map<CalcOpsClass, std::set<std::string>> listed;
    for (const CalcOpcodeOwner& owner : ListCalcOpcodes(textChain)) {
      EXPECT_TRUE(listed[owner.klass].insert(owner.opcode).second) << owner.opcode << " twice";
      EXPECT_EQ(FindCalcOpsClass(owner.opcode, textChain), owner.klass) << owner.opcode;
    }
    for (const ClassOpcodes& row : kSystemTable) {
      bool rowIsText = row.klass >= CalcOpsClass::String;
      if (rowIsText != textChain) continue;
      EXPECT_EQ(listed[row.klass], Expected(row)) << CalcOpsClassName(row.klass);
      listed.erase(row.klass);
    }
    EXPECT_TRUE(listed.empty());
  }
  EXPECT_EQ(FindCalcOpsClass("~Ne", false), CalcOpsClass::EstateTax);  // case-sensitive pairs
  EXPECT_EQ(FindCalcOpsClass("~NE", false), CalcOpsClass::EstateTax);
  EXPECT_EQ(FindCalcOpsClass("~nE", false), CalcOpsClass::EstateTax);
  EXPECT_EQ(FindCalcOpsClass("~ne", false), CalcOpsClass::EstateTax);
  EXPECT_EQ(FindCalcOpsClass("~Zz", false), CalcOpsClass::None);
  EXPECT_EQ(FindCalcOpsClass("+", true), CalcOpsClass::String);
}

}  // namespace
