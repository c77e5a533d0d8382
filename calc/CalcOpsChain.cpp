// The dispatch tables of the two chains and the hooks that run one
// instruction.  The tables are built on first use from the classes' opcode
// lists and never change afterwards.
#include "calc/CalcOpsChain.h"

#include <array>
#include <bit>
#include <cstring>
#include <memory>

#include "calc/CActuaryCalcOps.h"
#include "calc/CEstateTaxCalcOps.h"
#include "calc/CFinancialCalcOps.h"
#include "calc/CIncomeTaxCalcOps.h"
#include "calc/CNumberCalcOps.h"
#include "calc/CQuvCalcOps.h"
#include "calc/CRetirementCalcOps.h"
#include "calc/CSelectCalcOps.h"
#include "calc/CSocialSecurityCalcOps.h"
#include "calc/CStringCalcOps.h"
#include "calc/CWemCalcOps.h"
#include "calc/CWemStringCalcOps.h"
#include "calc/CZolCalcOps.h"
#include "document/CKelDoc32.h"

namespace {

struct Entry {
  CalcOpsClass klass = CalcOpsClass::None;
  WORD row = 0;
};

// One chain's table: one-byte opcodes by their byte, '~' opcodes by the word.
struct ChainTable {
  std::array<Entry, 256> single{};
  std::array<Entry, 65536> tilde{};

  Entry& At(std::string_view opcode) {
    if (opcode.size() == 3) return tilde[CCalcOps::OpcodeWord(opcode[1], opcode[2])];
    return single[static_cast<BYTE>(opcode[0])];
  }
  Entry Find(std::string_view code) const {
    if (code.front() != '~') return single[static_cast<BYTE>(code.front())];
    if (CCalcOps::InstructionLength(code, false) != 3) return {};
    return tilde[CCalcOps::OpcodeWord(code[1], code[2])];
  }
};

struct Tables {
  ChainTable number;
  ChainTable text;
  std::vector<std::string> conflicts;
  std::vector<CalcOpcodeOwner> numberList, textList;
};

template <class Ops>
void AddClass(Tables& tables, ChainTable& chain, std::vector<CalcOpcodeOwner>& list, CalcOpsClass klass) {
  for (std::size_t row = 0; row < Ops::OpcodeCount(); ++row) {
    std::string_view opcode = Ops::OpcodeName(row);
    list.push_back({std::string(opcode), klass});
    Entry& entry = chain.At(opcode);
    if (entry.klass != CalcOpsClass::None) {
      tables.conflicts.push_back(std::string(opcode));
      continue;
    }
    entry = {klass, static_cast<WORD>(row)};
  }
}

const Tables& GetTables() {
  static const std::unique_ptr<const Tables> tables = [] {
    auto t = std::make_unique<Tables>();
    using K = CalcOpsClass;
    AddClass<CQuvCalcOps>(*t, t->number, t->numberList, K::Quv);
    AddClass<CNumberCalcOps>(*t, t->number, t->numberList, K::Number);
    AddClass<CFinancialCalcOps>(*t, t->number, t->numberList, K::Financial);
    AddClass<CSocialSecurityCalcOps>(*t, t->number, t->numberList, K::SocialSecurity);
    AddClass<CEstateTaxCalcOps>(*t, t->number, t->numberList, K::EstateTax);
    AddClass<CRetirementCalcOps>(*t, t->number, t->numberList, K::Retirement);
    AddClass<CActuaryCalcOps>(*t, t->number, t->numberList, K::Actuary);
    AddClass<CIncomeTaxCalcOps>(*t, t->number, t->numberList, K::IncomeTax);
    AddClass<CSelectCalcOps>(*t, t->number, t->numberList, K::Select);
    AddClass<CZolCalcOps>(*t, t->number, t->numberList, K::Zol);
    AddClass<CWemCalcOps>(*t, t->number, t->numberList, K::Wem);
    AddClass<CStringCalcOps>(*t, t->text, t->textList, K::String);
    AddClass<CWemStringCalcOps>(*t, t->text, t->textList, K::WemString);
    return std::unique_ptr<const Tables>(std::move(t));
  }();
  return *tables;
}

template <class Ops, class Stack>
BOOL Run(WORD row, CKelDoc32& document, DWORD setTag, CDWordStack& references, Stack& values,
         std::string_view& cursor) {
  Ops ops(document, setTag, references, values);
  return ops.ExecuteRow(row, cursor);
}

// Whether an instruction of this owner passes the income-tax class on its way
// down the chain (an owner beyond it, or none).
bool PassesIncomeTax(CalcOpsClass klass) {
  return klass == CalcOpsClass::None || klass > CalcOpsClass::IncomeTax;
}

BOOL RunNumber(Entry e, CKelDoc32& d, DWORD tag, CDWordStack& r, CDoubleStack& n, std::string_view& c) {
  using K = CalcOpsClass;
  switch (e.klass) {
    case K::Number: return Run<CNumberCalcOps>(e.row, d, tag, r, n, c);
    case K::Quv: return Run<CQuvCalcOps>(e.row, d, tag, r, n, c);
    case K::Financial: return Run<CFinancialCalcOps>(e.row, d, tag, r, n, c);
    case K::SocialSecurity: return Run<CSocialSecurityCalcOps>(e.row, d, tag, r, n, c);
    case K::EstateTax: return Run<CEstateTaxCalcOps>(e.row, d, tag, r, n, c);
    case K::Retirement: return Run<CRetirementCalcOps>(e.row, d, tag, r, n, c);
    case K::Actuary: return Run<CActuaryCalcOps>(e.row, d, tag, r, n, c);
    case K::IncomeTax: return Run<CIncomeTaxCalcOps>(e.row, d, tag, r, n, c);
    case K::Select: return Run<CSelectCalcOps>(e.row, d, tag, r, n, c);
    case K::Zol: return Run<CZolCalcOps>(e.row, d, tag, r, n, c);
    case K::Wem: return Run<CWemCalcOps>(e.row, d, tag, r, n, c);
    default: return FALSE;
  }
}

// The one-byte instructions most formulas are made of, when the table gives
// them all to the core operators (it does for the product's classes): they
// are decoded before the table is consulted.  The core class comes before
// the income-tax class in the chain, so none of them reaches that class.
bool CoreOwnsTheCommonBytes(const ChainTable& table) {
  for (char c : std::string_view("0123456789,+-*/`@"))
    if (table.single[static_cast<BYTE>(c)].klass != CalcOpsClass::Number) return false;
  return true;
}

// The page-local id after a backquote, read with one load.
DWORD ReferenceIdAt(const char* bytes) {
  DWORD id = 0;
  std::memcpy(&id, bytes, sizeof id);
  if constexpr (std::endian::native == std::endian::big) id = __builtin_bswap32(id);
  return id;
}

// The code after its first n bytes (n never exceeds its size here).
std::string_view After(std::string_view code, std::size_t n) { return {code.data() + n, code.size() - n}; }

template <double (*Rule)(double, double)>
std::string_view Arithmetic(std::string_view code, CDoubleStack& numbers) {
  const double b = numbers.Pop();
  const double a = numbers.Pop();
  numbers.Push(Rule(a, b));
  return After(code, 1);
}

// The instruction through the dispatch table: out of line, so that the
// fast path before it stays a small function with a short prologue.
[[gnu::noinline]] std::string_view ExecNumberOpByTable(CKelDoc32& document, std::string_view code, DWORD setTag,
                                                       CDWordStack& references, CDoubleStack& numbers) {
  static const ChainTable& table = GetTables().number;
  Entry entry = table.Find(code);
  if (PassesIncomeTax(entry.klass)) CIncomeTaxCalcOps::OnConstructed(document);
  std::string_view cursor = code;
  if (entry.klass == CalcOpsClass::Number) {  // the core operators: most instructions of every formula
    CNumberCalcOps ops(document, setTag, references, numbers);
    if (ops.ExecuteRow(entry.row, cursor)) return cursor;
  } else if (RunNumber(entry, document, setTag, references, numbers, cursor)) {
    return cursor;
  }
  // Declined by its owner: the rest of the chain sees it before the skip.
  if (!PassesIncomeTax(entry.klass) && entry.klass < CalcOpsClass::IncomeTax)
    CIncomeTaxCalcOps::OnConstructed(document);
  cursor = code;
  CCalcOps::SkipOpcode(cursor);
  return cursor;
}

}  // namespace

std::string_view ExecNumberOpChain(CKelDoc32& document, std::string_view code, DWORD setTag, CDWordStack& references,
                                   CDoubleStack& numbers) {
  if (code.empty()) return code;
  static const bool fast = CoreOwnsTheCommonBytes(GetTables().number);
  if (!fast) return ExecNumberOpByTable(document, code, setTag, references, numbers);
  switch (code.front()) {
    case '0': case '1': case '2': case '3': case '4': case '5': case '6': case '7': case '8': case '9': {
      double value = 0;
      std::size_t n = 0;
      for (; n < code.size() && CCalcOps::IsDigit(code[n]); ++n) value = value * 10 + (code[n] - '0');
      numbers.Push(value);
      return After(code, n);
    }
    case ',': return After(code, 1);
    case '+': return Arithmetic<CNumberCalcOps::Add>(code, numbers);
    case '-': return Arithmetic<CNumberCalcOps::Subtract>(code, numbers);
    case '*': return Arithmetic<CNumberCalcOps::Multiply>(code, numbers);
    case '/': return Arithmetic<CNumberCalcOps::Divide>(code, numbers);
    case '`':
      // Cut short by the end of the code: the core class ends the formula.
      if (code.size() < 5) break;
      references.Push(ReferenceIdAt(code.data() + 1) | setTag);
      return After(code, 5);
    case '@': numbers.Push(document.ReadNumberOrMissing(references.Pop())); return After(code, 1);
    default: break;
  }
  return ExecNumberOpByTable(document, code, setTag, references, numbers);
}

std::string_view ExecStringOpChain(CKelDoc32& document, std::string_view code, DWORD setTag, CDWordStack& references,
                                   CStringStack& texts) {
  if (code.empty()) return code;
  static const ChainTable& table = GetTables().text;
  Entry entry = table.Find(code);
  std::string_view cursor = code;
  BOOL done = FALSE;
  if (entry.klass == CalcOpsClass::String)
    done = Run<CStringCalcOps>(entry.row, document, setTag, references, texts, cursor);
  else if (entry.klass == CalcOpsClass::WemString)
    done = Run<CWemStringCalcOps>(entry.row, document, setTag, references, texts, cursor);
  if (done) return cursor;
  cursor = code;
  CCalcOps::SkipOpcode(cursor);
  return cursor;
}

CalcOpsClass FindCalcOpsClass(std::string_view opcode, bool textChain) {
  if (opcode.empty()) return CalcOpsClass::None;
  const Tables& t = GetTables();
  return (textChain ? t.text : t.number).Find(opcode).klass;
}

std::string_view CalcOpsClassName(CalcOpsClass klass) {
  static constexpr std::string_view kNames[] = {
      "none",          "CQuvCalcOps",  "CNumberCalcOps",  "CFinancialCalcOps", "CSocialSecurityCalcOps",
      "CEstateTaxCalcOps", "CRetirementCalcOps", "CActuaryCalcOps", "CIncomeTaxCalcOps", "CSelectCalcOps",
      "CZolCalcOps",   "CWemCalcOps",  "CStringCalcOps",  "CWemStringCalcOps",
  };
  return kNames[static_cast<std::size_t>(klass)];
}

const std::vector<std::string>& CalcOpcodeConflicts() { return GetTables().conflicts; }

std::vector<CalcOpcodeOwner> ListCalcOpcodes(bool textChain) {
  return textChain ? GetTables().textList : GetTables().numberList;
}
