// The dictionary compiler: parses the source into pages and variables, gives
// every variable its page-local id (page << 16 | index, in declaration
// order), compiles the formulas against those ids and lays the names out in
// hash buckets.  Nothing is written that the dictionary view would refuse or
// that the evaluator would read differently from what the source says.
#include "tools/lib/DictionaryCompiler.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <optional>

#include "platform/KelText.h"
#include "platform/NumberText.h"

namespace keltools {
namespace {

// --- the opcodes each chain knows -------------------------------------------
// One row per operator class, in the order the document offers an
// instruction to them.  Digits, ',', the backquote and (text chain) the double
// quote are literals and are compiled from their own source forms.
struct OpcodeRow {
  const char* owner;
  const char* oneChar;  // one-character opcodes
  const char* twoChar;  // two-character opcodes after '~', blank-separated
};

constexpr OpcodeRow numberOpcodes[] = {
    {"CQuvCalcOps", "i", ""},
    {"CNumberCalcOps", "*+-/<>@MR^mr", "A% A/ B? BH BK Wc"},
    {"CFinancialCalcOps", "EX[]{}acfpdk", "DD FO FP FZ Fz"},
    {"CSocialSecurityCalcOps", "VWxyz", "AC Ab Ac Ad Ae Af Dz"},
    {"CEstateTaxCalcOps", "&ADSbeg",
     "W& W4 EA EB UC UE nE NU CF CM Md Rd Ne ZC We Wf Wg Wh Wi Wk Wm Wq Ws Wt Wu Ww "
     "CT IA IN KS KY LA NE ne NJ NY Ny OH OK SD TN WA ZA ZB"},
    {"CRetirementCalcOps", "I", "aC A1 A2 aN AO NO Ai Aj An Nn BI AJ AL AM nN TO AS Ta Tb Ah Am Bm Tn Tt"},
    {"CActuaryCalcOps", "h|", "A0 Aa Ag"},
    {"CIncomeTaxCalcOps", "$G(BCNOUnov", "n2 o2 TC CD CE AK CK CL CO CP MS AT ST Cp cp Ts"},
    {"CSelectCalcOps", "FHKLQlqu",
     "B( AA BA CB CC EC AD ZD AE PE AF ZF AH CH CJ CN CQ FS Wd Al Wl Ao Aq Ar As At Au Av Ov av Aw Ax Ay"},
    {"CZolCalcOps", "", "AN Wa Wb Wj Ap"},
    {"CWemCalcOps", "",
     "FA PA FB PB FC KC PC FD PD FE FF FG MG FH PH AI FI FJ FK FN LO BP NP QQ FR US WS DT FU FV FW FX FY Fn fn Co Fs"},
};

constexpr OpcodeRow textOpcodes[] = {
    {"CStringCalcOps", "+@R", "S?"},
    {"CWemStringCalcOps", "", "S1 S2 DC FL FM FQ FT Sl Sr St Su Sw"},
};

bool KnownOpcode(std::string_view op, bool textChain) {
  auto rows = textChain ? std::span<const OpcodeRow>(textOpcodes) : std::span<const OpcodeRow>(numberOpcodes);
  for (const OpcodeRow& row : rows) {
    if (op.size() == 1 && std::string_view(row.oneChar).find(op[0]) != std::string_view::npos) return true;
    if (op.size() == 3) {
      std::string_view list = row.twoChar;
      for (std::size_t at = 0; at + 2 <= list.size(); at += 3)
        if (list.substr(at, 2) == op.substr(1)) return true;
    }
  }
  return false;
}

// --- the parsed source -----------------------------------------------------------

constexpr BYTE referenceByte = 0x60;
constexpr int maxVariablesPerPage = 65536;
constexpr int largestPrimeHash = 65521;  // hash values are 16 bits: more buckets stay empty

struct Variable {
  std::string name;
  int count = 1;                      // 1 = plain, more = array
  int line = 0;
  std::vector<std::string> formulas;  // one per element (calculated and external pages)
  DWORD firstId = 0;
};

struct Page {
  int number = 0;
  int kind = 0;
  int line = 0;
  std::vector<Variable> variables;
  int variableCount = 0;
};

struct LogicalLine {
  int number;
  std::string text;
};

struct KindName {
  const char* word;
  int kind;
};
constexpr KindName kindNames[] = {
    {"alias", CDataDictionary::kindExternal},       {"number", CDataDictionary::kindNumber},
    {"text", CDataDictionary::kindString},          {"plain", CDataDictionary::kindPlain},
    {"calcnumber", CDataDictionary::kindCalcNumber}, {"calctext", CDataDictionary::kindCalcString},
};

bool IsNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9'); }
bool IsDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}
std::string Trim(std::string_view s) {
  std::size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string_view::npos) return {};
  std::size_t e = s.find_last_not_of(" \t\r");
  return std::string(s.substr(b, e - b + 1));
}

// Positions of a byte outside double-quoted texts (a backslash inside a text
// takes the next byte with it).
template <typename Visit>
void ScanOutsideQuotes(std::string_view s, Visit visit) {
  bool quoted = false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (quoted) {
      if (s[i] == '\\') ++i;
      else if (s[i] == '"') quoted = false;
      continue;
    }
    if (s[i] == '"') quoted = true;
    else if (!visit(i)) return;
  }
}

std::vector<std::string> SplitOutsideQuotes(std::string_view s, char separator) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  ScanOutsideQuotes(s, [&](std::size_t i) {
    if (s[i] == separator) {
      parts.push_back(std::string(s.substr(from, i - from)));
      from = i + 1;
    }
    return true;
  });
  parts.push_back(std::string(s.substr(from)));
  return parts;
}

// "NAME" or "NAME[n]": the name and the bracketed number (nothing when none).
struct NameForm {
  std::string name;
  std::optional<long> index;
};

std::optional<NameForm> ParseNameForm(std::string_view s) {
  std::size_t end = 0;
  if (s.empty() || !IsNameStart(s[0])) return std::nullopt;
  while (end < s.size() && IsNameChar(s[end])) ++end;
  NameForm form{std::string(s.substr(0, end)), std::nullopt};
  if (end == s.size()) return form;
  if (s[end] != '[' || s.back() != ']') return std::nullopt;
  std::string_view digits = s.substr(end + 1, s.size() - end - 2);
  if (!IsDigits(digits) || digits.size() > 6) return std::nullopt;
  form.index = std::stol(std::string(digits));
  return form;
}

class Compiler {
 public:
  Compiler(std::string_view source, const std::string& fileName) : m_fileName(fileName) { Parse(source); }

  std::vector<CompiledResource> Build();

 private:
  [[noreturn]] void Fail(int line, const std::string& what) const {
    throw DictionaryError(m_fileName + kel::FormatC(":%d: ", line) + what);
  }

  void Parse(std::string_view source);
  void ParseLine(const LogicalLine& line);
  void ParseVariable(const LogicalLine& line);
  std::vector<BYTE> CompileFormula(const Variable& variable, int element, int kind) const;
  void AppendReference(std::vector<BYTE>& code, std::string_view token, const std::string& where, int line) const;
  std::vector<BYTE> TextLiteral(std::string_view token, const std::string& where, int line) const;
  int HashSize() const;

  std::string m_fileName;
  std::optional<int> m_hashSize;
  std::vector<Page> m_pages;
  std::map<std::string, const Variable*> m_names;
};

void Compiler::Parse(std::string_view source) {
  if (source.find('\0') != std::string_view::npos) throw DictionaryError(m_fileName + ": the source holds a zero byte");
  std::vector<LogicalLine> lines;
  std::string pending;
  int pendingLine = 0;
  int number = 0;
  std::size_t at = 0;
  while (at <= source.size()) {
    std::size_t end = source.find('\n', at);
    if (end == std::string_view::npos) end = source.size();
    std::string text(source.substr(at, end - at));
    std::replace(text.begin(), text.end(), '\t', ' ');
    at = end + 1;
    ++number;
    std::size_t comment = std::string::npos;
    ScanOutsideQuotes(text, [&](std::size_t i) {
      if (text[i] != '#') return true;
      comment = i;
      return false;
    });
    if (comment != std::string::npos) text.erase(comment);
    text = Trim(text);
    if (pending.empty()) pendingLine = number;
    bool continued = !text.empty() && text.back() == '\\';
    if (continued) text.pop_back();
    pending += (pending.empty() ? "" : " ") + text;
    if (continued) continue;
    if (!Trim(pending).empty()) lines.push_back({pendingLine, Trim(pending)});
    pending.clear();
  }
  if (!pending.empty()) lines.push_back({pendingLine, Trim(pending)});
  for (const LogicalLine& line : lines) ParseLine(line);
  if (m_pages.empty()) throw DictionaryError(m_fileName + ": the source declares no page");

  // Ids in declaration order, and the name table the formulas refer to.
  for (Page& page : m_pages) {
    int index = 0;
    for (Variable& variable : page.variables) {
      if (index + variable.count > maxVariablesPerPage)
        Fail(variable.line, kel::FormatC("page %d holds more than 65536 variables", page.number));
      variable.firstId = static_cast<DWORD>(page.number) << 16 | static_cast<DWORD>(index);
      index += variable.count;
      if (!m_names.emplace(variable.name, &variable).second) Fail(variable.line, "name " + variable.name + " is declared twice");
    }
    page.variableCount = index;
  }
}

void Compiler::ParseLine(const LogicalLine& line) {
  std::vector<std::string> words;
  for (const std::string& word : SplitOutsideQuotes(line.text, ' '))
    if (!Trim(word).empty()) words.push_back(Trim(word));
  if (words[0] == "hash") {
    if (words.size() != 2 || !IsDigits(words[1]) || words[1].size() > 5 || std::stoi(words[1]) < 1 ||
        std::stoi(words[1]) > 65536)
      Fail(line.number, "write 'hash N' with N from 1 to 65536");
    m_hashSize = std::stoi(words[1]);
    return;
  }
  if (words[0] == "page") {
    if (words.size() != 3 || !IsDigits(words[1]) || words[1].size() > 3 || std::stoi(words[1]) < 1 ||
        std::stoi(words[1]) > 255)
      Fail(line.number, "write 'page N KIND' with N from 1 to 255");
    int pageNumber = std::stoi(words[1]);
    const KindName* kind = std::find_if(std::begin(kindNames), std::end(kindNames),
                                        [&](const KindName& k) { return words[2] == k.word; });
    if (kind == std::end(kindNames))
      Fail(line.number, "unknown page kind '" + words[2] + "' (alias, number, text, plain, calcnumber, calctext)");
    for (const Page& page : m_pages)
      if (page.number == pageNumber) Fail(line.number, kel::FormatC("page %d is declared twice", pageNumber));
    m_pages.push_back(Page{pageNumber, kind->kind, line.number, {}, 0});
    return;
  }
  ParseVariable(line);
}

void Compiler::ParseVariable(const LogicalLine& line) {
  if (m_pages.empty()) Fail(line.number, "a variable before the first 'page' line");
  Page& page = m_pages.back();
  std::size_t equals = std::string::npos;
  ScanOutsideQuotes(line.text, [&](std::size_t i) {
    if (line.text[i] != '=') return true;
    equals = i;
    return false;
  });
  std::string declared = Trim(std::string_view(line.text).substr(0, equals));
  std::optional<NameForm> form = ParseNameForm(declared);
  if (!form) Fail(line.number, "'" + declared + "' is no variable name (NAME or NAME[n])");
  Variable variable{form->name, 1, line.number, {}, 0};
  if (form->index) {
    if (*form->index < 1 || *form->index > maxVariablesPerPage)
      Fail(line.number, "array " + form->name + " needs from 1 to 65536 elements");
    variable.count = static_cast<int>(*form->index);
  }
  bool needsDefinition = CDataDictionary::HasCalcDef(page.kind);
  if (needsDefinition != (equals != std::string::npos))
    Fail(line.number, needsDefinition ? "variable " + form->name + " of a calculated or alias page needs '= ...'"
                                      : "variable " + form->name + " of a stored page takes no '= ...'");
  if (needsDefinition) {
    for (const std::string& part : SplitOutsideQuotes(std::string_view(line.text).substr(equals + 1), ';'))
      variable.formulas.push_back(Trim(part));
    if (static_cast<int>(variable.formulas.size()) != variable.count)
      Fail(line.number, kel::FormatC("%s has %d elements but %d definitions (separate them with ';')",
                                     form->name.c_str(), variable.count, static_cast<int>(variable.formulas.size())));
  }
  page.variables.push_back(std::move(variable));
}

// --- formulas ------------------------------------------------------------------

void Compiler::AppendReference(std::vector<BYTE>& code, std::string_view token, const std::string& where,
                               int line) const {
  std::optional<NameForm> form = ParseNameForm(token);
  if (!form) Fail(line, where + ": '" + std::string(token) + "' is no variable name");
  auto found = m_names.find(form->name);
  if (found == m_names.end()) Fail(line, where + ": unknown name " + form->name);
  const Variable& target = *found->second;
  if (target.count > 1 && !form->index)
    Fail(line, where + ": " + form->name + kel::FormatC(" is an array: write %s[k]", form->name.c_str()));
  if (target.count == 1 && form->index) Fail(line, where + ": " + form->name + " is not an array");
  long element = form->index.value_or(0);
  if (element >= target.count)
    Fail(line, where + kel::FormatC(": %s has %d elements", form->name.c_str(), target.count));
  DWORD id = target.firstId + static_cast<DWORD>(element);
  code.push_back(referenceByte);
  for (int shift = 0; shift < 32; shift += 8) code.push_back(static_cast<BYTE>(id >> shift));
}

// The source's escapes (\n \r \t \v \a \" \\; a backslash before anything
// else stands for itself), then the code's: '"' and '\' take a backslash.
std::vector<BYTE> Compiler::TextLiteral(std::string_view token, const std::string& where, int line) const {
  std::string text;
  std::size_t i = 1;
  for (; i < token.size() && token[i] != '"'; ++i) {
    if (token[i] != '\\' || i + 1 == token.size()) {
      text += token[i];
      continue;
    }
    char next = token[++i];
    switch (next) {
      case 'n': text += '\n'; break;
      case 'r': text += '\r'; break;
      case 't': text += '\t'; break;
      case 'v': text += '\v'; break;
      case 'a': text += '\a'; break;
      case '"': text += '"'; break;
      case '\\': text += '\\'; break;
      default: text += '\\', text += next;
    }
  }
  if (i + 1 != token.size()) Fail(line, where + ": text literal " + std::string(token) + " is not closed by its own quote");
  std::string bytes = kel::Utf8ToCp1252(text);
  if (bytes.find('`') != std::string::npos)
    Fail(line, where + ": a text literal cannot hold a backquote (it would read as a reference)");
  std::vector<BYTE> code{'"'};
  for (char c : bytes) {
    if (c == '"' || c == '\\') code.push_back('\\');
    code.push_back(static_cast<BYTE>(c));
  }
  code.push_back('"');
  return code;
}

std::vector<BYTE> Compiler::CompileFormula(const Variable& variable, int element, int kind) const {
  std::string where = "formula " + variable.name + (variable.count > 1 ? kel::FormatC("[%d]", element) : "");
  const std::string& formula = variable.formulas[static_cast<std::size_t>(element)];
  int line = variable.line;
  if (kind == CDataDictionary::kindExternal) {
    std::optional<NameForm> form = ParseNameForm(formula);
    if (!form) Fail(line, "alias " + variable.name + ": '" + formula + "' is no target name (NAME or NAME[k])");
    std::vector<BYTE> name(formula.begin(), formula.end());
    name.push_back(0);
    return name;
  }
  bool textChain = kind == CDataDictionary::kindCalcString;
  std::vector<BYTE> code;
  bool afterDigits = false;
  std::vector<std::string> tokens;
  for (const std::string& token : SplitOutsideQuotes(formula, ' '))
    if (!Trim(token).empty()) tokens.push_back(Trim(token));
  if (tokens.empty()) Fail(line, where + ": empty formula");
  for (const std::string& token : tokens) {
    bool digits = IsDigits(token);
    if (digits && afterDigits)
      Fail(line, where + ": literal " + token + " directly follows another literal (put ',' between them)");
    afterDigits = digits;
    if (digits) {
      code.insert(code.end(), token.begin(), token.end());
    } else if (token[0] == '"') {
      if (!textChain) Fail(line, where + ": a number formula takes no text literal " + token);
      std::vector<BYTE> literal = TextLiteral(token, where, line);
      code.insert(code.end(), literal.begin(), literal.end());
    } else if (token[0] == '`' || (token[0] == '@' && token.size() > 1)) {
      AppendReference(code, std::string_view(token).substr(1), where, line);
      if (token[0] == '@') code.push_back('@');
    } else if (token[0] == '~') {
      if (token.size() != 3)
        Fail(line, where + ": '" + token + "' is no '~' instruction (a '~' and two characters)");
      if (token.find('`') != std::string::npos) Fail(line, where + ": '" + token + "' holds a backquote");
      if (!KnownOpcode(token, textChain)) Fail(line, where + ": unknown opcode " + token);
      code.insert(code.end(), token.begin(), token.end());
    } else if (token == ",") {
      code.push_back(',');
    } else if (token.size() == 1 && KnownOpcode(token, textChain)) {
      code.push_back(static_cast<BYTE>(token[0]));
    } else {
      Fail(line, where + ": unknown opcode or literal '" + token + "'");
    }
  }
  code.push_back(0);
  return code;
}

// --- layout ----------------------------------------------------------------------

void PutInt(std::vector<BYTE>& out, std::int64_t value) {
  auto v = static_cast<DWORD>(value);
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<BYTE>(v >> shift));
}

void SetInt(std::vector<BYTE>& out, std::size_t at, std::int64_t value) {
  auto v = static_cast<DWORD>(value);
  for (int k = 0; k < 4; ++k) out[at + static_cast<std::size_t>(k)] = static_cast<BYTE>(v >> (8 * k));
}

bool IsPrime(int n) {
  if (n < 2) return false;
  for (int d = 2; d * d <= n; ++d)
    if (n % d == 0) return false;
  return true;
}

// About two names per bucket, a prime so that the 16-bit hash spreads evenly.
int Compiler::HashSize() const {
  if (m_hashSize) return *m_hashSize;
  int wanted = std::max(1, (static_cast<int>(m_names.size()) + 1) / 2);
  if (wanted >= largestPrimeHash) return largestPrimeHash;
  while (!IsPrime(wanted) && wanted > 1) ++wanted;
  return wanted;
}

// One name block: header, entries, names (padded to 4 bytes), ids.
std::vector<BYTE> NameBlock(const std::vector<const Variable*>& entries) {
  std::vector<BYTE> names;
  std::vector<BYTE> ids;
  std::vector<BYTE> block;
  PutInt(block, static_cast<std::int64_t>(entries.size()));
  PutInt(block, 0);
  PutInt(block, 0);
  int first = 0;
  for (const Variable* v : entries) {
    PutInt(block, static_cast<std::int64_t>(names.size()));
    PutInt(block, first);
    PutInt(block, v->count);
    names.insert(names.end(), v->name.begin(), v->name.end());
    names.push_back(0);
    for (int e = 0; e < v->count; ++e) PutInt(ids, v->firstId + static_cast<DWORD>(e));
    first += v->count;
  }
  while (names.size() % 4 != 0) names.push_back(0);
  SetInt(block, 4, static_cast<std::int64_t>(block.size()));
  SetInt(block, 8, static_cast<std::int64_t>(block.size() + names.size()));
  block.insert(block.end(), names.begin(), names.end());
  block.insert(block.end(), ids.begin(), ids.end());
  return block;
}

std::vector<CompiledResource> Compiler::Build() {
  int hashSize = HashSize();
  std::vector<std::vector<const Variable*>> buckets(static_cast<std::size_t>(hashSize));
  for (const Page& page : m_pages)
    for (const Variable& v : page.variables)
      buckets[CDataDictionary::HashName(v.name) % static_cast<unsigned>(hashSize)].push_back(&v);

  // Blocks in bucket order, a new "SYMB_PAGE" once an offset would not fit
  // in the locator's 16 bits.
  std::vector<std::vector<BYTE>> symbPages(1);
  std::vector<DWORD> locators(static_cast<std::size_t>(hashSize), 0);
  std::vector<DWORD> groups;
  for (std::size_t b = 0; b < buckets.size(); ++b) {
    if (buckets[b].empty()) continue;
    if (symbPages.back().size() > 0xFFFF) symbPages.emplace_back();
    if (symbPages.size() > 0xFFFF) throw DictionaryError(m_fileName + ": too many names for 65535 name pages");
    DWORD locator = static_cast<DWORD>(symbPages.size()) << 16 | static_cast<DWORD>(symbPages.back().size());
    std::vector<BYTE> block = NameBlock(buckets[b]);
    symbPages.back().insert(symbPages.back().end(), block.begin(), block.end());
    locators[b] = locator;
    groups.push_back(locator);
  }
  if (groups.empty()) symbPages.clear();

  std::vector<CompiledResource> out;
  CompiledResource index{"SYMB_INDEX", "1", {}};
  PutInt(index.bytes, hashSize);
  PutInt(index.bytes, 0);
  PutInt(index.bytes, static_cast<std::int64_t>(symbPages.size()));
  for (DWORD locator : locators) PutInt(index.bytes, locator);
  out.push_back(std::move(index));

  CompiledResource group{"GROUP_INDEX", "1", {}};
  PutInt(group.bytes, static_cast<std::int64_t>(groups.size()));
  for (DWORD locator : groups) PutInt(group.bytes, locator);
  out.push_back(std::move(group));

  for (std::size_t p = 0; p < symbPages.size(); ++p)
    out.push_back(CompiledResource{"SYMB_PAGE", kel::FormatC("%d", static_cast<int>(p + 1)), std::move(symbPages[p])});

  CompiledResource contents{"CONTENTS", "DATA", {}};
  for (const Page& page : m_pages) {
    PutInt(contents.bytes, page.number);
    PutInt(contents.bytes, page.kind);
    PutInt(contents.bytes, page.variableCount);
  }
  for (int k = 0; k < 3; ++k) PutInt(contents.bytes, 0);
  out.push_back(std::move(contents));

  for (const Page& page : m_pages) {
    if (!CDataDictionary::HasCalcDef(page.kind)) continue;
    std::vector<BYTE> offsets;
    std::vector<BYTE> strings;
    std::size_t tableSize = 4 * static_cast<std::size_t>(page.variableCount);
    for (const Variable& v : page.variables)
      for (int e = 0; e < v.count; ++e) {
        PutInt(offsets, static_cast<std::int64_t>(tableSize + strings.size()));
        std::vector<BYTE> code = CompileFormula(v, e, page.kind);
        strings.insert(strings.end(), code.begin(), code.end());
      }
    offsets.insert(offsets.end(), strings.begin(), strings.end());
    out.push_back(CompiledResource{"CALC_DEF", kel::FormatC("%d", page.number), std::move(offsets)});
  }
  return out;
}

}  // namespace

std::vector<CompiledResource> CompileDictionary(std::string_view source, const std::string& fileName) {
  return Compiler(source, fileName).Build();
}

std::string ResourceFileName(const CompiledResource& resource) { return resource.type + "_" + resource.name + ".bin"; }

std::string DictionaryManifest(const std::vector<CompiledResource>& resources, int language, const std::string& title) {
  std::string text = "# " + title + "\n# TYPE NAME LANG FILE\n";
  for (const CompiledResource& r : resources)
    text += r.type + " " + r.name + kel::FormatC(" %d ", language) + ResourceFileName(r) + "\n";
  return text;
}

std::vector<CompiledResource> ReadManifest(const std::string& manifestPath) {
  std::ifstream manifest(manifestPath);
  if (!manifest) throw DictionaryError("cannot read " + manifestPath);
  std::filesystem::path folder = std::filesystem::path(manifestPath).parent_path();
  std::vector<CompiledResource> resources;
  std::string line;
  for (int number = 1; std::getline(manifest, line); ++number) {
    if (Trim(line).empty() || Trim(line)[0] == '#') continue;
    std::istringstream words(line);
    std::string type, name, language, file, extra;
    if (!(words >> type >> name >> language >> file) || (words >> extra))
      throw DictionaryError(manifestPath + kel::FormatC(":%d: ", number) + "expected TYPE NAME LANG FILE");
    std::ifstream in(folder / file, std::ios::binary);
    if (!in) throw DictionaryError(manifestPath + kel::FormatC(":%d: ", number) + "cannot read " + file);
    std::vector<BYTE> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    resources.push_back(CompiledResource{type, name, std::move(bytes)});
  }
  return resources;
}

CDictionaryResources AsDictionaryResources(const std::vector<CompiledResource>& resources) {
  CDictionaryResources res;
  for (const CompiledResource& r : resources) {
    std::span<const BYTE> bytes(r.bytes);
    if (r.type == "SYMB_INDEX") res.symbIndex = bytes;
    else if (r.type == "GROUP_INDEX") res.groupIndex = bytes;
    else if (r.type == "SYMB_PAGE") res.symbPages.push_back(bytes);
    else if (r.type == "CONTENTS") res.contents = bytes;
    else if (r.type == "CALC_DEF") res.calcDefs[std::stoi(r.name)] = bytes;
  }
  return res;
}

}  // namespace keltools
