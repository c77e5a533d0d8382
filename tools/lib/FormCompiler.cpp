// The form compiler.  A source is read line by line into tokens (words,
// double-quoted UTF-8 texts stored as cp1252, KEY=VALUE options); each
// statement adds a table entry or a record of the current form, and a form is
// laid out when the next one starts.  Whatever the reader would refuse (a
// missing font, an unknown option, a bad number) is refused here first.
#include "tools/lib/FormCompiler.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <map>
#include <optional>

#include "platform/KelText.h"
#include "platform/MulDiv.h"
#include "platform/NumberText.h"
#include "views/CFormDef.h"

namespace keltools {
namespace {

struct FontWidths {
  const char* face;
  bool bold;
  int widths[256];
};
const FontWidths kFontWidths[] = {
#include "tools/lib/FormFontWidths.inc"
};

struct Token {
  std::string key;    // the word, or the part before '=' of an option
  std::string value;  // the option's value
  bool option = false;
  bool quoted = false;  // the word (or value) was a quoted text
};

struct Line {
  int number = 0;
  std::vector<Token> tokens;
};

[[noreturn]] void Fail(const std::string& file, int line, const std::string& what) {
  throw FormError(file + kel::FormatC(":%d: ", line) + what);
}

// Splits one line; '#' followed by a blank or the end starts a comment.
std::vector<Token> Tokenize(std::string_view text, const std::string& file, int line) {
  std::vector<Token> tokens;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ' || text[i] == '\t' || text[i] == '\r') {
      ++i;
      continue;
    }
    if (text[i] == '#' && (i + 1 == text.size() || text[i + 1] == ' ' || text[i + 1] == '\t')) break;
    Token t;
    std::string* into = &t.key;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') {
      const char c = text[i];
      if (c == '=' && !t.option && !t.quoted) {
        t.option = true;
        into = &t.value;
        ++i;
      } else if (c == '"') {
        std::string quoted;
        for (++i;; ++i) {
          if (i >= text.size()) Fail(file, line, "a quoted text has no closing quote");
          if (text[i] == '"') break;
          if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == '"' || text[i + 1] == '\\')) ++i;
          quoted += text[i];
        }
        ++i;
        *into += kel::Utf8ToCp1252(quoted);
        t.quoted = true;
      } else {
        *into += c;
        ++i;
      }
    }
    tokens.push_back(std::move(t));
  }
  return tokens;
}

std::vector<Line> ReadLines(std::string_view source, const std::string& file) {
  std::vector<Line> lines;
  int number = 0;
  while (!source.empty()) {
    ++number;
    const std::size_t end = std::min(source.find('\n'), source.size());
    Line line{number, Tokenize(source.substr(0, end), file, number)};
    if (!line.tokens.empty()) lines.push_back(std::move(line));
    source.remove_prefix(std::min(end + 1, source.size()));
  }
  return lines;
}

// One statement's tokens with typed reads that name the line on failure.
class Statement {
 public:
  Statement(const Line& line, const std::string& file) : m_line(line), m_file(file) {
    for (std::size_t i = 1; i < line.tokens.size(); ++i) {
      const Token& t = line.tokens[i];
      if (t.option) m_options[t.key] = {t.value, false};
      else if (!t.quoted && IsFlagWord(t.key)) m_flags.push_back({t.key, false});
      else m_args.push_back(t);
    }
  }
  const std::string& Keyword() const { return m_line.tokens[0].key; }
  [[noreturn]] void Fail(const std::string& what) const { keltools::Fail(m_file, m_line.number, what); }

  std::size_t ArgCount() const { return m_args.size(); }
  void ExpectArgs(std::size_t min, std::size_t max) const {
    if (m_args.size() < min || m_args.size() > max)
      Fail(kel::FormatC("%s takes %zu to %zu values, not %zu", Keyword().c_str(), min, max, m_args.size()));
  }
  std::string Word(std::size_t i) const { return m_args.at(i).key; }
  int Int(std::size_t i) const { return ParseInt(m_args.at(i).key); }

  int ParseInt(const std::string& text) const {
    int value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    int base = 10;
    bool negative = false;
    if (first != last && *first == '-') negative = true, ++first;
    if (last - first > 2 && first[0] == '0' && (first[1] == 'x' || first[1] == 'X')) base = 16, first += 2;
    auto [ptr, ec] = std::from_chars(first, last, value, base);
    if (ec != std::errc() || ptr != last || first == last) Fail("'" + text + "' is not a whole number");
    return negative ? -value : value;
  }
  // #RRGGBB as a Windows colour value (blue in the high byte), or default.
  int ParseColor(const std::string& text) const {
    if (text == "default") return kFormDefaultColor;
    if (text.size() != 7 || text[0] != '#') Fail("'" + text + "' is not a colour (#RRGGBB or default)");
    unsigned rgb = 0;
    auto [ptr, ec] = std::from_chars(text.data() + 1, text.data() + 7, rgb, 16);
    if (ec != std::errc() || ptr != text.data() + 7) Fail("'" + text + "' is not a colour (#RRGGBB or default)");
    return static_cast<int>((rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF));
  }

  std::optional<std::string> Option(const std::string& key) {
    auto it = m_options.find(key);
    if (it == m_options.end()) return std::nullopt;
    it->second.second = true;
    return it->second.first;
  }
  int IntOption(const std::string& key, int fallback) {
    auto v = Option(key);
    return v ? ParseInt(*v) : fallback;
  }
  int ColorOption(const std::string& key, int fallback) {
    auto v = Option(key);
    return v ? ParseColor(*v) : fallback;
  }
  bool Flag(const std::string& word) {
    for (auto& [name, used] : m_flags)
      if (name == word) return used = true;
    return false;
  }
  // Refuses options and flags that the statement did not take.
  void CheckAllUsed() const {
    for (const auto& [key, value] : m_options)
      if (!value.second) Fail("unknown option " + key + "= for " + Keyword());
    for (const auto& [name, used] : m_flags)
      if (!used) Fail("unknown flag " + name + " for " + Keyword());
  }

 private:
  static bool IsFlagWord(const std::string& word) {
    static const char* const kFlags[] = {"landscape", "bold",    "italic",    "underline", "readonly", "framed",
                                         "sunken",    "upper",   "display",   "multiline", "disabled"};
    return std::any_of(std::begin(kFlags), std::end(kFlags), [&](const char* f) { return word == f; });
  }

  const Line& m_line;
  const std::string& m_file;
  std::vector<Token> m_args;
  std::map<std::string, std::pair<std::string, bool>> m_options;
  std::vector<std::pair<std::string, bool>> m_flags;
};

// Field flag words and their bits.
struct FlagBit {
  const char* word;
  DWORD bit;
};
constexpr FlagBit kFieldFlags[] = {
    {"readonly", FF_READONLY}, {"framed", FF_FRAMED},       {"sunken", FF_SUNKEN | FF_FRAMED},
    {"upper", FF_UPPERCASE},   {"display", FF_DISPLAYONLY}, {"multiline", FF_MULTILINE},
    {"disabled", FF_DISABLED},
};

void PutWord(std::vector<BYTE>& out, int value) {
  const auto v = static_cast<DWORD>(value);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<BYTE>(v >> (8 * i)));
}
void PadToWord(std::vector<BYTE>& out) {
  while (out.size() % 4) out.push_back(0);
}
void PutText(std::vector<BYTE>& out, const std::string& text) {
  out.insert(out.end(), text.begin(), text.end());
  out.push_back(0);
}

// One form being compiled.
class FormBuilder {
 public:
  explicit FormBuilder(std::string name) : m_name(std::move(name)) {}
  const std::string& Name() const { return m_name; }

  void Add(Statement& s) {
    const std::string& k = s.Keyword();
    if (k == "size") Size(s);
    else if (k == "colors") Colors(s);
    else if (k == "font") Font(s);
    else if (k == "page") Simple(s, {2, FR_PAGE}), ++m_pages;
    else if (k == "text") Text(s);
    else if (k == "line") Shape(s, FR_LINE, 4);
    else if (k == "rect") Shape(s, FR_RECT, 4);
    else if (k == "roundrect") Shape(s, FR_ROUNDRECT, 6);
    else if (k == "panel") Panel(s);
    else if (k == "field") Field(s);
    else if (k == "picture") Picture(s);
    else s.Fail("unknown statement " + k);
    s.CheckAllUsed();
  }

  std::vector<BYTE> Build() const {
    std::vector<BYTE> out(CFormDef::kHeaderWords * 4, 0);
    auto header = [&](std::size_t word) {
      const auto at = static_cast<DWORD>(out.size());
      for (std::size_t i = 0; i < 4; ++i) out[word * 4 + i] = static_cast<BYTE>(at >> (8 * i));
    };
    // attribute table
    header(0);
    PutWord(out, static_cast<int>(m_attributes.size()));
    std::string pool;
    for (const FormAttributeEntry& a : m_attributes) {
      PutWord(out, static_cast<int>(a.flags));
      PutWord(out, static_cast<int>(pool.size()));
      pool += a.prompt + '\0';
    }
    out.insert(out.end(), pool.begin(), pool.end());
    PadToWord(out);
    // format table
    header(1);
    PutWord(out, static_cast<int>(m_formats.size()));
    pool.clear();
    for (const FormFormatEntry& f : m_formats) {
      PutWord(out, f.alignment);
      PutWord(out, static_cast<int>(pool.size()));
      pool += f.picture + '\0';
      PutWord(out, static_cast<int>(pool.size()));
      pool += f.choiceSpec + '\0';
    }
    out.insert(out.end(), pool.begin(), pool.end());
    PadToWord(out);
    // fonts
    header(2);
    for (const LOGFONT& f : m_fonts) {
      const auto bytes = f.ToBytes();
      out.insert(out.end(), bytes.begin(), bytes.end());
    }
    // records
    header(7);
    out.insert(out.end(), m_records.begin(), m_records.end());
    PutWord(out, 0);
    return out;
  }

  void Finish(const std::string& file, int line) {
    if (m_pages == 0) Fail(file, line, "the form " + m_name + " has no page");
    // FR_FORM goes first: the size and colours may come after other statements.
    std::vector<BYTE> form;
    for (int w : std::initializer_list<int>{11, FR_FORM, 0, m_width, m_height, m_landscape ? 1 : 0, m_colors[0], 0, m_colors[1], 0, m_colors[2]})
      PutWord(form, w);
    m_records.insert(m_records.begin(), form.begin(), form.end());
  }

 private:
  void Simple(Statement& s, std::initializer_list<int> words) {
    s.ExpectArgs(0, 0);
    for (int w : words) PutWord(m_records, w);
  }

  void Size(Statement& s) {
    s.ExpectArgs(2, 2);
    m_width = s.Int(0);
    m_height = s.Int(1);
    if (m_width <= 0 || m_height <= 0) s.Fail("the page size must be positive");
    m_landscape = s.Flag("landscape");
  }

  void Colors(Statement& s) {
    s.ExpectArgs(3, 3);
    for (std::size_t i = 0; i < 3; ++i) m_colors[i] = s.ParseColor(s.Word(i));
  }

  void Font(Statement& s) {
    s.ExpectArgs(3, 3);
    const std::string id = s.Word(0);
    if (m_fontIds.count(id)) s.Fail("the font " + id + " is declared twice");
    LOGFONT f;
    f.SetFaceName(s.Word(1));
    const int height = s.Int(2);
    if (height <= 0 || height > 3000) s.Fail("a font height must be 1 to 3000 units");
    f.lfHeight = -height;  // character height
    f.lfWeight = s.IntOption("weight", s.Flag("bold") ? 700 : 400);
    f.lfItalic = s.Flag("italic") ? 1 : 0;
    f.lfUnderline = s.Flag("underline") ? 1 : 0;
    m_fontIds[id] = static_cast<int>(m_fonts.size());
    m_fonts.push_back(f);
  }

  int FontIndex(Statement& s, const std::string& id) const {
    if (m_fonts.empty()) s.Fail("no font is declared before " + s.Keyword());
    if (id.empty()) return 0;
    auto it = m_fontIds.find(id);
    if (it == m_fontIds.end()) s.Fail("unknown font " + id);
    return it->second;
  }

  void NeedPage(Statement& s) const {
    if (m_pages == 0) s.Fail(s.Keyword() + " comes before the first page");
  }

  void Text(Statement& s) {
    NeedPage(s);
    s.ExpectArgs(4, 4);
    const int font = FontIndex(s, s.Word(2));
    const std::string text = s.Word(3);
    const int color = s.ColorOption("color", 0);
    PutWord(m_records, 11 + static_cast<int>(text.size()) + static_cast<int>((text.size() + 3) / 4));
    for (int w : std::initializer_list<int>{FR_TEXT, 0, 0, 0, 0, s.Int(0), s.Int(1), font, color, static_cast<int>(text.size())})
      PutWord(m_records, w);
    for (unsigned char c : text) PutWord(m_records, TextAdvance(m_fonts[static_cast<std::size_t>(font)], c));
    m_records.insert(m_records.end(), text.begin(), text.end());
    PadToWord(m_records);
  }

  void Shape(Statement& s, int type, std::size_t values) {
    NeedPage(s);
    s.ExpectArgs(values, values);
    PutWord(m_records, type == FR_ROUNDRECT ? 13 : 11);
    for (int w : std::initializer_list<int>{type, 0, 0, 0, 0, s.IntOption("pen", 1)}) PutWord(m_records, w);
    for (std::size_t i = 0; i < values; ++i) PutWord(m_records, s.Int(i));
  }

  void Panel(Statement& s) {
    NeedPage(s);
    s.ExpectArgs(4, 4);
    const int style = s.IntOption("style", 0);
    if (style < 0 || style > CFormDef::kMaxPanelStyle) s.Fail("a panel style is 0 to 4");
    for (int w : std::initializer_list<int>{15, FR_PANEL, 0, 0, 0, 0, 0, s.Int(0), s.Int(1), s.Int(2), s.Int(3), style,
                  s.ColorOption("face", kFormDefaultColor), s.ColorOption("light", kFormDefaultColor),
                  s.ColorOption("shadow", kFormDefaultColor)})
      PutWord(m_records, w);
  }

  void Field(Statement& s) {
    NeedPage(s);
    s.ExpectArgs(5, 5);
    const std::string name = s.Word(0);
    const int left = s.Int(1), top = s.Int(2), right = s.Int(3), bottom = s.Int(4);
    if (right <= left || bottom <= top) s.Fail("the field " + name + " has an empty rectangle");
    const int font = FontIndex(s, s.Option("font").value_or(""));
    FormFormatEntry format;
    const std::string align = s.Option("align").value_or("left");
    if (align == "left") format.alignment = FA_LEFT;
    else if (align == "right") format.alignment = FA_RIGHT;
    else if (align == "center") format.alignment = FA_CENTER;
    else s.Fail("align is left, right or center");
    format.picture = s.Option("picture").value_or("");
    format.choiceSpec = s.Option("choices").value_or("");
    FormAttributeEntry attribute;
    attribute.prompt = s.Option("prompt").value_or("");
    for (const FlagBit& f : kFieldFlags)
      if (s.Flag(f.word)) attribute.flags |= f.bit;
    const int x = s.IntOption("x", left + 10);
    const int baseline = s.IntOption("baseline", bottom - (bottom - top) / 4);
    const int words = 11 + static_cast<int>((name.size() + 4) / 4);
    for (int w : std::initializer_list<int>{words, FR_FIELD, left, top, right, bottom, x, baseline, font, static_cast<int>(m_formats.size()),
                  static_cast<int>(m_attributes.size())})
      PutWord(m_records, w);
    PutText(m_records, name);
    PadToWord(m_records);
    m_formats.push_back(std::move(format));
    m_attributes.push_back(std::move(attribute));
  }

  void Picture(Statement& s) {
    NeedPage(s);
    s.ExpectArgs(5, 5);
    const std::string text = s.Word(4);
    if (text.find(' ') == std::string::npos) s.Fail("a picture is \"LIBRARY NAME\"");
    const int words = 7 + static_cast<int>((text.size() + 4) / 4);
    for (int w : std::initializer_list<int>{words, FR_METAFILE, s.Int(0), s.Int(1), s.Int(2), s.Int(3), s.IntOption("fit", 0)})
      PutWord(m_records, w);
    PutText(m_records, text);
    PadToWord(m_records);
  }

  std::string m_name;
  int m_width = 2550;
  int m_height = 3300;
  bool m_landscape = false;
  int m_colors[3] = {kFormDefaultColor, kFormDefaultColor, kFormDefaultColor};
  int m_pages = 0;
  std::map<std::string, int> m_fontIds;
  std::vector<LOGFONT> m_fonts;
  std::vector<FormAttributeEntry> m_attributes;
  std::vector<FormFormatEntry> m_formats;
  std::vector<BYTE> m_records;  // without FR_FORM and the end word
};

}  // namespace

int TextAdvance(const LOGFONT& font, unsigned char c) {
  const std::string face = font.GetFaceName();
  const bool bold = font.lfWeight >= 600;
  const FontWidths* found = &kFontWidths[0];
  for (const FontWidths& f : kFontWidths) {
    if (kel::CompareNoCase(f.face, face) != 0) continue;
    if (f.bold == bold) {
      found = &f;
      break;
    }
    if (!f.bold) found = &f;  // the regular widths when the face has no bold
  }
  const int height = font.lfHeight < 0 ? -font.lfHeight : font.lfHeight;
  return MulDiv(found->widths[c], height, 2048);
}

std::vector<CompiledResource> CompileForms(std::string_view source, const std::string& fileName) {
  std::vector<CompiledResource> forms;
  std::optional<FormBuilder> form;
  int formLine = 0;
  auto finish = [&]() {
    if (!form) return;
    form->Finish(fileName, formLine);
    forms.push_back({"FORM_DEF", form->Name(), form->Build()});
  };
  for (const Line& line : ReadLines(source, fileName)) {
    Statement s(line, fileName);
    if (s.Keyword() == "form") {
      s.ExpectArgs(1, 1);
      s.CheckAllUsed();
      finish();
      const std::string name = s.Word(0);
      for (const CompiledResource& r : forms)
        if (kel::CompareNoCase(r.name, name) == 0) s.Fail("the form " + name + " is defined twice");
      form.emplace(name);
      formLine = line.number;
      continue;
    }
    if (!form) s.Fail(s.Keyword() + " comes before the first form");
    form->Add(s);
  }
  finish();
  if (forms.empty()) throw FormError(fileName + ": no form");
  return forms;
}

std::vector<BYTE> CompileFormDirectory(std::string_view source, const std::string& fileName) {
  std::vector<BYTE> out;
  bool inGroup = false;
  for (const Line& line : ReadLines(source, fileName)) {
    Statement s(line, fileName);
    if (s.Keyword() == "group") {
      s.ExpectArgs(1, 1);
      if (s.Word(0).empty()) s.Fail("a group needs a name");
      if (inGroup) out.push_back(0);
      PutText(out, s.Word(0));
      inGroup = true;
    } else if (s.Keyword() == "form") {
      s.ExpectArgs(2, 3);
      if (!inGroup) s.Fail("form comes before the first group");
      if (s.Word(0).empty() || s.Word(1).empty()) s.Fail("a form needs a title and a name");
      PutText(out, s.Word(0));
      PutText(out, s.Word(1));
      PutText(out, s.ArgCount() > 2 ? s.Word(2) : "");
    } else {
      s.Fail("unknown statement " + s.Keyword());
    }
    s.CheckAllUsed();
  }
  if (inGroup) out.push_back(0);
  out.push_back(0);
  return out;
}

}  // namespace keltools
