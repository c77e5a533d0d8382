// Section sources named by report files: taken only inside the report
// folders, whatever the text says (absolute paths elsewhere, "..", links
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
  std::string expected;    // "holder" for the holding file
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
  const std::string holder = install + "Custom.win";
  const std::string got = kel::ConfineSectionSource(Expand(GetParam().source), holder, {install, user});
  const std::string want = GetParam().expected == "holder" ? holder : Expand(GetParam().expected);
  EXPECT_EQ(got, want);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReportSectionSource,
    testing::Values(SourceCase{"install_file", "$IPlan.win", "$IPlan.win"},
                    SourceCase{"user_file_not_yet_there", "$UMine.win", "$UMine.win"},
                    SourceCase{"plain_name", "Plan.win", "$IPlan.win"},
                    SourceCase{"backslashes", "$Isub\\..\\Plan.win", "$IPlan.win"},
                    SourceCase{"empty", "", "holder"},
                    SourceCase{"system_file", "/etc/passwd", "holder"},
                    SourceCase{"outside_file", "$OOther.win", "holder"},
                    SourceCase{"dot_dot_out", "$I../../elsewhere/Other.win", "holder"},
                    SourceCase{"relative_dot_dot", "../../../../etc/passwd", "holder"},
                    SourceCase{"dot_dot_staying_inside", "$I../Reports/Plan.win", "$IPlan.win"},
                    SourceCase{"link_leading_out", "$ILink.win", "holder"},
                    SourceCase{"folder_link_leading_out", "$UEscape/Other.win", "holder"},
                    SourceCase{"neighbour_folder", "$Rprogram/Reports2/Plan.win", "holder"},
                    SourceCase{"the_folder_itself", "$I", "holder"},
                    SourceCase{"drive_letter", "C:\\Reports\\Plan.win", "$IC:/Reports/Plan.win"}),
    [](const testing::TestParamInfo<SourceCase>& info) { return std::string(info.param.name); });

TEST(ReportSectionSourceText, NulBytesAndNoFoldersAreRefused) {
  EXPECT_FALSE(kel::IsInsideReportFolders(std::string("/tmp/a\0b", 8), {"/tmp/"}));
  EXPECT_EQ(kel::ConfineSectionSource("/tmp/a.win", "/h.win", {}), "/h.win");
}

}  // namespace
