// The report-folder test of section sources named by report files: inside
// only when the file lies below a report folder, whatever the text says (absolute paths elsewhere, "..", links
// leading out, a neighbouring folder sharing the name's start).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "report/ReportSectionSource.h"
#include "tests/support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

struct SourceCase {
  const char* name;
  std::string source;      // "$I" install folder, "$U" user folder, "$O" outside
  std::string expected;    // "outside", or where it lies
};

class ReportSectionSource : public testing::TestWithParam<SourceCase> {
 protected:
  void SetUp() override {
    root = kel::test::ScratchFolder(std::string("section_source_") + GetParam().name);
    install = root + "/program/Reports/";
    user = root + "/data/Reports/";
    outside = root + "/elsewhere/";
    for (const std::string& d : {install, user, outside, root + "/program/Reports2/"}) fs::create_directories(d);
    std::ofstream(install + "Plan.win") << "x";
    std::ofstream(outside + "Other.win") << "x";
    fs::create_symlink(outside + "Other.win", install + "Link.win");
    fs::create_directory_symlink(outside, user + "Escape");
  }
  std::string Expand(std::string text) const {
    for (const auto& [key, value] : {std::pair<std::string, std::string>{"$I", install}, {"$U", user}, {"$O", outside},
                                     {"$R", root + "/"}}) {
      for (std::size_t at; (at = text.find(key)) != std::string::npos;) text.replace(at, 2, value);
    }
    return text;
  }
  std::string root, install, user, outside;
};

TEST_P(ReportSectionSource, IsTakenOnlyInsideTheReportFolders) {
  EXPECT_EQ(kel::IsInsideReportFolders(Expand(GetParam().source), {install, user}), GetParam().expected != "outside");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReportSectionSource,
    testing::Values(SourceCase{"install_file", "$IPlan.win", "$IPlan.win"},
                    SourceCase{"user_file_not_yet_there", "$UMine.win", "$UMine.win"},
                    SourceCase{"relative_name", "Plan.win", "outside"},
                    SourceCase{"backslashes", "$Isub\\..\\Plan.win", "$IPlan.win"},
                    SourceCase{"empty", "", "outside"},
                    SourceCase{"system_file", "/etc/passwd", "outside"},
                    SourceCase{"outside_file", "$OOther.win", "outside"},
                    SourceCase{"dot_dot_out", "$I../../elsewhere/Other.win", "outside"},
                    SourceCase{"relative_dot_dot", "../../../../etc/passwd", "outside"},
                    SourceCase{"dot_dot_staying_inside", "$I../Reports/Plan.win", "$IPlan.win"},
                    SourceCase{"link_leading_out", "$ILink.win", "outside"},
                    SourceCase{"folder_link_leading_out", "$UEscape/Other.win", "outside"},
                    SourceCase{"neighbour_folder", "$Rprogram/Reports2/Plan.win", "outside"},
                    SourceCase{"the_folder_itself", "$I", "outside"},
                    SourceCase{"drive_letter", "C:\\Reports\\Plan.win", "outside"}),
    [](const testing::TestParamInfo<SourceCase>& info) { return std::string(info.param.name); });

TEST(ReportSectionSourceText, NulBytesAndNoFoldersAreRefused) {
  EXPECT_FALSE(kel::IsInsideReportFolders(std::string("/tmp/a\0b", 8), {"/tmp/"}));
  EXPECT_FALSE(kel::IsInsideReportFolders("/tmp/a.win", {}));
}

}  // namespace
