// The rule that decides whether a typed field or cell text may be stored:
// dates must be valid dates of their picture, number pictures want a number
// (and a lower bound when the spec gives one), a one-character code
// list wants one of its codes.  Shared by the form fields and the datasheet.
#pragma once
#include <string_view>

#include "platform/KelTypes.h"

// TRUE when text may be stored into a variable shown with picture and spec.
BOOL ValidateFieldText(std::string_view text, std::string_view picture, std::string_view spec);

// TRUE when the picture prints numbers: a '#' or '0' outside literal text,
// and no date run.
BOOL IsNumberPicture(std::string_view picture);

// TRUE when the whole text reads as a number the way ParseNumberText reads
// it: blanks, an optional "$" and sign ("-", "+", "("), digits with
// thousands commas and decimals, then an optional ")" or "%"; at least one
// digit.
BOOL IsNumberText(std::string_view text);
