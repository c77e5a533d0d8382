// The datasheet at its row limit (the sample investment itemization with
// 8184 holdings above its footer row): a full window painted into a memory
// bitmap at the top and at the bottom (goal: under 5 ms, and the last rows
// no dearer than the first), jumping to the last row and painting, a raw
// text-drawing reference of the same cells, and one cell committed through
// the view's path to the plan's totals, without and with the window open
// (goal: under 20 ms).  The window
// benchmarks need a display (run kelbench under Xvfb); without one they
// are skipped.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/init.h>

#include "datasheet/CItemizeGrid.h"
#include "datasheet/CKelItemizeData.h"
#include "datasheet/gui/CKelItemizeView.h"
#include "document/CDate.h"
#include "document/CTvqQuvDoc.h"
#include "platform/CPeModule.h"
#include "platform/NumberText.h"
#include "shell/widgets/CWxDC.h"

namespace {

constexpr int kWidth = 1200;
constexpr int kHeight = 800;

class BenchHost : public IDocumentHost {
 public:
  std::vector<DataSetModule> modules;
  const CPeModule* base = nullptr;
  const std::vector<DataSetModule>& GetDataSetModules() const override { return modules; }
  const CPeModule* GetBaseModule() const override { return base; }
  std::string GetProgramFolder() const override { return "/nonexistent"; }
};

// The document with the investment itemization filled to its limit.
struct FullItemization {
  std::unique_ptr<CPeModule> data = CPeModule::Load(KEL_BENCH_PROGRAM_DIR "/QUVDBS.DLL");
  std::unique_ptr<CPeModule> base = CPeModule::Load(KEL_BENCH_PROGRAM_DIR "/QUVBASE.DLL");
  BenchHost host;
  std::unique_ptr<CTvqQuvDoc> doc;
  ItemizeId id = 0;

  FullItemization() {
    host.modules = {{data.get(), "QUVDBS"}};
    host.base = base.get();
    doc = std::make_unique<CTvqQuvDoc>(nullptr, &host);
    doc->OnNewDocument();
    const int today = DayNumberFromYMD(2024, 6, 30);
    doc->SetNumberByName("INVESTMENT_DATE", today);
    id = doc->FindItemization("INVESTMENTS2", TRUE);
    CKelItemizeData& store = doc->GetItemization(id, "INVESTMENTS2");
    const int rows = CKelItemizeData::kMaxRows - 1;  // room for the footer row
    store.InsertRows(0, rows);
    for (int r = 0; r < rows; ++r) {
      store.AssignCell(r, 0, "Holding " + std::to_string(r + 1));
      store.AssignCell(r, 1, "Fund number " + std::to_string(r % 97));
      store.AssignCell(r, 2, "ACCT-" + std::to_string(1000 + r % 50));
      store.AssignCell(r, 4, kel::FormatFixed(10 + r % 90, 3));
      store.AssignCell(r, 5, kel::FormatFixed(20.0 + r % 50, 2));
      store.AssignCell(r, 7, std::string(1, "123456789ABCDEF"[r % 15]));
      store.AssignCell(r, 8, std::string(1, "YSCJ"[r % 4]));
      store.AssignCell(r, 13, CDate(today - 100 - r % 2000).Format("%m/%d/%Y"));
      store.AssignCell(r, 14, kel::FormatFixed(500.0 + r % 700, 2));
    }
    store.AddFooterRows(1);
    store.RecalcAllRows();
    doc->QueueItemizationWork(store);
    doc->FinishPendingWork();
  }
  ~FullItemization() { doc->ReleaseItemization(id); }
};

bool StartWx() {
  static int started = -1;
  if (started < 0) {
    wxApp::SetInstance(new wxApp());
    static int argc = 1;
    static char name[] = "kelbench";
    static char* argv[] = {name, nullptr};
    started = wxEntryStart(argc, argv) ? 1 : 0;
    if (started) wxTheApp->CallOnInit();
  }
  return started == 1;
}

// A datasheet window over the full itemization, and a bitmap to paint into.
struct PaintFixture {
  FullItemization full;
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(kWidth + 40, kHeight + 80));
  CKelItemizeView* view = nullptr;
  wxBitmap bitmap{kWidth, kHeight, 24};

  PaintFixture() {
    view = new CKelItemizeView(frame, *full.doc, "INVESTMENTS2", CGridView::Options{});
    view->SetSize(0, 0, kWidth, kHeight);
    view->Geometry().SetClientSize(kWidth, kHeight);
    view->DropEditor();
  }
  ~PaintFixture() {
    view->Detach();
    frame->Destroy();
    wxTheApp->ProcessPendingEvents();
  }
  // As the paint handler does: a new DC each time, the font calibration
  // measured on the first.
  void Paint() {
    wxMemoryDC memory(bitmap);
    CWxDC dc(memory, pointsPerUnit);
    pointsPerUnit = dc.PointsPerLogicalUnit();
    view->PaintTo(dc, {0, 0, kWidth, kHeight}, false);
  }
  double pointsPerUnit = 0;
};

// state.range(0): 0 the first rows, 1 the last rows.
void BM_DatasheetPaintWindow(benchmark::State& state) {
  if (!StartWx()) {
    state.SkipWithError("no display");
    return;
  }
  PaintFixture fixture;
  if (state.range(0) == 1) fixture.view->EnsureVisible(fixture.view->Geometry().RowCount() - 1, 1);
  fixture.Paint();  // measures the fonts once, as the first paint of a window does
  for (auto _ : state) fixture.Paint();
}

// Each iteration jumps to the last row (or the first) and paints.
void BM_DatasheetJumpAndPaint(benchmark::State& state) {
  if (!StartWx()) {
    state.SkipWithError("no display");
    return;
  }
  PaintFixture fixture;
  fixture.Paint();
  const bool last = state.range(0) == 1;
  for (auto _ : state) {
    fixture.view->ScrollTo(0, last ? 0 : fixture.view->Geometry().MaxVerticalPos());
    fixture.view->EnsureVisible(last ? fixture.view->Geometry().RowCount() - 1 : 1, 1);
    fixture.Paint();
  }
}

// The reference: the same visible texts drawn straight onto the memory DC.
void BM_DatasheetPaintReference(benchmark::State& state) {
  if (!StartWx()) {
    state.SkipWithError("no display");
    return;
  }
  PaintFixture fixture;
  const CGridGeometry& g = fixture.view->Geometry();
  std::vector<std::pair<wxPoint, wxString>> texts;
  for (int row = 1; row < g.RowCount(); ++row) {
    const KelRect first = g.GetCellRect(row, 1);
    if (first.top >= kHeight) break;
    for (int pos = 1; pos < g.ColumnCount(); ++pos) {
      const KelRect r = g.GetCellRect(row, pos);
      if (r.left >= kWidth) break;
      texts.emplace_back(wxPoint(r.left + 3, r.top), wxString::FromUTF8(fixture.view->GetDisplayText(row, pos)));
    }
  }
  wxFont font(wxFontInfo().FaceName("Liberation Sans"));
  font.SetPixelSize(wxSize(0, g.FontPixelHeight()));
  for (auto _ : state) {
    wxMemoryDC memory(fixture.bitmap);
    memory.SetFont(font);
    for (const auto& [point, text] : texts) memory.DrawText(text, point);
  }
}

// One cell typed into the datasheet and committed: the row store, the
// document's bookkeeping, and the recalculation that writes the totals.
void BM_DatasheetCommitToTotals(benchmark::State& state) {
  FullItemization full;
  CItemizeGrid grid(*full.doc, full.id, "INVESTMENTS2", nullptr);
  const int rows = grid.DataRows();
  int row = 1;
  for (auto _ : state) {
    grid.SetCellText(row, 6, kel::FormatFixed(30.0 + (row + state.iterations()) % 40, 2));  // the price
    full.doc->FinishPendingWork();
    row = row % rows + 7;
  }
  double value = 0;
  full.doc->GetNumberByName("INVESTMENT_CURV", value);
  benchmark::DoNotOptimize(value);
}

// The same with the datasheet open: the view stores the text and hears of
// every cell the recalculation changes.
void BM_DatasheetCommitWithViewOpen(benchmark::State& state) {
  if (!StartWx()) {
    state.SkipWithError("no display");
    return;
  }
  PaintFixture fixture;
  const int rows = fixture.view->Grid()->DataRows();
  const int price = fixture.view->GridLayout().FindDataColumn(5);
  int row = 1;
  for (auto _ : state) {
    fixture.view->StoreCellText(row, price, kel::FormatFixed(30.0 + (row + state.iterations()) % 40, 2));
    fixture.full.doc->FinishPendingWork();
    row = row % rows + 7;
  }
}

}  // namespace

BENCHMARK(BM_DatasheetCommitWithViewOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DatasheetPaintWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DatasheetJumpAndPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DatasheetPaintReference)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DatasheetCommitToTotals)->Unit(benchmark::kMillisecond);
