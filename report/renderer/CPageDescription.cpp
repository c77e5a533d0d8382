// Page-description lines: the first word (any case) names the line's type,
// the text after its one blank is the line's argument. Numbers are read in
// the "C" locale and must be finite and on the paper.
#include "report/renderer/CPageDescription.h"

#include <cctype>
#include <cmath>

#include "platform/KelText.h"
#include "platform/NumberText.h"

namespace {

std::string LineText(int line, const std::string& what) {
  return line > 0 ? "line " + std::to_string(line) + ": " + what : what;
}

// Reads `count` numbers separated by commas (blanks allowed around them);
// `text` is left after the last one. FALSE when fewer are there.
bool ReadNumbers(std::string_view& text, double* out, int count) {
  for (int i = 0; i < count; ++i) {
    std::size_t start = 0;
    while (start < text.size() && (text[start] == ' ' || text[start] == '\t')) ++start;
    if (i > 0) {
      if (start >= text.size() || text[start] != ',') return false;
      ++start;
    }
    const std::string piece(text.substr(start, 64));
    const char* end = nullptr;
    out[i] = kel::StrToDouble(piece.c_str(), &end);
    if (end == piece.c_str()) return false;
    text.remove_prefix(start + static_cast<std::size_t>(end - piece.c_str()));
  }
  return true;
}

void CheckOnPaper(int line, double x, double y) {
  if (!std::isfinite(x) || !std::isfinite(y) || x < 0 || y < 0 || x > CPageDescription::kPaperWidth ||
      y > CPageDescription::kPaperHeight)
    throw CPageDescriptionError(line, "position outside the page (it is 8.5 x 11 inches)");
}

// Words after the numbers, upper-cased.
std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  std::size_t pos = 0;
  while (pos < text.size()) {
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t' || text[pos] == ',')) ++pos;
    std::size_t end = pos;
    while (end < text.size() && text[end] != ' ' && text[end] != '\t' && text[end] != ',') ++end;
    if (end > pos) words.push_back(kel::UpperCp1252(text.substr(pos, end - pos)));
    pos = end;
  }
  return words;
}

void ReadBox(PdLine& l, std::string_view rest, bool isLine) {
  double v[4];
  if (!ReadNumbers(rest, v, 4)) throw CPageDescriptionError(l.lineNumber, std::string(isLine ? "LINE" : "BOX") + " needs four numbers: x1, y1, x2, y2 in inches");
  CheckOnPaper(l.lineNumber, v[0], v[1]);
  CheckOnPaper(l.lineNumber, v[2], v[3]);
  l.x1 = v[0]; l.y1 = v[1]; l.x2 = v[2]; l.y2 = v[3];
  if (isLine) return;
  if (l.x2 <= l.x1 || l.y2 <= l.y1) throw CPageDescriptionError(l.lineNumber, "BOX has its right or bottom edge before its left or top edge");
  for (const std::string& word : Words(rest)) {
    if (word == "FRAME") l.frame = true;
    else if (word == "SHADE") l.shade = true;
  }
}

void ReadText(PdLine& l, std::string_view rest) {
  double v[2];
  if (!ReadNumbers(rest, v, 2)) throw CPageDescriptionError(l.lineNumber, "TEXT needs a position x, y in inches before its text");
  CheckOnPaper(l.lineNumber, v[0], v[1]);
  l.x1 = v[0];
  l.y1 = v[1];
  if (!rest.empty() && rest.front() == ',') rest.remove_prefix(1);
  if (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  l.text = std::string(rest);
}

// "\width%d\left heading" or "\width%d\right heading".
void ReadColumn(PdLine& l, std::string_view rest) {
  if (!kel::StartsWithNoCase(rest, "\\width")) throw CPageDescriptionError(l.lineNumber, "COLUMN must begin with \\width and a number");
  rest.remove_prefix(6);
  std::size_t digits = 0;
  long long width = 0;
  while (digits < rest.size() && std::isdigit(static_cast<unsigned char>(rest[digits]))) {
    width = width * 10 + (rest[digits] - '0');
    if (width > CPageDescription::kMaxColumnWidth) throw CPageDescriptionError(l.lineNumber, "COLUMN is wider than the paper");
    ++digits;
  }
  if (digits == 0) throw CPageDescriptionError(l.lineNumber, "COLUMN must begin with \\width and a number");
  rest.remove_prefix(digits);
  l.width = static_cast<int>(width);
  if (kel::StartsWithNoCase(rest, "\\right")) {
    l.right = true;
    rest.remove_prefix(6);
  } else if (kel::StartsWithNoCase(rest, "\\left")) {
    rest.remove_prefix(5);
  } else {
    throw CPageDescriptionError(l.lineNumber, "COLUMN needs \\left or \\right after its width");
  }
  if (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  l.text = std::string(rest);
}

void ReadRow(PdLine& l, std::string_view rest) {
  std::size_t pos = 0;
  for (;;) {
    const std::size_t tab = rest.find('\t', pos);
    l.cells.emplace_back(rest.substr(pos, tab == std::string_view::npos ? std::string_view::npos : tab - pos));
    if (l.cells.size() > CPageDescription::kMaxCells) throw CPageDescriptionError(l.lineNumber, "ROW has more than 256 cells");
    if (tab == std::string_view::npos) break;
    pos = tab + 1;
  }
}

void ReadUserText(PdLine& l, std::string_view rest) {
  if (!kel::StartsWithNoCase(rest, "\\z")) throw CPageDescriptionError(l.lineNumber, "USERTEXT must begin with \\z and a height in points");
  rest.remove_prefix(2);
  std::size_t digits = 0;
  long long height = 0;
  while (digits < rest.size() && std::isdigit(static_cast<unsigned char>(rest[digits]))) {
    height = height * 10 + (rest[digits] - '0');
    if (height > CPageDescription::kMaxBandHeight) throw CPageDescriptionError(l.lineNumber, "USERTEXT is taller than the page");
    ++digits;
  }
  if (digits == 0) throw CPageDescriptionError(l.lineNumber, "USERTEXT must begin with \\z and a height in points");
  rest.remove_prefix(digits);
  if (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  l.height = static_cast<int>(height);
  l.text = std::string(rest);
}

void ReadFooter(PdLine& l, std::string_view rest, std::vector<std::string>& warnings) {
  double v[2];
  std::string_view numbers = rest;
  l.numberPosition = 2;
  l.datePosition = 1;
  if (ReadNumbers(numbers, v, 2)) {
    for (int i = 0; i < 2; ++i) {
      int& position = i == 0 ? l.numberPosition : l.datePosition;
      if (v[i] >= 0 && v[i] <= 3 && v[i] == std::floor(v[i])) {
        position = static_cast<int>(v[i]);
      } else {
        position = 0;
        warnings.push_back(LineText(l.lineNumber, "FOOTER place outside 0-3 is shown nowhere"));
      }
    }
  } else {
    warnings.push_back(LineText(l.lineNumber, "FOOTER without its two numbers: page number centred, date on the left"));
  }
  l.number = rest.find("NUMBER") != std::string_view::npos;
  l.date = rest.find("DTG") != std::string_view::npos;
}

struct LineType {
  const char* word;
  PdLine::Type type;
};

constexpr LineType kLineTypes[] = {
    {"PAGE", PdLine::Type::Page},         {"BOX", PdLine::Type::Box},     {"BOXTEXT", PdLine::Type::BoxText},
    {"TABLE", PdLine::Type::Table},       {"COLUMN", PdLine::Type::Column}, {"ROW", PdLine::Type::Row},
    {"USERTEXT", PdLine::Type::UserText}, {"TEXT", PdLine::Type::Text},   {"LINE", PdLine::Type::Line},
    {"FOOTER", PdLine::Type::Footer},
};

}  // namespace

CPageDescriptionError::CPageDescriptionError(int line, const std::string& what)
    : std::runtime_error(LineText(line, what)), m_line(line) {}

CPageDescription ReadPageDescription(std::string_view bytes) {
  if (bytes.size() > CPageDescription::kMaxFileSize) throw CPageDescriptionError(0, "the file is larger than 64 MiB");
  CPageDescription result;
  std::size_t pos = 0;
  int lineNumber = 0;
  while (pos < bytes.size()) {
    ++lineNumber;
    std::string_view line = kel::TakeLine(bytes, pos);
    if (line.size() > CPageDescription::kMaxLineLength) throw CPageDescriptionError(lineNumber, "line longer than 64 KiB");
    if (line.find('\0') != std::string_view::npos) throw CPageDescriptionError(lineNumber, "a zero byte: this is not a page-description file");
    if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
    const std::size_t wordEnd = std::min(line.find(' '), line.size());
    const std::string_view word = line.substr(0, wordEnd);
    std::string_view rest = wordEnd < line.size() ? line.substr(wordEnd + 1) : std::string_view();
    const LineType* type = nullptr;
    for (const LineType& t : kLineTypes) {
      if (kel::CompareNoCase(word, t.word) == 0) type = &t;
    }
    if (type == nullptr) {
      result.warnings.push_back(LineText(lineNumber, "unknown line type \"" + std::string(word.substr(0, 40)) + "\" skipped"));
      continue;
    }
    PdLine l;
    l.type = type->type;
    l.lineNumber = lineNumber;
    switch (l.type) {
      case PdLine::Type::Box: ReadBox(l, rest, false); break;
      case PdLine::Type::Line: ReadBox(l, rest, true); break;
      case PdLine::Type::Text: ReadText(l, rest); break;
      case PdLine::Type::Column: ReadColumn(l, rest); break;
      case PdLine::Type::Row: ReadRow(l, rest); break;
      case PdLine::Type::UserText: ReadUserText(l, rest); break;
      case PdLine::Type::Footer: ReadFooter(l, rest, result.warnings); break;
      case PdLine::Type::Page:
      case PdLine::Type::BoxText:
      case PdLine::Type::Table: l.text = std::string(rest); break;
    }
    result.lines.push_back(std::move(l));
  }
  return result;
}
