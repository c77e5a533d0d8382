// Which typed texts a field accepts: dates by their picture, numbers by a
// number picture with an optional lower bound, one-character codes by the
// code list; literals inside a picture never make it a date picture.
#include <gtest/gtest.h>

#include "views/FieldValidation.h"

namespace {

struct ValidationCase {
  const char* text;
  const char* picture;
  const char* spec;
  bool valid;
};

class ValidateFieldTextTest : public testing::TestWithParam<ValidationCase> {};

TEST_P(ValidateFieldTextTest, DecidesLikeTheFieldRules) {
  const ValidationCase& c = GetParam();
  EXPECT_EQ(ValidateFieldText(c.text, c.picture, c.spec) != FALSE, c.valid)
      << "text \"" << c.text << "\" picture \"" << c.picture << "\" spec \"" << c.spec << "\"";
}

INSTANTIATE_TEST_SUITE_P(Cases, ValidateFieldTextTest, testing::Values(
    ValidationCase{"", "#,##0", ">=100", true},             // deleting the text stores a blank
    ValidationCase{"", "", "MF;Male,Female", true},
    ValidationCase{"03/15/1970", "mm/dd/yyyy", "", true},
    ValidationCase{"02/30/1970", "mm/dd/yyyy", "", false},  // no such day
    ValidationCase{"soon", "mm/dd/yyyy", "", false},
    ValidationCase{"99", "#,##0", ">=100", false},
    ValidationCase{"100", "#,##0", ">=100", true},
    ValidationCase{"1,250", "#,##0", ">=100", true},
    ValidationCase{"ten", "#,##0", ">=100", false},         // no number at all
    ValidationCase{"abc", "#,##0", "", false},              // no bound: still a number field
    ValidationCase{"$1,234.50", "$#,##0.00", "", true},
    ValidationCase{"(12)", "#,##0;(#,##0)", "", true},
    ValidationCase{"-", "#,##0", "", false},                // half-typed: not yet a number
    ValidationCase{"12%", "0%", "", true},
    ValidationCase{"12abc", "0", "", false},
    ValidationCase{"12", "0\" days\"", "", true},            // 'd' and 'y' in a literal are no date
    ValidationCase{"12", "0\\d", "", true},
    ValidationCase{"anything", "@", "", true},              // a text picture takes any text
    ValidationCase{"M", "", "MF;Male,Female", true},
    ValidationCase{"MF", "", "MF;Male,Female", false},
    ValidationCase{"X", "", "MF;Male,Female", false},
    ValidationCase{"Male", "", "MF;Male,Female", false},     // descriptions are for the list
    ValidationCase{"F", "", "MF", true},                    // codes without descriptions
    ValidationCase{"Male", "", "", true}));

TEST(NumberPictureTest, DigitPlaceholdersOutsideLiteralsMakeANumberPicture) {
  EXPECT_TRUE(IsNumberPicture("#,##0"));
  EXPECT_TRUE(IsNumberPicture("\"Age \"0"));
  EXPECT_FALSE(IsNumberPicture("\"0\""));
  EXPECT_FALSE(IsNumberPicture("\\0"));
  EXPECT_FALSE(IsNumberPicture("mm/dd/yyyy"));
  EXPECT_FALSE(IsNumberPicture("@"));
  EXPECT_FALSE(IsNumberPicture(""));
}

}  // namespace
