// Reading, ticking and inserting text-library entries.
#include "views/CTextLibrary.h"

#include <optional>

#include "platform/KelText.h"
#include "platform/RegularFile.h"

namespace {

// Bytes of the library read at most: a text file of prepared paragraphs.
constexpr std::size_t kFileLimit = 8 << 20;

// Text made up only of characters from what gives an empty string.
std::string Trim(std::string_view text, std::string_view what = " \t") {
  std::size_t start = text.find_first_not_of(what);
  if (start == std::string_view::npos) return {};
  std::size_t end = text.find_last_not_of(what);
  return std::string(text.substr(start, end - start + 1));
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  // The search resumes behind the inserted text, so a replacement that contains the pattern is not
  // matched again. An empty pattern must not be passed: it matches everywhere and the loop would
  // not end.
  for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) {
    text.replace(at, from.size(), to);
  }
}

}  // namespace

CTextLibrary CTextLibrary::Parse(std::string_view text) {
  CTextLibrary library;
  // Index of the entry that collects text lines, -1 while none is open. An index stays valid when
  // push_back moves the entries; a pointer would not.
  int current = -1;
  std::size_t at = 0;
  while (at < text.size()) {
    std::string_view line = kel::TakeLine(text, at);
    if (kel::StartsWithNoCase(line, "..section ")) {
      library.m_sections.push_back({Trim(line.substr(10)), false});
      // Closes the open entry, so lines between a section heading and its first title are dropped.
      current = -1;
    } else if (kel::StartsWithNoCase(line, "..title ")) {
      if (library.m_sections.empty()) library.m_sections.push_back({"General", false});
      library.m_entries.push_back({Trim(line.substr(8)), "", static_cast<int>(library.m_sections.size()) - 1});
      current = static_cast<int>(library.m_entries.size()) - 1;
    } else if (current >= 0) {
      std::string piece = Trim(line);
      // A blank line is a paragraph break. Other lines are joined by a space: "one", "two", blank,
      // "three" become "one two \r\n\r\nthree ". A piece that ends in a line break gets no space,
      // so the next line starts at the margin.
      if (piece.empty()) piece = "\r\n\r\n";
      ReplaceAll(piece, "\\newline", "\r\n");
      if (piece.empty() || piece.back() != '\n') piece += ' ';
      library.m_entries[static_cast<std::size_t>(current)].text += piece;
    }
  }
  // Takes off the joining space after the last line and the breaks that blank lines left at either
  // end.
  for (Entry& entry : library.m_entries) entry.text = Trim(entry.text, " \t\r\n");
  return library;
}

CTextLibrary CTextLibrary::Load(const std::string& path) {
  std::optional<std::string> text = kel::ReadRegularFileRange(path, 0, kFileLimit);
  return text ? Parse(*text) : CTextLibrary{};
}

void CTextLibrary::ToggleSection(int section) {
  if (section < 0 || static_cast<std::size_t>(section) >= m_sections.size()) return;
  bool ticked = !m_sections[static_cast<std::size_t>(section)].ticked;
  m_sections[static_cast<std::size_t>(section)].ticked = ticked;
  for (Entry& entry : m_entries) {
    if (entry.section == section) entry.ticked = ticked;
  }
}

void CTextLibrary::ToggleEntry(int entry) {
  if (entry < 0 || static_cast<std::size_t>(entry) >= m_entries.size()) return;
  Entry& clicked = m_entries[static_cast<std::size_t>(entry)];
  clicked.ticked = !clicked.ticked;
  // Worked out after the flip, over the whole section: unticking one of two ticked entries leaves
  // the section ticked, unticking the second clears it.
  bool any = false;
  for (const Entry& other : m_entries) any = any || (other.section == clicked.section && other.ticked);
  m_sections[static_cast<std::size_t>(clicked.section)].ticked = any;
}

std::string CTextLibrary::Result() const {
  std::string result;
  for (const Entry& entry : m_entries) {
    if (!entry.ticked) continue;
    // Tests the text so far, not the entry count, so ticked entries without text at the front
    // bring no leading blank line.
    if (!result.empty()) result += "\r\n\r\n";
    result += Trim(entry.text, " \t\r\n");
  }
  if (!result.empty()) result += "\r\n";
  return result;
}

std::string CTextLibrary::InsertInto(const std::string& recommendations, const std::string& result) {
  if (result.empty()) return recommendations;
  std::string text = recommendations;
  if (!text.empty()) {
    // For "abc \r\n" end is 2 and the erase starts at 3. Text of blanks alone gives npos and is
    // emptied, yet the marker line still follows, as the emptiness test came before.
    std::size_t end = text.find_last_not_of(" \t\r\n");
    text.erase(end == std::string::npos ? 0 : end + 1);
    text += "\r\n\r\nINSERTED TEXT\r\n";
  }
  return text + result;
}
