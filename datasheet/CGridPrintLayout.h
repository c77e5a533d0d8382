// How a datasheet falls onto printed pages, without a device: the data
// columns in bands of whole columns that fit the printable width, the data
// rows in pages of whole rows under the header row, and the pages numbered
// across every band of the first rows before going down.  Frozen columns
// print at the left of every band when they leave room for the others.
// Sizes are the screen's pixels scaled by printer / screen pixels per inch.
#pragma once
#include <optional>
#include <vector>

class CGridGeometry;

// One printed page: grid rows first..last, and the display positions of the
// band from first to last (the frozen positions 1..frozen - 1 before them).
struct GridPrintPage {
  int firstRow = 1;
  int lastRow = 0;
  int firstPos = 1;
  int lastPos = 0;
  int frozen = 1;  // positions below it print at the left of the band
  friend bool operator==(const GridPrintPage&, const GridPrintPage&) = default;
};

class CGridPrintLayout {
 public:
  // Printable width and height in printer pixels.
  void Compute(const CGridGeometry& geometry, int printerPpiX, int printerPpiY, int printableWidth,
               int printableHeight);
  int BandCount() const { return static_cast<int>(m_bandStarts.size()); }
  const std::vector<int>& BandStarts() const { return m_bandStarts; }
  int RowsPerPage() const { return m_rowsPerPage; }
  int RowPages() const { return m_rowPages; }
  int PageCount() const { return BandCount() * m_rowPages; }
  // Whether the frozen positions print on every band.
  bool RepeatsFrozen() const { return m_frozen > 1; }
  // Page p counted from 1; none beyond the last page.
  std::optional<GridPrintPage> Page(int page) const;
  void Clear();

 private:
  std::vector<int> m_bandStarts;
  int m_lastPos = 0;
  int m_lastRow = 0;
  int m_rowsPerPage = 1;
  int m_rowPages = 0;
  int m_frozen = 1;
};
