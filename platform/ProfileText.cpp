// Lenient reading of the settings profile: valid UTF-8 and well-formed lines.
#include "platform/ProfileText.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/KelText.h"

namespace kel {
namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length of the well-formed UTF-8 sequence at text[at] (the Unicode table of
// well-formed byte sequences: no overlong form, no surrogate, nothing above
// U+10FFFF), or 0 when none starts there.
std::size_t SequenceAt(std::string_view text, std::size_t at) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // overlong below U+0800
    if (lead == 0xED) high = 0x9F;  // surrogates U+D800-DFFF
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // overlong below U+10000
    if (lead == 0xF4) high = 0x8F;  // above U+10FFFF
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  if (byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if (!IsContinuation(byte(i))) return 0;
  return length;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

// Where the first unescaped `wanted` stands in raw (a backslash escapes the
// character after it), or npos.
std::size_t FindUnescaped(std::string_view raw, char wanted) {
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == '\\') {
      ++i;
      continue;
    }
    if (raw[i] == wanted) return i;
  }
  return std::string_view::npos;
}

// The name raw spells with wxFileConfig's escapes taken out.  Only names the
// program could have written are taken: printable ASCII, no '/' (a path of
// groups is not ours), no blank at either end, not empty; else nullopt.
std::optional<std::string> NameOf(std::string_view raw) {
  std::string name;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    char c = raw[i];
    if (c == '\\') {
      if (++i == raw.size()) return std::nullopt;
      c = raw[i];
    }
    if (c < 0x20 || c > 0x7E || c == '/') return std::nullopt;
    name += c;
  }
  if (name.empty() || name.front() == ' ' || name.back() == ' ') return std::nullopt;
  return name;
}

// The name as wxFileConfig writes it: letters, digits and @_-!.*%() as they
// are, every other character behind a backslash.
std::string Spelled(std::string_view name) {
  std::string spelled;
  for (char c : name) {
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                 std::string_view("@_-!.*%()").find(c) != std::string_view::npos;
    if (!plain) spelled += '\\';
    spelled += c;
  }
  return spelled;
}

// The group a header line names, or nullopt when the line is no header the
// parser takes whole ("[" name "]" and nothing after).
std::optional<std::string> GroupOf(std::string_view line) {
  if (line.size() < 2 || line.front() != '[' || line.back() != ']') return std::nullopt;
  std::string_view inner = line.substr(1, line.size() - 2);
  if (FindUnescaped(inner, ']') != std::string_view::npos) return std::nullopt;
  // "[a\]" escapes the closing bracket: the header never ends.
  std::size_t slashes = 0;
  while (slashes < inner.size() && inner[inner.size() - 1 - slashes] == '\\') ++slashes;
  if (slashes % 2 == 1) return std::nullopt;
  return NameOf(Trim(inner));
}

struct Entry {
  std::string name;   // as read, escapes taken out; empty for a comment
  std::string value;  // the raw text after '=' (the parser unquotes it), or the comment line
};

std::optional<Entry> EntryOf(std::string_view line) {
  std::size_t equals = FindUnescaped(line, '=');
  if (equals == std::string_view::npos) return std::nullopt;
  std::optional<std::string> name = NameOf(Trim(line.substr(0, equals)));
  if (!name) return std::nullopt;
  return Entry{*name, std::string(Trim(line.substr(equals + 1)))};
}

struct Group {
  std::string name;  // empty for the entries before the first header
  std::vector<Entry> entries;
};

}  // namespace

std::string ValidUtf8(std::string_view text) {
  std::string valid;
  valid.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t length = SequenceAt(text, at);
    if (length == 0) {
      valid += Cp1252ToUtf8(text.substr(at, 1));
      ++at;
      continue;
    }
    valid.append(text.substr(at, length));
    at += length;
  }
  return valid;
}

std::string WellFormedProfile(std::string_view text) {
  constexpr std::size_t kNoGroup = static_cast<std::size_t>(-1);
  std::vector<Group> groups(1);
  std::size_t current = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = Trim(text.substr(start, end - start));
    start = end + 1;
    if (line.empty() || line.find('\0') != std::string_view::npos) continue;
    if (line.front() == '#' || line.front() == ';') {
      if (current != kNoGroup) groups[current].entries.push_back({"", std::string(line)});
      continue;
    }
    if (line.front() == '[') {
      // The keys under a header that cannot be read belong to no group we
      // know: dropped, never filed under the group before it.
      std::optional<std::string> name = GroupOf(line);
      current = kNoGroup;
      if (!name) continue;
      auto same = [&](const Group& g) { return !g.name.empty() && EqualsNoCase(g.name, *name, CaseFold::Ascii); };
      auto found = std::find_if(groups.begin(), groups.end(), same);
      current = static_cast<std::size_t>(found - groups.begin());
      if (found == groups.end()) groups.push_back({*name, {}});
      continue;
    }
    std::optional<Entry> entry = EntryOf(line);
    if (!entry || current == kNoGroup) continue;
    std::vector<Entry>& entries = groups[current].entries;
    auto same = [&](const Entry& e) { return !e.name.empty() && EqualsNoCase(e.name, entry->name, CaseFold::Ascii); };
    if (std::find_if(entries.begin(), entries.end(), same) != entries.end()) continue;
    entries.push_back(std::move(*entry));
  }
  std::string kept;
  for (const Group& group : groups) {
    if (!group.name.empty()) kept.append("[").append(Spelled(group.name)).append("]\n");
    for (const Entry& entry : group.entries) {
      if (!entry.name.empty()) kept.append(Spelled(entry.name)).append("=");
      kept.append(entry.value).append("\n");
    }
  }
  return kept;
}

}  // namespace kel
