// The reader of page-description files (report/renderer/FORMAT.md): cp1252
// text, one typed line per text line. Everything outside the format's limits
// is refused with CPageDescriptionError naming the line; lines of an unknown
// type are skipped with a warning, so that a script's stray line costs only
// that line.
#pragma once
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class CPageDescriptionError : public std::runtime_error {
 public:
  CPageDescriptionError(int line, const std::string& what);
  int Line() const { return m_line; }  // 0 when the file as a whole is at fault

 private:
  int m_line;
};

struct PdLine {
  enum class Type { Page, Box, BoxText, Table, Column, Row, UserText, Text, Line, Footer };
  Type type = Type::BoxText;
  int lineNumber = 0;
  std::string text;                // page kind, box text, table title, column heading, markup
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // inches: BOX and LINE corners, TEXT position
  bool frame = false;              // BOX ... FRAME
  bool shade = false;              // BOX ... SHADE
  std::vector<std::string> cells;  // ROW
  int width = 0;                   // COLUMN: 1/1440 inch
  bool right = false;              // COLUMN: right aligned
  int height = 0;                  // USERTEXT: points
  int numberPosition = 0;          // FOOTER: 0 none, 1 left, 2 centre, 3 right
  int datePosition = 0;
  bool number = false;
  bool date = false;
};

struct CPageDescription {
  static constexpr std::size_t kMaxFileSize = 64u << 20;
  static constexpr std::size_t kMaxLineLength = 64u << 10;
  static constexpr std::size_t kMaxCells = 256;
  static constexpr double kPaperWidth = 8.5;  // inches
  static constexpr double kPaperHeight = 11.0;
  static constexpr int kMaxColumnWidth = 8 * 1440 * 2;  // twice the widest paper width in 1/1440 inch
  static constexpr int kMaxBandHeight = 792;            // points: the paper's height

  std::vector<PdLine> lines;
  std::vector<std::string> warnings;
};

// Reads the whole file's bytes; throws CPageDescriptionError.
CPageDescription ReadPageDescription(std::string_view bytes);
