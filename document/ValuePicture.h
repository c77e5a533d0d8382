// Value pictures: the format texts of fields, columns and print lists.  Up to
// three sections (positive;negative;zero); runs of '#' '0' ',' '.' print the
// number, '%' multiplies by 100, runs of 'd' 'm' 'y' print a date, a double
// quote quotes literal text, a backslash escapes one character and '_' leaves
// the width of the next character blank.  Every output character gets one
// width entry, measured from a 2048-unit ABC width table scaled by MulDiv.
#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/KelTypes.h"

// The three ABC widths of one character, measured at a height of 2048 units.
struct ABCWidth {
  int abcA = 0;
  unsigned abcB = 0;
  int abcC = 0;
};
using CharWidthTable = std::array<ABCWidth, 256>;

// Where formatted characters go: the text, and optionally one width each.
struct PictureOutput {
  std::string& text;
  std::vector<DWORD>* widths = nullptr;
  int scale = 0;
  const CharWidthTable* widthTable = nullptr;
  BOOL leadBlank = FALSE;
};

// TRUE when a 'd', 'm' or 'y' outside literal text makes this a date picture.
BOOL IsDatePicture(std::string_view picture);

// Typed text to a number (a day number for date pictures); 0 without digits.
double ParseNumberText(std::string_view text, std::string_view picture);
// The same for a caller that classified the picture once (IsDatePicture).
double ParseNumberTextAs(std::string_view text, std::string_view picture, BOOL datePicture);

// One section of a picture (up to its ';'), the text and widths emptied first.
void FormatNumberPicture(double value, std::string_view picture, const PictureOutput& out);

// The text of an edit box: the plain number (or mm/dd/yyyy date) without the
// picture's literals and separators.
void FormatNumberForEdit(double value, std::string_view picture, std::string& out);
void FormatNumberForEditAs(double value, std::string_view picture, BOOL datePicture, std::string& out);
// The edit text of a number picture (not a date) read once, for writers that
// format many numbers in one picture: its first digit run's decimals and
// whether it multiplies by 100 ('%'); no digits when a ';' or nothing comes
// before the first digit.  FormatEditNumber(v, ReadEditNumberForm(p), out)
// is FormatNumberForEditAs(v, p, FALSE, out).
struct EditNumberForm {
  bool digits = false;
  int precision = -1;
  double multiplier = 1.0;
};
EditNumberForm ReadEditNumberForm(std::string_view picture);
void FormatEditNumber(double value, const EditNumberForm& form, std::string& out);
// Below this magnitude the edit text of a number in picture reads back
// (ParseNumberText) to a number whose edit text is the same, so a writer of
// derived values may store it without the round trip; 0 when the picture
// gives no such bound (several sections, a '%' not after the digit run, a
// date, no digit run).
double EditRoundTripLimit(std::string_view picture);

// A text cell: the lead blank only without a picture; "@_)" adds the room of
// a closing parenthesis.
void FormatStringForGrid(std::string_view text, std::string_view picture, const PictureOutput& out);

// "," every three digits going left from the end of the first run of digits.
void InsertThousandsSeparators(std::string& text);

// printf-style formatting in the "C" locale into a caller's buffer; the
// number of characters written, or -1 (and an empty buffer) when it failed
// or did not fit.
int FormatToBuffer(char* buffer, std::size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));

// The section that displays a number: a value of 0 or less with a ';' in the
// picture is made non-negative and shown by the second section (non-zero) or
// the third, else the first (zero).
std::string_view SelectDisplaySection(double& value, std::string_view picture);

// The section an edit box uses for a value of 0 or less: negative the second,
// zero the third or else the second; the value keeps its sign.
std::string_view SelectEditSection(double value, std::string_view picture);
