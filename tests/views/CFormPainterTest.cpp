// Drawing a form into the recording surface: the field state colours as a
// table, the paper colour, fields of a two-page form at their page origins
// with their values and underlines, the error look of an unknown variable,
// printing without screen-only marks, and a panel in device pixels.
#include <gtest/gtest.h>

#include <algorithm>

#include "document/CDataInfo.h"
#include "platform/CRecordingDC.h"
#include "views/CMetafileSet.h"
#include "tests/views/FormFixture.h"

namespace {

const KelColor kBlack{0, 0, 0};
const KelColor kWhite{255, 255, 255};
const KelColor kRed{255, 0, 0};
const KelColor kBlue{0, 0, 255};
const KelColor kGrey{128, 128, 128};
const KelColor kLightGrey{192, 192, 192};
const KelColor kPurple{128, 0, 128};
const KelColor kMagenta{255, 0, 255};

struct ColorCase {
  const char* what;
  DWORD fieldFlags;
  std::int32_t dataFlags;
  const char* text;
  bool printing;
  // The trailing underscore only keeps this expected colour apart from text, the value being
  // shown.
  KelColor text_;
  KelColor background;
  KelPenStyle underline;
  // Compared only when the case expects an underline; rows with KelPenStyle::None leave it empty.
  KelColor underlineColor;
};

class FieldColorsTest : public testing::TestWithParam<ColorCase> {};

TEST_P(FieldColorsTest, FollowTheValuesState) {
  const ColorCase& c = GetParam();
  CField field;
  field.flags = c.fieldFlags;
  // Runs with the default colours, so a change to the defaults in CFormColors shows up in this
  // table.
  FieldColors got = GetFieldColors(CFormColors{}, field, c.dataFlags, c.text, c.printing);
  EXPECT_EQ(got.text, c.text_) << c.what;
  EXPECT_EQ(got.background, c.background) << c.what;
  EXPECT_EQ(got.underline, c.underline) << c.what;
  if (c.underline != KelPenStyle::None) {
    EXPECT_EQ(got.underlineColor, c.underlineColor) << c.what;
  }
}

// The rows fix which state wins when several apply. An unknown variable keeps its blue text in
// print but loses the red background. Printing hides an override, being itemized outranks an
// override, and an overridden read-only field is underlined only while its text is blank, where
// two spaces count as blank.
INSTANTIATE_TEST_SUITE_P(States, FieldColorsTest, testing::Values(
    ColorCase{"unknown variable", 0, DI_UNKNOWN, "#ERR", false, kBlue, kRed, KelPenStyle::None, {}},
    ColorCase{"unknown, printed", 0, DI_UNKNOWN, "#ERR", true, kBlue, kWhite, KelPenStyle::None, {}},
    ColorCase{"printed", 0, DI_OVERRIDE, "12", true, kBlack, kWhite, KelPenStyle::None, {}},
    ColorCase{"disabled", FF_DISABLED, 0, "x", false, kGrey, kWhite, KelPenStyle::None, {}},
    ColorCase{"blank entry", 0, DI_BLANK, "", false, kBlue, kWhite, KelPenStyle::Dot, kBlue},
    ColorCase{"entered, framed", FF_FRAMED, 0, "Ann", false, kBlue, kWhite, KelPenStyle::None, {}},
    ColorCase{"calculated", 0, DI_CALCULATED, "56", false, kBlack, kWhite, KelPenStyle::Dot, kLightGrey},
    ColorCase{"read-only entry", FF_READONLY, 0, "56", false, kBlack, kWhite, KelPenStyle::None, {}},
    ColorCase{"display-only", FF_DISPLAYONLY, 0, "56", false, kBlack, kWhite, KelPenStyle::None, {}},
    ColorCase{"overridden", 0, DI_CALCULATED | DI_OVERRIDE, "40", false, kRed, kWhite, KelPenStyle::Dot, kRed},
    ColorCase{"overridden read-only", FF_READONLY, DI_CALCULATED | DI_OVERRIDE, "40", false, kRed, kWhite, KelPenStyle::None, {}},
    ColorCase{"overridden read-only, blank", FF_READONLY, DI_CALCULATED | DI_OVERRIDE, "  ", false, kRed, kWhite, KelPenStyle::Dot, kRed},
    ColorCase{"itemized", 0, DI_ITEMIZED | DI_OVERRIDE, "1,000", false, kPurple, kWhite, KelPenStyle::Dot, kMagenta}));

TEST(FormColorsTest, FormColoursReplaceTheDefaultsAndLightGreyPaperIsTheFaceColour) {
  CFormColors colors;
  colors.buttonFace = {212, 208, 200};
  FrForm form;
  // The light grey page colour is not used as it is: PaperColor gives the system's button face
  // colour instead, so the test picks a face colour that differs from it.
  form.pageColor = 0xC0C0C0;
  form.fieldBackColor = 0xFF0000;  // blue in a Windows colour value
  colors.ApplyForm(form);
  EXPECT_EQ(colors.PaperColor(), (KelColor{212, 208, 200}));
  EXPECT_EQ(colors.fieldBackground, kBlue);
  EXPECT_EQ(colors.third, kWhite);  // -1 keeps white
}

// The second page repeats coordinates of the first, so a missing page offset would draw both
// fields on top of each other. NO_SUCH_NAME is deliberately unknown to the document, and only the
// first field is framed.
constexpr const char* kTwoPages = R"(
form F_TWO
  size 2550 3000
font label "Arial" 36
page
text 150 200 label "First"
field CLIENT_FIRST_NAME 700 150 1500 210 font=label baseline=195 framed
field NO_SUCH_NAME 700 250 1500 310 font=label baseline=295
page
field CLIENT_LAST_NAME 700 150 1500 210 font=label baseline=195
panel 100 100 200 200 style=1
)";

class FormPainterTest : public testing::Test {
 protected:
  FormPainterTest() : form(formtest::CompileForm(kTwoPages)), fields(sample.doc, host, &sample.messages) {
    fields.AddFields(form);
    // Form units are 300 to the inch, so at 300 pixels per inch one unit is one device pixel and
    // expected device rectangles can be read straight off the form text.
    dc.SetMapping(CPageMapping::ForDevicePixelsPerInch(300, 300));
  }
  void Draw(bool printing) {
    CFormPainter painter(sample.doc, form, fields, colors, widths, nullptr);
    painter.Draw(dc, {printing, 2550, 3000});
  }
  // Returns the first text drawn with exactly this content, or nullptr, so callers assert the
  // pointer before using it.
  const CDrawCall* TextCall(const std::string& text) const {
    for (const CDrawCall& call : dc.Calls())
      if (call.name == "DrawText" && call.text == text) return &call;
    return nullptr;
  }
  // Keeps the horizontal lines only, those whose start and end both lie at y. In the tests y is a
  // field's baseline or a page boundary.
  std::vector<CDrawCall> LinesAtY(int y) const {
    std::vector<CDrawCall> lines;
    for (const CDrawCall& call : dc.CallsNamed("DrawLine"))
      if (call.logical.size() == 4 && call.logical[1] == y && call.logical[3] == y) lines.push_back(call);
    return lines;
  }

  // fields refers to the document and the host, so both are declared, and thus built, before it.
  formtest::CSampleDocument sample;
  CFormDef form;
  formtest::CFakeFieldHost host;
  CFieldSet fields;
  CFormColors colors;
  CFontWidthCache widths;
  CRecordingDC dc;
};

TEST_F(FormPainterTest, FieldsLieOnTheirPagesAndShowTheirValues) {
  ASSERT_EQ(fields.GetCount(), 3);
  // Pages are stacked downwards. The second begins at y = 3000, the page height, so 150 becomes
  // 3150, 210 becomes 3210 and the baseline 195 becomes 3195.
  EXPECT_EQ(fields.GetField(2).rect, (KelRect{700, 3150, 1500, 3210}));
  EXPECT_EQ(fields.GetField(2).baseline, 3195);
  sample.doc.SetTextByName("CLIENT_FIRST_NAME", "Ann");
  sample.doc.SetTextByName("CLIENT_LAST_NAME", "Lee");
  Draw(false);
  const CDrawCall* first = TextCall(" Ann");  // framed: the lead blank
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->color, kBlue);
  // The lead blank has an advance of its own, hence four for " Ann". Text begins at x = 710, ten
  // units inside the field's left edge at 700, with or without a frame.
  EXPECT_EQ(first->advances.size(), 4u);
  EXPECT_EQ(first->logical, (std::vector<int>{710, 195}));
  const CDrawCall* last = TextCall("Lee");
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->logical, (std::vector<int>{710, 3195}));
  // The plain field on page 2 is underlined in the entered colour, the framed one not.
  ASSERT_EQ(LinesAtY(3195).size(), 1u);
  EXPECT_EQ(LinesAtY(3195)[0].color, kBlue);
  EXPECT_TRUE(LinesAtY(195).empty());
  // The page separator.
  ASSERT_EQ(LinesAtY(3000).size(), 1u);
  EXPECT_EQ(LinesAtY(3000)[0].logical, (std::vector<int>{0, 3000, 2550, 3000}));
}

TEST_F(FormPainterTest, AnUnknownVariableShowsItsTextOnTheErrorBackground) {
  Draw(false);
  const CField& unknown = fields.GetField(1);
  // Item 0 marks a field whose name the document does not know. The field is still built and
  // drawn, so the mistake is visible on the form.
  EXPECT_EQ(unknown.dataItem, 0u);
  auto fills = dc.CallsNamed("FillRectangle");
  EXPECT_TRUE(std::any_of(fills.begin(), fills.end(), [&](const CDrawCall& c) {
    return c.color == kRed && c.logical == std::vector<int>{700, 250, 1500, 310};
  }));
  auto texts = dc.CallsNamed("DrawText");
  // Found by its baseline, the second logical coordinate, so the test does not depend on the
  // wording of the error text.
  auto at = std::find_if(texts.begin(), texts.end(), [](const CDrawCall& c) { return c.logical.at(1) == 295; });
  ASSERT_NE(at, texts.end());
  // The error text is drawn without advances of its own, and no underline is drawn below it.
  EXPECT_TRUE(at->advances.empty());
  EXPECT_TRUE(LinesAtY(295).empty());
}

TEST_F(FormPainterTest, PrintingDrawsNoSeparatorNoUnderlineAndBlackText) {
  sample.doc.SetTextByName("CLIENT_LAST_NAME", "Lee");
  Draw(true);
  EXPECT_TRUE(LinesAtY(3000).empty());
  EXPECT_TRUE(LinesAtY(3195).empty());
  ASSERT_NE(TextCall("Lee"), nullptr);
  // The same entered value is blue on the screen.
  EXPECT_EQ(TextCall("Lee")->color, kBlack);
}

TEST_F(FormPainterTest, ASunkenPanelIsFivePixelRectangles) {
  Draw(false);
  std::vector<std::vector<int>> got;
  for (const CDrawCall& call : dc.CallsNamed("FillDeviceRect")) got.push_back(call.logical);
  // Stops the test before the erase below, which would step outside a vector of fewer than five
  // entries.
  ASSERT_GE(got.size(), 5u);
  got.erase(got.begin(), got.end() - 5);  // before them: the framed field's outline
  // (L, T, R, B) = (100, 3100, 200, 3200) at one pixel per unit.
  std::vector<std::vector<int>> want = {{101, 3101, 199, 3199}, {199, 3100, 200, 3200}, {101, 3199, 199, 3200},
                                        {100, 3100, 199, 3101}, {100, 3101, 101, 3200}};
  // The order is interior, right, bottom, top, left. Each edge is one pixel wide and the five
  // pieces share no pixel: the right edge owns both right corners, the top edge the upper left one
  // and the left edge the lower left one.
  EXPECT_EQ(got, want);
}

TEST(PicturePlacementTest, ShrinksToTheFrameThenFitsAndCentres) {
  // 2 x 1 inches at 1000 units per inch = 600 x 300 logical.
  EXPECT_EQ(PlacePicture({0, 0, 1200, 600}, 2000, 1000, 1000, 0), (KelRect{0, 0, 600, 300}));
  // The frame is half as wide as the picture's 600, so the height is halved as well, from 300 to
  // 150, and the picture keeps its shape.
  EXPECT_EQ(PlacePicture({0, 0, 300, 600}, 2000, 1000, 1000, 0), (KelRect{0, 0, 300, 150}));
  EXPECT_EQ(PlacePicture({0, 0, 1200, 600}, 2000, 1000, 1000, 0x30), (KelRect{0, 0, 1200, 600}));
  // Centred without enlarging: (1200 - 600) / 2 = 300 on the left and (600 - 300) / 2 = 150 at the
  // top. The case before it instead doubles the picture until it fills the frame.
  EXPECT_EQ(PlacePicture({0, 0, 1200, 600}, 2000, 1000, 1000, 0x0F), (KelRect{300, 150, 900, 450}));
  // With 0 units per inch no natural size can be computed, as it would mean dividing by zero, so
  // the whole frame is used.
  EXPECT_EQ(PlacePicture({0, 0, 1200, 600}, 2000, 1000, 0, 0), (KelRect{0, 0, 1200, 600}));  // damaged header
}

}  // namespace
