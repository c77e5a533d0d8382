// The quv-report program end to end: its PDF read back with poppler's tools
// (pdftotext for the text, pdfinfo for the page count, pdffonts for embedded
// fonts, pdftoppm for ink where the boxes are), damaged files refused with a
// message and no PDF, and -I handing the PDF (or an error page) to xdg-open.
#include <gtest/gtest.h>

#include <algorithm>

#include <cctype>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TestPaths.h"

namespace {

struct Result {
  int status = -1;
  std::string output;  // standard output and error
};

// The renderer keeps fontconfig's and pango's process-long caches, which the
// sanitizer build's leak check would report at its exit.
const std::string& LeakOptions() {
  static const std::string options =
      "LSAN_OPTIONS='suppressions=" + kel::test::SourcePath("tests/lsan-gui.supp") + ":print_suppressions=0' ";
  return options;
}

Result Shell(const std::string& command) {
  Result result;
  FILE* pipe = ::popen((LeakOptions() + command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, n);
  const int status = ::pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

bool Exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

std::string Quote(const std::string& s) { return "'" + s + "'"; }

const std::string& Program() {
  static const std::string path = kel::test::ProgramPath("quv-report");
  return path;
}

// A P5 (binary grey) image as pdftoppm writes it.
struct GreyImage {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> pixels;
  // Dark pixels in a rectangle given in inches at `dpi`.
  int Ink(double x1, double y1, double x2, double y2, int dpi) const {
    int count = 0;
    for (int y = static_cast<int>(y1 * dpi); y < static_cast<int>(y2 * dpi) && y < height; ++y)
      for (int x = static_cast<int>(x1 * dpi); x < static_cast<int>(x2 * dpi) && x < width; ++x)
        count += pixels[static_cast<std::size_t>(y) * width + x] < 160 ? 1 : 0;
    return count;
  }
};

GreyImage ReadPgm(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int maxValue = 0;
  GreyImage image;
  in >> magic >> image.width >> image.height >> maxValue;
  in.get();
  image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
  in.read(reinterpret_cast<char*>(image.pixels.data()), static_cast<std::streamsize>(image.pixels.size()));
  if (magic != "P5" || !in) image = {};
  return image;
}

constexpr const char* kReport =
    "PAGE Title\r\n"
    "TEXT 4.25, 2.0, \\arial20\\c\\b1 Retirement Plan\r\n"
    "TEXT 4.25, 2.5, \\c Prepared for Jane Q. Client\r\n"
    "PAGE Form\r\n"
    "BOX 1.0, 1.0, 4.0, 2.0 FRAME\r\n"
    "BOXTEXT \\{ \r\n"
    "BOXTEXT Diversify the portfolio \\b1 now\\b0 .\r\n"
    "BOXTEXT \\newline\r\n"
    "BOXTEXT \\} \r\n"
    "BOX 0.75, 3.0, 7.75, 4.0\r\n"
    "TABLE Investment Holdings\r\n"
    "COLUMN \\width2880\\left Security\r\n"
    "COLUMN \\width0\\left Hidden code\r\n"
    "COLUMN \\width1440\\right Market value\r\n"
    "ROW Bond fund\tZZSECRETZZ\t12,500.00\r\n"
    "ROW Total\t\t12,500.00\r\n"
    "FOOTER 2,1,NUMBER\r\n";

class QuvReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // One folder per test: ctest runs them side by side.
    folder = kel::test::ScratchFolder(std::string("quv-report-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    input = folder + "/~KELtest.tmp";
    pdf = folder + "/~KELtest.pdf";
  }
  std::string folder, input, pdf;
};

TEST_F(QuvReportTest, WritesTheTextPagesAndEmbeddedFonts) {
  WriteFile(input, kReport);
  const Result run = Shell(Quote(Program()) + " " + Quote(input));
  ASSERT_EQ(run.status, 0) << run.output;
  ASSERT_TRUE(Exists(pdf));  // beside the input, extension replaced
  const Result text = Shell("pdftotext -layout " + Quote(pdf) + " -");
  ASSERT_EQ(text.status, 0) << text.output;
  for (const char* expected : {"Retirement Plan", "Prepared for Jane Q. Client", "Diversify the portfolio now.",
                               "Investment Holdings", "Market value", "12,500.00", "Page 1 of 2", "Page 2 of 2"})
    EXPECT_NE(text.output.find(expected), std::string::npos) << expected << " in\n" << text.output;
  EXPECT_EQ(text.output.find("ZZSECRETZZ"), std::string::npos);  // the hidden column
  EXPECT_EQ(text.output.find("Hidden code"), std::string::npos);
  const Result info = Shell("pdfinfo " + Quote(pdf));
  EXPECT_NE(info.output.find("Pages:           2"), std::string::npos) << info.output;
  const Result fonts = Shell("pdffonts " + Quote(pdf));
  EXPECT_NE(fonts.output.find("LiberationSans-Bold"), std::string::npos) << fonts.output;
  EXPECT_NE(fonts.output.find("LiberationSerif"), std::string::npos) << fonts.output;
  // Every font row says "yes" for embedded.
  std::istringstream rows(fonts.output);
  std::string row;
  int fontRows = 0;
  while (std::getline(rows, row)) {
    if (row.find("TrueType") == std::string::npos) continue;
    ++fontRows;
    EXPECT_NE(row.find(" yes "), std::string::npos) << row;
  }
  EXPECT_GE(fontRows, 3);
}

// The address space the renderer may use on a large input; the address
// sanitizer reserves far more for itself, so its build runs unbounded.
#if defined(__SANITIZE_ADDRESS__)
const std::string kAddressLimit;
#else
const std::string kAddressLimit = "ulimit -v 600000; ";
#endif

// A word with no blank to break at, longer than pango can measure whole
// (90,000 characters, in two BOXTEXT lines) and far longer (4 MB): it is
// broken at characters and every character reaches the pages; memory stays
// a small multiple of the input (the run has 600 MB of address space).
TEST_F(QuvReportTest, AWordWithoutBlanksBreaksAtCharactersAndEveryCharacterIsPrinted) {
  struct Case {
    std::size_t length;
    std::size_t pieces;
  };
  for (const Case& c : {Case{90000, 2}, Case{4u << 20, 80}}) {
    std::string file = "BOX 0.75, 1.0, 7.75, 10.0\r\n";
    const std::size_t piece = c.length / c.pieces;
    for (std::size_t i = 0; i < c.pieces; ++i) {
      std::string text(piece, 'w');
      text[0] = 'A';  // marks where each piece starts
      file += "BOXTEXT " + text + "\r\n";
    }
    file += "FOOTER 0,0\r\n";
    WriteFile(input, file);
    const Result run = Shell(kAddressLimit + Quote(Program()) + " " + Quote(input));
    ASSERT_EQ(run.status, 0) << c.length << ": " << run.output;
    const Result text = Shell("pdftotext " + Quote(pdf) + " -");
    ASSERT_EQ(text.status, 0) << text.output;
    EXPECT_EQ(static_cast<std::size_t>(std::count(text.output.begin(), text.output.end(), 'w')), piece * c.pieces - c.pieces)
        << c.length;
    EXPECT_EQ(static_cast<std::size_t>(std::count(text.output.begin(), text.output.end(), 'A')), c.pieces) << c.length;
  }
}

TEST_F(QuvReportTest, InkWhereTheBoxesAre) {
  WriteFile(input, kReport);
  ASSERT_EQ(Shell(Quote(Program()) + " -o " + Quote(folder + "/out.pdf") + " " + Quote(input)).status, 0);
  ASSERT_EQ(Shell("pdftoppm -gray -r 50 -f 2 -l 2 -singlefile " + Quote(folder + "/out.pdf") + " " + Quote(folder + "/page2")).status, 0);
  const GreyImage page = ReadPgm(folder + "/page2.pgm");
  ASSERT_EQ(page.width, 425);  // 8.5 x 11 inches at 50 dpi
  ASSERT_EQ(page.height, 550);
  EXPECT_GT(page.Ink(0.98, 0.98, 4.02, 1.02, 50), 50);  // the framed box's top edge
  EXPECT_GT(page.Ink(1.0, 1.0, 3.0, 1.25, 50), 20);    // its text
  EXPECT_GT(page.Ink(0.75, 3.0, 2.0, 3.35, 50), 20);   // the table's title
  EXPECT_GT(page.Ink(3.0, 3.33, 3.75, 3.7, 50), 5);    // the right-aligned values
  EXPECT_EQ(page.Ink(0.5, 4.5, 8.0, 10.0, 50), 0);     // nothing under the table
}

TEST_F(QuvReportTest, DamagedFilesGiveAMessageAndNoPdf) {
  WriteFile(input, "PAGE Form\r\nBOX 1, 2, 3\r\n");
  const Result run = Shell(Quote(Program()) + " " + Quote(input));
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.output.find("line 2: BOX needs four numbers"), std::string::npos) << run.output;
  EXPECT_FALSE(Exists(pdf));
  EXPECT_EQ(Shell("ls " + Quote(folder)).output, "~KELtest.tmp\n");  // no temporary left behind
  const Result missing = Shell(Quote(Program()) + " " + Quote(folder + "/none.rep"));
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.output.find("cannot read"), std::string::npos);
  EXPECT_EQ(Shell(Quote(Program()) + " " + Quote(folder)).status, 2);  // a folder
  EXPECT_EQ(Shell(Quote(Program())).status, 1);                        // usage
  EXPECT_EQ(Shell(Quote(Program()) + " -x " + Quote(input)).status, 1);
}

TEST_F(QuvReportTest, OpenOptionHandsThePdfToTheViewer) {
  // A stand-in viewer first on the PATH records what it was asked to open.
  const std::string bin = folder + "/bin";
  ASSERT_EQ(Shell("mkdir -p " + Quote(bin)).status, 0);
  WriteFile(bin + "/xdg-open", "#!/bin/sh\necho \"$1\" >> \"$(dirname \"$0\")/opened\"\n");
  ASSERT_EQ(Shell("chmod +x " + Quote(bin + "/xdg-open")).status, 0);
  const std::string env = "PATH=" + Quote(bin) + ":\"$PATH\" ";
  WriteFile(input, kReport);
  ASSERT_EQ(Shell(env + Quote(Program()) + " -I " + Quote(input)).status, 0);
  // Without -I nothing is opened.
  ASSERT_EQ(Shell(env + Quote(Program()) + " -o " + Quote(folder + "/quiet.pdf") + " " + Quote(input)).status, 0);
  // A damaged file shows a page that says why.
  WriteFile(folder + "/bad.rep", "COLUMN Name\r\n");
  EXPECT_EQ(Shell(env + Quote(Program()) + " -I " + Quote(folder + "/bad.rep")).status, 2);
  for (int i = 0; i < 50 && Shell("wc -l < " + Quote(bin + "/opened")).output != "2\n"; ++i) Shell("sleep 0.1");
  std::ifstream opened(bin + "/opened");
  std::string first, second;
  std::getline(opened, first);
  std::getline(opened, second);
  EXPECT_EQ(first, pdf);
  EXPECT_EQ(second, folder + "/bad.pdf");
  const Result text = Shell("pdftotext " + Quote(folder + "/bad.pdf") + " -");
  EXPECT_NE(text.output.find("This report could not be shown."), std::string::npos) << text.output;
  // The reason wraps with the file's path, wherever the page breaks its lines.
  std::string joined;
  for (char c : text.output) {
    if (!std::isspace(static_cast<unsigned char>(c))) joined += c;
  }
  EXPECT_NE(joined.find("COLUMNmustbeginwith"), std::string::npos) << text.output;
}

}  // namespace
