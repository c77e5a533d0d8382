// Reading and writing the "REPORT" resource.  Every count is checked against
// the bytes that remain before anything is allocated, so a damaged resource
// is refused with an archive exception rather than read past its end.
#include "report/CRptTemplate.h"

#include <cstring>

#include "platform/KelExceptions.h"
#include "platform/KelText.h"

namespace rpttext {

std::vector<BYTE> EncodeUnits(std::string_view cp1252) {
  const std::string utf8 = kel::Cp1252ToUtf8(cp1252);
  std::vector<BYTE> out;
  auto put = [&](unsigned unit) {
    out.push_back(static_cast<BYTE>(unit & 0xFF));
    out.push_back(static_cast<BYTE>(unit >> 8));
  };
  for (std::size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    unsigned cp = c;
    std::size_t len = 1;
    if (c >= 0xF0) cp = c & 0x07, len = 4;
    else if (c >= 0xE0) cp = c & 0x0F, len = 3;
    else if (c >= 0xC0) cp = c & 0x1F, len = 2;
    for (std::size_t k = 1; k < len && i + k < utf8.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    i += len;
    if (cp >= 0x10000) {
      cp -= 0x10000;
      put(0xD800 + (cp >> 10));
      put(0xDC00 + (cp & 0x3FF));
    } else {
      put(cp);
    }
  }
  put(0);
  return out;
}

std::string DecodeUnits(std::span<const BYTE> units) {
  std::string utf8;
  auto append = [&](unsigned cp) {
    if (cp < 0x80) {
      utf8 += static_cast<char>(cp);
    } else if (cp < 0x800) {
      utf8 += static_cast<char>(0xC0 | (cp >> 6));
      utf8 += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      utf8 += static_cast<char>(0xE0 | (cp >> 12));
      utf8 += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      utf8 += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      utf8 += static_cast<char>(0xF0 | (cp >> 18));
      utf8 += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      utf8 += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      utf8 += static_cast<char>(0x80 | (cp & 0x3F));
    }
  };
  const std::size_t n = units.size() / 2;
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned u = units[2 * i] | (static_cast<unsigned>(units[2 * i + 1]) << 8);
    if (u >= 0xD800 && u < 0xDC00 && i + 1 < n) {
      const unsigned low = units[2 * i + 2] | (static_cast<unsigned>(units[2 * i + 3]) << 8);
      if (low >= 0xDC00 && low < 0xE000) {
        append(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
        ++i;
        continue;
      }
    }
    append(u >= 0xD800 && u < 0xE000 ? '?' : u);
  }
  return kel::Utf8ToCp1252(utf8);
}

}  // namespace rpttext

namespace {

[[noreturn]] void Damaged(const char* what) {
  throw CArchiveException(CArchiveException::badSchema, std::string("Damaged report template: ") + what);
}

class Reader {
 public:
  explicit Reader(std::span<const BYTE> bytes) : m_bytes(bytes) {}

  std::int32_t Int() {
    if (m_bytes.size() - m_pos < 4) throw CArchiveException(CArchiveException::endOfFile, "Damaged report template: truncated");
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | m_bytes[m_pos + static_cast<std::size_t>(i)];
    m_pos += 4;
    return static_cast<std::int32_t>(v);
  }

  // A length in 16-bit units and that many units; the text ends at its NUL
  // (the whole block, NULs included, when keepNuls).
  std::string Text(bool keepNuls) {
    const std::int32_t n = Int();
    if (n < 0 || n > CRptTemplate::kMaxTextUnits) Damaged("bad text length");
    const std::size_t size = static_cast<std::size_t>(n) * 2;
    if (m_bytes.size() - m_pos < size) throw CArchiveException(CArchiveException::endOfFile, "Damaged report template: truncated");
    std::span<const BYTE> block = m_bytes.subspan(m_pos, size);
    m_pos += size;
    if (n == 0) return {};
    if (block[size - 2] != 0 || block[size - 1] != 0) Damaged("text without its end");
    if (!keepNuls) {
      for (std::size_t i = 0; i + 1 < size; i += 2)
        if (block[i] == 0 && block[i + 1] == 0) return rpttext::DecodeUnits(block.first(i));
    }
    return rpttext::DecodeUnits(block.first(size - 2));
  }

  bool AtEnd() const { return m_pos == m_bytes.size(); }

 private:
  std::span<const BYTE> m_bytes;
  std::size_t m_pos = 0;
};

void PutInt(std::vector<BYTE>& out, std::int32_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<BYTE>(v >> (8 * i)));
}

void PutText(std::vector<BYTE>& out, std::string_view text) {
  if (text.empty()) {
    PutInt(out, 0);
    return;
  }
  const std::vector<BYTE> units = rpttext::EncodeUnits(text);
  PutInt(out, static_cast<std::int32_t>(units.size() / 2));
  out.insert(out.end(), units.begin(), units.end());
}

}  // namespace

CRptTemplate CRptTemplate::Parse(std::span<const BYTE> bytes) {
  Reader in(bytes);
  CRptTemplate result;
  result.filter = in.Text(false);
  int current = -1;
  for (;;) {
    const std::int32_t kind = in.Int();
    if (kind == 0) break;
    const std::int32_t width = in.Int(), height = in.Int();
    std::int32_t key = -1, direction = 1;
    if (kind == kGroupHeader) key = in.Int(), direction = in.Int();
    std::string calc = in.Text(true);
    std::string text = in.Text(false);
    if (kind == kGroupHeader) {
      if (result.groups.size() >= kMaxGroups) Damaged("too many groups");
      RptGroupSpec group;
      group.keyColumn = key < 0 ? -1 : key;
      group.direction = direction > 0 ? 1 : direction < 0 ? -1 : 0;
      group.calcSpec = std::move(calc);
      group.headerWidth = width;
      group.headerHeight = height;
      group.headerTemplate = std::move(text);
      result.groups.push_back(std::move(group));
      current = static_cast<int>(result.groups.size()) - 1;
    } else if (kind == kGroupFooter) {
      if (current < 0) Damaged("footer without a group");
      RptGroupSpec& group = result.groups[static_cast<std::size_t>(current)];
      group.footerWidth = width;
      group.footerHeight = height;
      group.footerTemplate = std::move(text);
      --current;
    }
    // Records of other kinds have the footer's layout and are skipped.
  }
  if (!in.AtEnd()) Damaged("bytes after the end record");
  if (result.groups.size() < kMinGroups) Damaged("fewer than two groups");
  for (const RptGroupSpec& g : result.groups)
    if (g.headerWidth < 0 || g.headerHeight < 0 || g.footerWidth < 0 || g.footerHeight < 0) Damaged("negative size");
  return result;
}

std::vector<BYTE> CRptTemplate::Write() const {
  std::vector<BYTE> out;
  PutText(out, filter);
  for (const RptGroupSpec& g : groups) {
    PutInt(out, kGroupHeader);
    PutInt(out, g.headerWidth);
    PutInt(out, g.headerHeight);
    PutInt(out, g.keyColumn);
    PutInt(out, g.direction);
    if (g.calcSpec.empty()) {
      PutInt(out, 0);
    } else {
      // Entries each with its NUL, then the empty entry that ends the list.
      std::string spec = g.calcSpec;
      if (spec.back() != '\0') spec += '\0';
      const std::vector<BYTE> units = rpttext::EncodeUnits(spec);
      PutInt(out, static_cast<std::int32_t>(units.size() / 2));
      out.insert(out.end(), units.begin(), units.end());
    }
    PutText(out, g.headerTemplate);
  }
  for (auto g = groups.rbegin(); g != groups.rend(); ++g) {
    PutInt(out, kGroupFooter);
    PutInt(out, g->footerWidth);
    PutInt(out, g->footerHeight);
    PutInt(out, 0);
    PutText(out, g->footerTemplate);
  }
  PutInt(out, 0);
  return out;
}
