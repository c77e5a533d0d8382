// Writing the placeable header, the metafile header and one record per
// drawing statement; each pen, brush and font statement creates its object,
// selects it and deletes the one it replaces, so at most four objects live.
#include "tools/lib/PictureCompiler.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <optional>

namespace keltools {
namespace {

class CWords {
 public:
  void U16(int v) { m_words.push_back(static_cast<std::uint16_t>(v)); }
  void U32(std::uint32_t v) {
    U16(static_cast<int>(v & 0xFFFF));
    U16(static_cast<int>(v >> 16));
  }
  void Bytes(const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
      const int lo = static_cast<unsigned char>(bytes[i]);
      const int hi = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : 0;
      U16(lo | (hi << 8));
    }
  }
  std::vector<std::uint16_t>& Words() { return m_words; }

 private:
  std::vector<std::uint16_t> m_words;
};

struct Token {
  std::string text;
  bool quoted = false;
};

class CCompiler {
 public:
  explicit CCompiler(std::string fileName) : m_file(std::move(fileName)) {}

  std::vector<BYTE> Compile(std::string_view source) {
    int number = 0;
    while (!source.empty()) {
      ++number;
      const std::size_t end = source.find('\n');
      m_line = number;
      Statement(Tokenize(source.substr(0, end)));
      source = end == std::string_view::npos ? std::string_view() : source.substr(end + 1);
    }
    if (!m_box) Fail("no picture statement");
    Record(0x0000, {});  // META_EOF
    return Assemble();
  }

 private:
  [[noreturn]] void Fail(const std::string& problem) const {
    throw PictureError(m_file + ":" + std::to_string(m_line) + ": " + problem);
  }

  std::vector<Token> Tokenize(std::string_view text) const {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < text.size()) {
      const char c = text[i];
      if (c == ' ' || c == '\t' || c == '\r') {
        ++i;
      } else if (c == '#') {
        break;
      } else if (c == '"') {
        const std::size_t close = text.find('"', i + 1);
        if (close == std::string_view::npos) Fail("unclosed quote");
        tokens.push_back({std::string(text.substr(i + 1, close - i - 1)), true});
        i = close + 1;
      } else {
        std::size_t end = i;
        while (end < text.size() && text[end] != ' ' && text[end] != '\t' && text[end] != '\r') ++end;
        tokens.push_back({std::string(text.substr(i, end - i)), false});
        i = end;
      }
    }
    return tokens;
  }

  int Int(const std::vector<Token>& t, std::size_t i) const {
    if (i >= t.size() || t[i].quoted) Fail("a number is missing");
    int value = 0;
    const char* first = t[i].text.data();
    const char* last = first + t[i].text.size();
    auto [end, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || end != last || value < -32768 || value > 32767) Fail("bad number " + t[i].text);
    return value;
  }

  std::uint32_t Color(const std::vector<Token>& t, std::size_t i) const {
    if (i >= t.size() || t[i].text.size() != 6) Fail("a colour RRGGBB is missing");
    std::uint32_t rgb = 0;
    auto [end, ec] = std::from_chars(t[i].text.data(), t[i].text.data() + 6, rgb, 16);
    if (ec != std::errc() || end != t[i].text.data() + 6) Fail("bad colour " + t[i].text);
    // COLORREF: red in the low byte.
    return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
  }

  void Count(const std::vector<Token>& t, std::size_t n) const {
    if (t.size() != n) Fail(t[0].text + " takes " + std::to_string(n - 1) + " values");
  }

  void Statement(const std::vector<Token>& t) {
    if (t.empty()) return;
    const std::string& word = t[0].text;
    if (word == "picture") {
      Count(t, 4);
      if (m_box) Fail("a second picture statement");
      m_box = {Int(t, 1), Int(t, 2), Int(t, 3)};
      if ((*m_box)[0] <= 0 || (*m_box)[1] <= 0 || (*m_box)[2] <= 0) Fail("the box and the units must be positive");
      Record(0x020B, {0, 0});                        // SETWINDOWORG y, x
      Record(0x020C, {(*m_box)[1], (*m_box)[0]});    // SETWINDOWEXT y, x
      Record(0x0102, {1});                           // SETBKMODE transparent
      Record(0x012E, {24});                          // SETTEXTALIGN baseline
      return;
    }
    if (!m_box) Fail("the picture statement comes first");
    if (word == "pen") {
      if (t.size() < 2) Fail("pen needs a style");
      const std::string& style = t[1].text;
      int penStyle = style == "solid" ? 0 : style == "dot" ? 2 : style == "none" ? 5 : -1;
      if (penStyle < 0) Fail("unknown pen style " + style);
      Count(t, 4);
      const std::uint32_t color = Color(t, 3);
      Object(kPen, 0x02FA, {penStyle, Int(t, 2), 0, static_cast<int>(color & 0xFFFF), static_cast<int>(color >> 16)});
    } else if (word == "brush") {
      if (t.size() == 2 && t[1].text == "hollow") {
        Object(kBrush, 0x02FC, {1, 0, 0, 0});
      } else {
        Count(t, 3);
        if (t[1].text != "solid") Fail("unknown brush style " + t[1].text);
        const std::uint32_t color = Color(t, 2);
        Object(kBrush, 0x02FC, {0, static_cast<int>(color & 0xFFFF), static_cast<int>(color >> 16), 0});
      }
    } else if (word == "font") {
      if (t.size() < 3 || !t[1].quoted) Fail("font needs a quoted face and a height");
      bool bold = false, italic = false;
      for (std::size_t i = 3; i < t.size(); ++i) {
        if (t[i].text == "bold") bold = true;
        else if (t[i].text == "italic") italic = true;
        else Fail("unknown font option " + t[i].text);
      }
      if (t[1].text.empty() || t[1].text.size() > 31) Fail("a face name of 1 to 31 characters");
      std::vector<int> words = {-Int(t, 2), 0, 0, 0, bold ? 700 : 400, (italic ? 1 : 0), 0, 0, 0};
      std::string face = t[1].text;
      face.resize(32, '\0');
      for (std::size_t i = 0; i < face.size(); i += 2)
        words.push_back(static_cast<unsigned char>(face[i]) | (static_cast<unsigned char>(face[i + 1]) << 8));
      // Byte 17 of the logical font: variable pitch, swiss family.
      words[8] = 0x2200 | 0;
      Object(kFont, 0x02FB, words);
    } else if (word == "textcolor") {
      Count(t, 2);
      const std::uint32_t color = Color(t, 1);
      Record(0x0209, {static_cast<int>(color & 0xFFFF), static_cast<int>(color >> 16)});
    } else if (word == "line") {
      Count(t, 5);
      Record(0x0214, {Int(t, 2), Int(t, 1)});  // MOVETO y, x
      Record(0x0213, {Int(t, 4), Int(t, 3)});  // LINETO y, x
    } else if (word == "rect" || word == "ellipse") {
      Count(t, 5);
      Record(word == "rect" ? 0x041B : 0x0418, {Int(t, 4), Int(t, 3), Int(t, 2), Int(t, 1)});
    } else if (word == "roundrect") {
      Count(t, 7);
      Record(0x061C, {Int(t, 6), Int(t, 5), Int(t, 4), Int(t, 3), Int(t, 2), Int(t, 1)});
    } else if (word == "polygon" || word == "polyline") {
      if (t.size() < 5 || t.size() % 2 == 0) Fail(word + " needs pairs of at least two points");
      std::vector<int> words = {static_cast<int>((t.size() - 1) / 2)};
      for (std::size_t i = 1; i < t.size(); ++i) words.push_back(Int(t, i));
      Record(word == "polygon" ? 0x0324 : 0x0325, words);
    } else if (word == "text") {
      if (t.size() < 4 || t.size() > 5 || !t[3].quoted) Fail("text needs X, Y and a quoted text");
      int align = 24;
      if (t.size() == 5) {
        if (t[4].text == "center") align = 24 | 6;
        else if (t[4].text == "right") align = 24 | 2;
        else Fail("unknown text option " + t[4].text);
      }
      if (align != m_textAlign) {
        Record(0x012E, {align});
        m_textAlign = align;
      }
      CWords words;
      words.U16(static_cast<int>(t[3].text.size()));
      words.Bytes(t[3].text);
      words.U16(Int(t, 2));
      words.U16(Int(t, 1));
      RecordWords(0x0521, words.Words());
    } else {
      Fail("unknown statement " + word);
    }
  }

  enum Kind { kPen, kBrush, kFont, kKinds };

  // Creates the object in the lowest free slot, selects it and deletes the
  // object of its kind it replaces.
  void Object(Kind kind, std::uint16_t function, const std::vector<int>& words) {
    std::size_t slot = 0;
    while (slot < m_slots.size() && m_slots[slot]) ++slot;
    if (slot == m_slots.size()) m_slots.push_back(false);
    m_slots[slot] = true;
    m_objects = std::max(m_objects, m_slots.size());
    Record(function, words);
    Record(0x012D, {static_cast<int>(slot)});
    if (m_current[kind] >= 0) {
      Record(0x01F0, {m_current[kind]});
      m_slots[static_cast<std::size_t>(m_current[kind])] = false;
    }
    m_current[kind] = static_cast<int>(slot);
  }

  void Record(std::uint16_t function, const std::vector<int>& words) {
    std::vector<std::uint16_t> w;
    for (int v : words) w.push_back(static_cast<std::uint16_t>(v));
    RecordWords(function, w);
  }

  void RecordWords(std::uint16_t function, const std::vector<std::uint16_t>& words) {
    const std::uint32_t size = static_cast<std::uint32_t>(3 + words.size());
    m_records.push_back(static_cast<std::uint16_t>(size & 0xFFFF));
    m_records.push_back(static_cast<std::uint16_t>(size >> 16));
    m_records.push_back(function);
    m_records.insert(m_records.end(), words.begin(), words.end());
    m_maxRecord = std::max(m_maxRecord, size);
  }

  std::vector<BYTE> Assemble() const {
    CWords out;
    // Placeable header: key, handle, box, units per inch, reserved, checksum.
    std::vector<std::uint16_t> header = {0xCDD7, 0x9AC6, 0, 0, 0, static_cast<std::uint16_t>((*m_box)[0]),
                                         static_cast<std::uint16_t>((*m_box)[1]), static_cast<std::uint16_t>((*m_box)[2]),
                                         0, 0};
    std::uint16_t checksum = 0;
    for (std::uint16_t w : header) checksum ^= w;
    for (std::uint16_t w : header) out.U16(w);
    out.U16(checksum);
    // Metafile header: type 1 (memory), 9 words, version 3.0, size in words,
    // objects, largest record, no parameters.
    const std::uint32_t total = static_cast<std::uint32_t>(9 + m_records.size());
    out.U16(1);
    out.U16(9);
    out.U16(0x0300);
    out.U32(total);
    out.U16(static_cast<int>(m_objects));
    out.U32(m_maxRecord);
    out.U16(0);
    for (std::uint16_t w : m_records) out.U16(w);
    std::vector<BYTE> bytes;
    for (std::uint16_t w : out.Words()) {
      bytes.push_back(static_cast<BYTE>(w & 0xFF));
      bytes.push_back(static_cast<BYTE>(w >> 8));
    }
    return bytes;
  }

  std::string m_file;
  int m_line = 0;
  std::optional<std::array<int, 3>> m_box;
  std::vector<std::uint16_t> m_records;
  std::vector<bool> m_slots;
  std::size_t m_objects = 0;
  std::uint32_t m_maxRecord = 3;
  int m_current[kKinds] = {-1, -1, -1};
  int m_textAlign = 24;
};

}  // namespace

std::vector<BYTE> CompilePicture(std::string_view source, const std::string& fileName) {
  return CCompiler(fileName).Compile(source);
}

}  // namespace keltools
