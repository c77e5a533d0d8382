// The form compiler: the golden form byte for byte, a compiled form read
// back by the form reader, refused sources naming their line, and the form
// directory's texts.
#include <gtest/gtest.h>

#include "views/CFormDef.h"
#include "tests/views/GoldenForm.h"
#include "tools/lib/FormCompiler.h"

namespace {

using keltools::CompileFormDirectory;
using keltools::CompileForms;
using keltools::FormError;

TEST(FormCompiler, WritesTheGoldenFormByteForByte) {
  const auto forms = CompileForms(golden::kGoldenFormSource, "tiny.frm");
  ASSERT_EQ(forms.size(), 1u);
  EXPECT_EQ(forms[0].type, "FORM_DEF");
  EXPECT_EQ(forms[0].name, "F_TINY");
  EXPECT_EQ(forms[0].bytes, golden::GoldenForm());
}

TEST(FormCompiler, CompiledFormsReadBack) {
  const char* source = R"(
form F_TWO   # two pages, landscape
  size 3300 2550 landscape
font label "Times New Roman" 42 bold
font small "Courier New" 30 italic
page
  field CLIENT_SALARY 100 100 500 160 picture="#,##0" align=right prompt="Salary" framed sunken font=small
  panel 50 50 1000 300 style=2 face=#FF0000
page
  roundrect 10 20 30 40 5 6 pen=3
  line 0 1 2 3
  picture 100 100 400 400 "LOGOS.DLL SEAL" fit=0x30
  field CLIENT_SEX 100 400 300 460 choices="MF;Male,Female" upper display multiline disabled readonly
  text 10 20 label "\"Caf\u00e9\"" color=#010203
)";
  // The source above holds a literal \u00e9: replace it by the UTF-8 e-acute.
  std::string text = source;
  text.replace(text.find("\\u00e9"), 6, "\xC3\xA9");
  const auto forms = CompileForms(text, "two.frm");
  const CFormDef def = CFormDef::Read(forms.at(0).bytes, "F_TWO");
  EXPECT_EQ(def.GetPageCount(), 2);
  EXPECT_TRUE(def.GetForm().landscape);
  EXPECT_EQ(def.GetForm().pageWidth, 3300);
  ASSERT_EQ(def.GetFonts().size(), 2u);
  EXPECT_EQ(def.GetFonts()[0].lfWeight, 700);
  EXPECT_EQ(def.GetFonts()[1].lfItalic, 1);
  const auto fields = def.GetFields();
  ASSERT_EQ(fields.size(), 2u);
  EXPECT_EQ(fields[0]->font, 1);
  EXPECT_EQ(fields[0]->baseline, 160 - 15);
  EXPECT_EQ(def.GetFormats()[0].alignment, FA_RIGHT);
  EXPECT_EQ(def.GetFormats()[0].picture, "#,##0");
  EXPECT_EQ(def.GetAttributes()[0].flags, DWORD{FF_FRAMED | FF_SUNKEN});
  EXPECT_EQ(def.GetAttributes()[0].prompt, "Salary");
  EXPECT_EQ(def.GetAttributes()[1].flags,
            DWORD{FF_UPPERCASE | FF_DISPLAYONLY | FF_MULTILINE | FF_DISABLED | FF_READONLY});
  EXPECT_EQ(def.GetFormats()[1].choiceSpec, "MF;Male,Female");
  const auto& panel = std::get<FrPanel>(def.GetRecords()[3].body);
  EXPECT_EQ(panel.style, 2);
  EXPECT_EQ(panel.faceColor, 0x0000FF);
  EXPECT_EQ(panel.lightColor, kFormDefaultColor);
  const auto& round = std::get<FrRoundRect>(def.GetRecords()[5].body);
  EXPECT_EQ(round.penWidth, 3);
  EXPECT_EQ(round.ellipseHeight, 6);
  const auto& picture = std::get<FrMetafile>(def.GetRecords()[7].body);
  EXPECT_EQ(picture.picture, "LOGOS.DLL SEAL");
  EXPECT_EQ(picture.fit, 0x30);
  const auto& caption = std::get<FrText>(def.GetRecords()[9].body);
  EXPECT_EQ(caption.text, "\"Caf\xE9\"");  // cp1252
  EXPECT_EQ(caption.color, 0x030201);
  EXPECT_EQ(def.GetRecords()[9].page, 1);
  EXPECT_EQ(caption.advances.size(), 6u);
}

struct BadSource {
  const char* source;
  const char* message;
};

class RefusedFormSource : public testing::TestWithParam<BadSource> {};

TEST_P(RefusedFormSource, NamesItsLine) {
  try {
    CompileForms(GetParam().source, "bad.frm");
    FAIL() << GetParam().source;
  } catch (const FormError& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
  }
}

const BadSource kBadSources[] = {
    {"", "bad.frm: no form"},
    {"page\n", "bad.frm:1: page comes before the first form"},
    {"form F\nfont a Arial 30\n", "bad.frm:1: the form F has no page"},
    {"form F\npage\ntext 1 2 a \"x\"\n", "bad.frm:3: no font is declared before text"},
    {"form F\nfont a Arial 30\npage\ntext 1 2 b \"x\"\n", "bad.frm:4: unknown font b"},
    {"form F\nfont a Arial 30\npage\nfield X 10 10 5 20\n", "empty rectangle"},
    {"form F\nfont a Arial 30\npage\nfield X 1 2 30 40 colour=red\n", "unknown option colour="},
    {"form F\nfont a Arial 30\npage\nline 1 2 3\n", "line takes 4 to 4 values, not 3"},
    {"form F\nfont a Arial 30\npage\nline 1 2 3 x4\n", "'x4' is not a whole number"},
    {"form F\ncolors red default default\n", "'red' is not a colour"},
    {"form F\nfont a Arial 30\nfont a Arial 20\n", "declared twice"},
    {"form F\npage\nform f\npage\n", "the form f is defined twice"},
    {"form F\nline 1 2 3 4\n", "line comes before the first page"},
    {"form F\nfont a Arial 30\npage\ntext 1 2 a \"open\n", "no closing quote"},
    {"form F\nfont a Arial 30 bold=1\n", "unknown option bold="},
    {"form F\nfont a Arial 30\npage\npanel 1 2 3 4 style=5\n", "panel style is 0 to 4"},
    {"form F\nfont a Arial 30\npage\npicture 1 2 3 4 \"NOBLANK\"\n", "LIBRARY NAME"},
    {"form F\nfont a Arial 30\npage\nline 1 2 3 4 bold\n", "unknown flag bold for line"},
    {"form F\npage\ncircle 1 2 3\n", "unknown statement circle"},
};
INSTANTIATE_TEST_SUITE_P(Sources, RefusedFormSource, testing::ValuesIn(kBadSources));

TEST(FormCompiler, WritesTheFormDirectory) {
  const auto bytes = CompileFormDirectory(
      "group \"Data Entry\"\n  form \"Personal\" F_GLOBAL\n  form \"Family\" F_FAMILY \"children\"\n"
      "group Testing\n  form T F_T\n",
      "menu.src");
  // group, entries (title, name, note), group end; ...; directory end
  const char kExpected[] = "Data Entry\0Personal\0F_GLOBAL\0\0Family\0F_FAMILY\0children\0\0"
                           "Testing\0T\0F_T\0\0\0\0";
  const std::string expected(kExpected, sizeof kExpected - 1);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), expected);
  EXPECT_EQ(CompileFormDirectory("# nothing\n", "menu.src"), std::vector<BYTE>{0});
  EXPECT_THROW(CompileFormDirectory("form A B\n", "menu.src"), FormError);
  EXPECT_THROW(CompileFormDirectory("group \"\"\n", "menu.src"), FormError);
}

}  // namespace
