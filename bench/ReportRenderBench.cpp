// The report renderer on a 100-page report (the speed goal: under 2 s): one
// title page, pages of recommendations text, table pages of 50 rows in six
// columns and user-text pages, read, laid out with pango and written as PDF.
// BM_ReportRenderOnePage is the reference of the same run: 100 pages should
// cost about 100 times one page, never more than the goal.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <string>

#include "report/renderer/CPdfReport.h"

namespace {

std::string Footer() { return "TEXT 0.75, 10.25, \\arial8 Prepared for Jane Q. Client by A. Adviser\r\n"; }

std::string Report(int pages) {
  std::string file = "PAGE Title\r\nTEXT 4.25, 3.0, \\arial24\\c\\b1 Retirement Plan\r\n";
  for (int p = 1; p < pages; ++p) {
    switch (p % 3) {
      case 0:
        file += "PAGE Form\r\n" + Footer() + "BOX 0.75, 1.0, 7.75, 10.0 CONTENTS\r\nBOXTEXT \\{ \r\n";
        for (int line = 0; line < 30; ++line)
          file += "BOXTEXT Keep an emergency reserve of six months of expenses before adding to the taxable portfolio; line " +
                  std::to_string(line) + ".\r\nBOXTEXT \\newline\r\n";
        file += "BOXTEXT \\} \r\n";
        break;
      case 1:
        file += "PAGE Itemization\r\n" + Footer() + "BOX 0.75, 1.0, 7.75, 10.0\r\nTABLE Investment Holdings\r\n";
        file += "COLUMN \\width2880\\left Security\r\nCOLUMN \\width0\\left Code\r\nCOLUMN \\width1440\\right Shares\r\n"
                "COLUMN \\width1440\\right Price\r\nCOLUMN \\width1440\\right Market value\r\nCOLUMN \\width1440\\left Owner\r\n";
        for (int row = 0; row < 50; ++row)
          file += "ROW Growth fund " + std::to_string(p * 100 + row) + "\tX\t1,250.000\t43.21\t54,012.50\tJoint\r\n";
        break;
      default:
        file += "PAGE User\r\n" + Footer() + "BOX 0.75, 1.0, 7.75, 10.0\r\nUSERTEXT \\z24 \\arial14\\b1 Capital gains\r\n";
        for (int line = 0; line < 40; ++line)
          file += "USERTEXT \\z14 Fund " + std::to_string(line) + "\\m3.0 \\r 12,345.00\\m5.0 \\r 1,234.00\\-300 \r\n";
        break;
    }
  }
  return file + "FOOTER 2,1,NUMBER,DTG\r\n";
}

void Render(benchmark::State& state, int pages) {
  const std::string file = Report(pages);
  const std::string pdf = "/tmp/kelbench-report-" + std::to_string(::getpid()) + ".pdf";
  std::size_t rendered = 0;
  for (auto _ : state) rendered = RenderPageDescriptionToPdf(file, pdf, {"December 19, 2026 05:40"}).pages;
  ::unlink(pdf.c_str());
  state.counters["pages"] = static_cast<double>(rendered);
}

void BM_ReportRender100Pages(benchmark::State& state) { Render(state, 100); }
void BM_ReportRenderOnePage(benchmark::State& state) { Render(state, 2); }

BENCHMARK(BM_ReportRender100Pages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportRenderOnePage)->Unit(benchmark::kMillisecond);

}  // namespace
