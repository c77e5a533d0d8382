// tools/kelpdf: a document source becomes a PDF whose text pdftotext reads
// back in order, with a page per "---", long paragraphs wrapped inside the
// page; missing input or arguments are refused; the program folder's three
// manuals are made at build time.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "tests/support/TestPaths.h"

namespace {

struct ToolRun {
  int status;
  std::string output;
};

ToolRun Shell(const std::string& command) {
  ToolRun run{-1, ""};
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((command + " 2>&1").c_str(), "r"), pclose);
  if (!pipe) return run;
  std::array<char, 4096> buffer;
  std::size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0) run.output.append(buffer.data(), n);
  run.status = pclose(pipe.release());
  return run;
}

class KelPdfTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(tool)) GTEST_SKIP() << "kelpdf is built only with cairo";
    if (Shell("command -v pdftotext").status != 0) GTEST_SKIP() << "pdftotext missing";
  }
  std::string tool = kel::test::BinaryPath("tools/kelpdf");
  // One folder per test: CTest runs them side by side.
  std::string dir = kel::test::ScratchFolder(std::string("kelpdf-") +
                                             testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(KelPdfTest, TextComesBackInOrderWithAPagePerBreak) {
  std::string words;
  for (int i = 0; i < 60; ++i) words += "wrapping ";
  std::ofstream(dir + "/doc.txt") << "# The Title\r\n\nFirst paragraph\njoined line.\n\n## A Heading\n- a bullet item\n"
                                  << "_ Client name\n---\n" << words << "end\n";
  ToolRun make = Shell(tool + " " + dir + "/doc.pdf " + dir + "/doc.txt");
  ASSERT_EQ(make.status, 0) << make.output;
  ToolRun text = Shell("pdftotext " + dir + "/doc.pdf -");
  ASSERT_EQ(text.status, 0);
  std::size_t at = 0;
  for (const char* expected : {"The Title", "First paragraph joined line.", "A Heading", "a bullet item", "Client name",
                               "wrapping", "end"}) {
    std::size_t found = text.output.find(expected, at);
    ASSERT_NE(found, std::string::npos) << expected << " in\n" << text.output;
    at = found;
  }
  // The form feed pdftotext puts between pages: the break made a second one.
  EXPECT_EQ(std::count(text.output.begin(), text.output.end(), '\f'), 2) << text.output;
  // The long paragraph was wrapped: no line holds all sixty words.
  EXPECT_EQ(text.output.find(words), std::string::npos);
}

TEST_F(KelPdfTest, RefusesMissingInputAndWrongArguments) {
  ToolRun missing = Shell(tool + " " + dir + "/x.pdf " + dir + "/missing.txt");
  EXPECT_NE(missing.status, 0);
  EXPECT_NE(missing.output.find("cannot read"), std::string::npos) << missing.output;
  EXPECT_NE(Shell(tool).status, 0);
}

TEST_F(KelPdfTest, TheProgramFolderHasTheThreeManuals) {
  for (const char* name : {"UsersManual", "ReleaseNotes", "Questionnaire"}) {
    const std::string pdf = kel::test::ProgramPath(std::string("Documents/") + name + ".pdf");
    ASSERT_TRUE(std::filesystem::exists(pdf)) << pdf;
    EXPECT_EQ(Shell("pdftotext " + pdf + " /dev/null").status, 0) << pdf;
  }
}

}  // namespace
