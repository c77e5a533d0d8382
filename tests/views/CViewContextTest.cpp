// View paths, navigation entries with their saved state, and the table that
// picks a context's view class.
#include <gtest/gtest.h>

#include <string>

#include "views/CViewContext.h"
#include "views/ViewClassTable.h"

// Only the last backslash splits, so the group may itself contain some. With no backslash both
// parts are ERROR, while a path that ends in one has an empty name, which is not an error.
TEST(ViewPath, SplitsAtTheLastBackslash) {
  EXPECT_EQ(viewpath::Make("Data Entry", "F_GLOBAL"), "Data Entry\\F_GLOBAL");
  EXPECT_EQ(viewpath::GroupOf("A\\B\\F_X"), "A\\B");
  EXPECT_EQ(viewpath::NameOf("A\\B\\F_X"), "F_X");
  EXPECT_EQ(viewpath::GroupOf("F_GLOBAL"), "ERROR");
  EXPECT_EQ(viewpath::NameOf("F_GLOBAL"), "ERROR");
  EXPECT_EQ(viewpath::NameOf("HELP\\"), "");
}

TEST(CViewContext, StateFileIsMadeOnFirstUseAndAlwaysGivenAtItsStart) {
  CViewContext context;
  // This has to be asked before GetStateFile, because that call makes the file.
  EXPECT_FALSE(context.HasStateFile());
  CMemFile& file = context.GetStateFile();
  EXPECT_EQ(file.GetGrowBy(), 128u);
  file.Write("abcd", 4);
  // The write left the position at 4. Asking for the file again rewinds it to 0 but keeps its 4
  // bytes.
  EXPECT_EQ(context.GetStateFile().GetPosition(), 0u);
  EXPECT_EQ(context.GetStateFile().GetLength(), 4u);
  context.Clear();
  EXPECT_FALSE(context.HasStateFile());
  EXPECT_EQ(context.GetPath(), "");
}

TEST(CViewContext, CopyTakesTheWholeStateAndTheSourcePosition) {
  CViewContext source;
  source.Set("Data Entry", "F_INVRPT", ViewClass::ReportView);
  source.SetReportName("INVESTMENTS2");
  std::string bytes;
  // At 2600 bytes the state is far larger than the 128-byte growth step, so the copy has to cover
  // many steps and not just the first.
  for (int i = 0; i < 2600; ++i) bytes.push_back(static_cast<char>(i * 7));
  CMemFile& file = source.GetStateFile();
  file.Write(bytes.data(), bytes.size());
  // The position is left in the middle on purpose: a copy that began there would carry only the
  // last 1100 bytes, and the comparison with all 2600 would fail.
  file.Seek(1500);

  CViewContext copy;
  // The target starts with 29 bytes of its own, none of which may survive the copy.
  copy.GetStateFile().Write("old state longer than nothing", 29);
  copy.Copy(source);
  EXPECT_EQ(copy.GetPath(), "Data Entry\\F_INVRPT");
  EXPECT_EQ(copy.GetViewClass(), ViewClass::ReportView);
  EXPECT_EQ(copy.GetReportName(), "INVESTMENTS2");
  EXPECT_EQ(std::string(copy.GetStateFile().GetBytes().begin(), copy.GetStateFile().GetBytes().end()), bytes);
  EXPECT_EQ(source.GetStateFile().GetLength(), 2600u);
}

// Copy takes over the path but leaves the target's state file alone when the source has none. A
// caller that wants no old state left must call Clear on the target first.
TEST(CViewContext, CopyFromAContextWithoutStateKeepsTheOwnState) {
  CViewContext source;
  source.Set("HELP", "Topic", ViewClass::HelpView);
  CViewContext target;
  target.GetStateFile().Write("xy", 2);
  target.Copy(source);
  EXPECT_EQ(target.GetPath(), "HELP\\Topic");
  EXPECT_EQ(target.GetStateFile().GetLength(), 2u);
}

TEST(CMemFile, ReadsStopAtTheEndAndWritesPastItFillWithZeros) {
  CMemFile file;
  // Seeking past the end is allowed and does not fail. The write at 3 then makes the length 4,
  // with bytes 0 to 2 filled with zeros.
  file.Seek(3);
  file.Write("z", 1);
  EXPECT_EQ(file.GetLength(), 4u);
  file.SeekToBegin();
  // The buffer is preset to ones so that the zeros found later can only have come from the file.
  char buffer[8] = {1, 1, 1, 1, 1, 1, 1, 1};
  EXPECT_EQ(file.Read(buffer, sizeof buffer), 4u);
  EXPECT_EQ(std::string(buffer, 4), std::string("\0\0\0z", 4));
  EXPECT_EQ(file.Read(buffer, 1), 0u);
  file.Seek(100);
  EXPECT_EQ(file.Read(buffer, 1), 0u);
}

struct ResolveCase {
  const char* path;
  ViewClass viewClass;
  const char* reportName;
};

class ViewClassResolution : public testing::TestWithParam<ResolveCase> {};

TEST_P(ViewClassResolution, FollowsTheTableInOrder) {
  const ResolveCase& c = GetParam();
  CViewContext context;
  context.SetPath(c.path);
  // The old report name shows that resolving also resets it: every case that is not a report
  // expects an empty name.
  context.SetReportName("stale");
  // The callback answers whether a name is an itemization; here only CARS is one.
  ResolveViewClassByTable(context, [](const std::string& name) { return name == "CARS"; });
  EXPECT_EQ(context.GetViewClass(), c.viewClass) << c.path;
  EXPECT_EQ(context.GetReportName(), c.reportName) << c.path;
}

// Order decides where several rules fit: HELP\F_INVRPT is help although its name belongs to a
// report, and HELP\CARS is help although CARS is an itemization. Matching is case-sensitive, so
// f_lifins and help fall through to the form view, as does a path without a group.
INSTANTIATE_TEST_SUITE_P(
    Paths, ViewClassResolution,
    testing::Values(ResolveCase{"HELP\\F_INVRPT", ViewClass::HelpView, ""},
                    ResolveCase{"HELP\\CARS", ViewClass::HelpView, ""},
                    ResolveCase{"Data Entry\\F_INVRPT", ViewClass::ReportView, "INVESTMENTS2"},
                    ResolveCase{"Planning\\F_INVBAL", ViewClass::ReportView, "INVESTMENTS2"},
                    ResolveCase{"Anything\\F_LIFINS", ViewClass::ReportView, "INSURANCE"},
                    ResolveCase{"Data Entry\\f_lifins", ViewClass::FormView, ""},
                    ResolveCase{"help\\Topic", ViewClass::FormView, ""},
                    ResolveCase{"Data Entry\\RECOMMENDATIONS", ViewClass::RecommendView, ""},
                    ResolveCase{"Notes\\PLANNERSNOTES", ViewClass::RecommendView, ""},
                    ResolveCase{"Itemizations\\F_GLOBAL", ViewClass::ItemizeView, ""},
                    ResolveCase{"Data Entry\\CARS", ViewClass::ItemizeView, ""},
                    ResolveCase{"Data Entry\\F_GLOBAL", ViewClass::FormView, ""},
                    ResolveCase{"F_GLOBAL", ViewClass::FormView, ""}));
