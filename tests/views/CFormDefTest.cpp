// The form-definition reader: the hand-written golden form read back record
// by record, pages and skipped record types, and damaged forms (bad offsets,
// counts, lengths, indexes and unterminated texts) refused with the form's
// message, never read past their end.
#include <gtest/gtest.h>

#include <cstring>

#include "views/CFormDef.h"
#include "tests/views/GoldenForm.h"

namespace {

using golden::GoldenForm;
using golden::W;

// Overwrites one 32-bit word in place. The position counts words, not bytes, so word 35 is byte
// 140; W encodes the value exactly as the golden form's own words are.
void SetWord(std::vector<BYTE>& b, std::size_t word, std::int32_t value) {
  std::vector<BYTE> v;
  W(v, value);
  std::memcpy(b.data() + word * 4, v.data(), 4);
}

TEST(CFormDef, ReadsTheGoldenForm) {
  const std::vector<BYTE> bytes = GoldenForm();
  const CFormDef def = CFormDef::Read(bytes, "F_TINY");
  EXPECT_EQ(def.GetPageCount(), 1);
  EXPECT_EQ(def.GetForm().pageWidth, 2550);
  EXPECT_EQ(def.GetForm().pageHeight, 3300);
  EXPECT_FALSE(def.GetForm().landscape);
  EXPECT_EQ(def.GetForm().pageColor, 0x00C0C0C0);
  EXPECT_EQ(def.GetForm().fieldBackColor, kFormDefaultColor);
  // Skipped types would not be counted here. The text checked below is the third record.
  ASSERT_EQ(def.GetRecords().size(), 4u);

  const auto& text = std::get<FrText>(def.GetRecords()[2].body);
  EXPECT_EQ(text.text, "Sex");
  // One advance per character, so the three letters of "Sex" need three numbers.
  EXPECT_EQ(text.advances, (std::vector<int>{25, 21, 19}));
  EXPECT_EQ(text.x, 100);
  EXPECT_EQ(text.baseline, 200);
  EXPECT_EQ(text.color, 0x00800000);

  const auto fields = def.GetFields();
  ASSERT_EQ(fields.size(), 1u);
  EXPECT_EQ(fields[0]->dataName, "CLIENT_SEX");
  EXPECT_EQ(fields[0]->rect, (FormRect{300, 150, 600, 210}));
  EXPECT_EQ(fields[0]->x, 310);
  ASSERT_EQ(def.GetAttributes().size(), 1u);
  EXPECT_EQ(def.GetAttributes()[0].flags, DWORD{FF_FRAMED});
  EXPECT_EQ(def.GetAttributes()[0].prompt, "Sex");
  ASSERT_EQ(def.GetFormats().size(), 1u);
  EXPECT_EQ(def.GetFormats()[0].picture, "");
  EXPECT_EQ(def.GetFormats()[0].choiceSpec, "MF;Male,Female");
  ASSERT_EQ(def.GetFonts().size(), 1u);
  // In a Windows font description a negative height asks for the character height, not the cell
  // height, so the sign must survive the reading.
  EXPECT_EQ(def.GetFonts()[0].lfHeight, -38);
  EXPECT_EQ(def.GetFonts()[0].lfWeight, 400);
  EXPECT_EQ(def.GetFonts()[0].GetFaceName(), "Arial");
}

// A stream built word by word after an empty header whose tables are absent.
std::vector<BYTE> Stream(std::initializer_list<std::int32_t> words) {
  std::vector<BYTE> b;
  // Eight header words. The last is the byte offset of the record stream: 8 words of 4 bytes make
  // 32, so the records begin right behind the header. The zeros before it stand for absent tables.
  for (std::int32_t w : {0, 0, 0, 0, 0, 0, 0, 32}) W(b, w);
  for (std::int32_t w : words) W(b, w);
  return b;
}

// A record begins with its length in words, counting the length word itself, and then its type.
// {3, 9, 77} is thus stepped over as three words without knowing type 9. The lone 0 after the last
// record closes the stream.
TEST(CFormDef, PagesSkippedTypesAndRecordsBeforeTheFirstPage) {
  // FR_LINE before any page, a type 9 and a type 42 record (skipped), three pages.
  const auto form = Stream({11, FR_LINE, 0, 0, 0, 0, 1, 1, 2, 3, 4,  //
                            2,  FR_PAGE,                              //
                            3,  9,       77,                          //
                            2,  FR_PAGE,                              //
                            4,  42,      1, 2,                        //
                            2,  FR_PAGE,                              //
                            11, FR_RECT, 0, 0, 0, 0, 3, 10, 20, 30, 40, 0});
  const CFormDef def = CFormDef::Read(form, "F_PAGES");
  EXPECT_EQ(def.GetPageCount(), 3);
  // The line, three page records and the rectangle; types 9 and 42 leave no trace.
  ASSERT_EQ(def.GetRecords().size(), 5u);
  EXPECT_EQ(def.GetRecords()[0].page, 0);  // before the first FR_PAGE: page 0
  // The first page record keeps page 0, so the third brings the number to 2.
  EXPECT_EQ(def.GetRecords()[4].page, 2);
  const auto& rect = std::get<FrRect>(def.GetRecords()[4].body);
  EXPECT_EQ(rect.penWidth, 3);
  EXPECT_EQ(rect.rect, (FormRect{10, 20, 30, 40}));
  EXPECT_TRUE(def.GetFonts().empty());
  EXPECT_TRUE(def.GetAttributes().empty());
}

// Word positions in the golden form.
constexpr std::size_t kAttrCount = 8, kPromptOffset = 10, kFormatCount = 12, kChoiceOffset = 15;
// These are word indexes for SetWord. They follow from the exact layout of the golden form, so any
// word added to or taken from that form shifts the ones behind it.
constexpr std::size_t kFormLength = 35, kTextCount = 58, kFieldLength = 63, kFieldFont = 71, kFieldFormat = 72,
                      kFieldAttribute = 73;

// One case of damage: a single word of the otherwise good form is replaced, so the expected
// message can be traced to that word alone.
struct Damage {
  const char* what;
  std::size_t word;  // word to overwrite
  std::int32_t value;
  const char* message;  // part of the expected message
};

class DamagedForm : public testing::TestWithParam<Damage> {};

TEST_P(DamagedForm, IsRefusedWithTheFormsMessage) {
  const Damage& d = GetParam();
  std::vector<BYTE> bytes = GoldenForm();
  SetWord(bytes, d.word, d.value);
  // Only CArchiveException is caught, so any other exception fails the test. FAIL leaves the test
  // at once when the form is accepted.
  try {
    CFormDef::Read(bytes, "F_TINY");
    FAIL() << d.what << " was accepted";
  } catch (const CArchiveException& e) {
    EXPECT_EQ(e.GetCause(), CArchiveException::badSchema);
    EXPECT_NE(std::string(e.what()).find("The form F_TINY is damaged: "), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find(d.message), std::string::npos) << d.what << ": " << e.what();
  }
}

// The values sit at the edges of the checks. Length 0x40000000 is chosen so that times 4 bytes it
// makes 2 to the power 32, which would wrap to 0 in 32-bit arithmetic and look small. The
// misplaced font table is reported through the first font index that needs it, not as a table
// error.
const Damage kDamages[] = {
    {"stream offset past the end", 7, 10000, "offset 10000 of the record stream"},
    {"negative stream offset", 7, -4, "offset -4 of the record stream"},
    {"attribute table past the end", 0, 312, "field attribute table lies outside"},
    {"font table past the end", 2, 300, "font index 0 lies past the end of the font table"},
    {"record length 1", kFormLength, 1, "bad length 1"},
    {"record length past the end", kFormLength, 0x40000000, "bad length 1073741824"},
    {"FR_FORM too short", kFormLength, 10, "too short (10 words)"},
    {"field too short", kFieldLength, 11, "too short (11 words)"},
    {"text count past the record", kTextCount, 4, "bad character count 4"},
    {"negative text count", kTextCount, -1, "bad character count -1"},
    {"font index past the table", kFieldFont, 1, "font index 1 lies past the end"},
    {"negative font index", kFieldFont, -1, "font index -1"},
    {"format index past the table", kFieldFormat, 1, "refers past the end"},
    {"negative attribute index", kFieldAttribute, -2, "negative table index"},
    {"huge attribute count", kAttrCount, 1000000, "bad count 1000000"},
    {"negative format count", kFormatCount, -1, "bad count -1"},
    {"prompt offset past the end", kPromptOffset, 400, "offset 400 of a prompt text"},
    {"choice offset negative", kChoiceOffset, -1, "offset -1 of a choice spec"},
};
INSTANTIATE_TEST_SUITE_P(Damages, DamagedForm, testing::ValuesIn(kDamages));

TEST(CFormDef, UnterminatedTextsAreRefused) {
  {  // the field's name runs to the end of its record
    std::vector<BYTE> bytes = GoldenForm();
    // The name starts at byte 296, which is word 74, right behind the attribute index in word 73.
    // "CLIENT_SEX" takes ten bytes, so these two are its terminator and the padding, and
    // overwriting both leaves no zero before the record ends.
    bytes[296 + 10] = 'A', bytes[296 + 11] = 'B';
    EXPECT_THROW(CFormDef::Read(bytes, "F_TINY"), CArchiveException);
  }
  {  // the last pool text runs to the end of the resource
    std::vector<BYTE> bytes = GoldenForm();
    bytes.resize(bytes.size() - 4);  // also drops the end of the stream
    EXPECT_THROW(CFormDef::Read(bytes, "F_TINY"), CArchiveException);
  }
}

TEST(CFormDef, EveryShorterPrefixIsRefused) {
  const std::vector<BYTE> bytes = GoldenForm();
  // Starts with no bytes at all and stops one short of the full form, so the whole form itself is
  // not among the refused ones.
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    const std::vector<BYTE> prefix(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_THROW(CFormDef::Read(prefix, "F_TINY"), CArchiveException) << n << " bytes";
  }
}

// Many single-byte changes are harmless, for instance in a coordinate or a colour, so both
// outcomes are allowed. What must hold is that an accepted form has only usable indexes and that
// no other exception escapes.
TEST(CFormDef, EveryByteChangeIsReadOrRefused) {
  const std::vector<BYTE> bytes = GoldenForm();
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    for (BYTE value : {BYTE{0x00}, BYTE{0x7F}, BYTE{0xFF}}) {
      std::vector<BYTE> changed = bytes;
      changed[i] = value;
      try {
        const CFormDef def = CFormDef::Read(changed, "F_TINY");
        for (const FrField* f : def.GetFields()) {
          // The cast turns a negative index into a huge number, so this one comparison checks both
          // ends of the range.
          EXPECT_LT(static_cast<std::size_t>(f->format), def.GetFormats().size());
          EXPECT_LT(static_cast<std::size_t>(f->attribute), def.GetAttributes().size());
          EXPECT_LT(static_cast<std::size_t>(f->font), def.GetFonts().size());
        }
      } catch (const CArchiveException&) {
      }
    }
  }
}

}  // namespace
