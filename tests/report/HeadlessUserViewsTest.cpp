// The on-screen reports INCLUDEUSER writes without a window, over the sample
// client: each report form gives its sections; views that need a window,
// unknown names and a program without its base module give none.
#include <gtest/gtest.h>

#include "document/CTvqQuvDoc.h"
#include "platform/CPeModule.h"
#include "report/CHeadlessUserViews.h"
#include "views/CLineSections.h"
#include "tests/document/ItemizationFixture.h"

namespace {

std::string BodyText(const CLineSections& sections) {
  std::string text;
  for (std::size_t i = 0; i < sections.GetBodyLineCount(); ++i) text += sections.GetSection(LineSectionKind::Body, i) + "\n";
  return text;
}

TEST(HeadlessUserViewsTest, TheReportFormsGiveTheirSectionsAndOtherViewsNone) {
  auto data = CPeModule::Load(KEL_PROGRAM_DIR "/QUVDBS.DLL");
  auto base = CPeModule::Load(KEL_PROGRAM_DIR "/QUVBASE.DLL");
  CItemizeHost host;
  host.modules = {{data.get(), "QUVDBS"}};
  host.base = base.get();
  host.folder = KEL_PROGRAM_DIR;
  CScriptedMessages messages;
  CTvqQuvDoc doc(&messages, &host);
  ASSERT_TRUE(doc.OnOpenDocument(KEL_PROGRAM_DIR "/Clients/Sample.kel"));
  CHeadlessUserViews views(base.get());
  struct Case {
    const char* view;
    const char* shown;  // null: no sections
  } cases[] = {{"Reports\\F_INVHLD", "Account total"},
               {"Reports\\F_LIFINS", "Cascade Life"},
               {"Reports\\PLANNERSNOTES", nullptr},
               {"HELP\\F_INVHLD", nullptr},
               {"Data Entry\\F_GLOBAL", nullptr},
               {"F_INVHLD", nullptr}};
  for (const Case& c : cases) {
    CLineSections sections;
    EXPECT_EQ(views.BuildSections(doc, c.view, sections), c.shown != nullptr) << c.view;
    if (c.shown != nullptr) {
      EXPECT_NE(BodyText(sections).find(c.shown), std::string::npos) << c.view << "\n" << BodyText(sections);
    }
  }
  CLineSections none;
  EXPECT_FALSE(CHeadlessUserViews(nullptr).BuildSections(doc, "Reports\\F_INVHLD", none));
  EXPECT_TRUE(messages.Texts().empty());
}

}  // namespace
