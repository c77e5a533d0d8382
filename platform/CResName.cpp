// Resource ids and names, and their UTF-16 form in a module's directory.
#include "platform/CResName.h"

#include "platform/KelExceptions.h"
#include "platform/KelText.h"
#include "platform/NumberText.h"

namespace {

std::optional<WORD> ParseHashId(std::string_view text) {
  if (text.size() < 2 || text.size() > 6 || text[0] != '#') return std::nullopt;
  unsigned value = 0;
  for (char c : text.substr(1)) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  if (value > 0xFFFF) return std::nullopt;
  return static_cast<WORD>(value);
}

void AppendUtf8(std::string& out, char32_t u) {
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else if (u < 0x10000) {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (u >> 18));
    out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
}

}  // namespace

CResName::CResName(int id) {
  if (id < 0 || id > 0xFFFF) throw CInvalidArgException("resource id out of range");
  m_id = static_cast<WORD>(id);
}

CResName::CResName(std::string_view text) {
  if (auto id = ParseHashId(text)) {
    m_id = *id;
    return;
  }
  m_isId = false;
  m_text = std::string(text);
}

CResName CResName::FromId(WORD id) { return CResName(static_cast<int>(id)); }

CResName CResName::FromText(std::string text) {
  CResName name;
  name.m_isId = false;
  name.m_text = std::move(text);
  return name;
}

bool CResName::Matches(const CResName& other) const {
  if (m_isId != other.m_isId) return false;
  if (m_isId) return m_id == other.m_id;
  return kel::EqualsNoCase(m_text, other.m_text);
}

std::string CResName::Display() const { return m_isId ? kel::FormatC("#%u", unsigned{m_id}) : m_text; }

std::u16string CResName::ToUtf16() const {
  std::u16string out;
  std::string utf8 = kel::Cp1252ToUtf8(m_text);  // cp1252 lies wholly in the basic plane
  for (std::size_t i = 0; i < utf8.size();) {
    auto b = static_cast<unsigned char>(utf8[i]);
    char32_t u;
    int extra = b < 0x80 ? 0 : b < 0xE0 ? 1 : 2;
    u = extra == 0 ? b : extra == 1 ? (b & 0x1F) : (b & 0x0F);
    for (int k = 1; k <= extra && i + static_cast<std::size_t>(k) < utf8.size(); ++k)
      u = (u << 6) | (static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]) & 0x3F);
    i += static_cast<std::size_t>(extra) + 1;
    out += static_cast<char16_t>(u);
  }
  return out;
}

std::optional<std::string> CResName::TextFromUtf16(std::u16string_view text) {
  std::string utf8;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t u = text[i];
    if (u >= 0xD800 && u < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
      u = 0x10000 + ((u - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (u >= 0xD800 && u < 0xE000) {
      return std::nullopt;  // a lone surrogate
    }
    AppendUtf8(utf8, u);
  }
  std::string cp1252 = kel::Utf8ToCp1252(utf8);
  if (kel::Cp1252ToUtf8(cp1252) != utf8) return std::nullopt;
  return cp1252;
}
