#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tablesmith::agk {

// Numbers read from and written to text, by one rule on every system and in
// every locale (the decimal separator is always '.'), without the platform's
// `long` or the C locale.

// The integer at the start of a text (`Val`, integer literals): blanks
// (space, tab, line breaks), an optional sign, then decimal digits; what
// follows is ignored, and a text without digits there gives 0. The digits are
// read as a 64-bit integer that stops at its range, and that integer is then
// wrapped to 32 bits (two's complement) as the program's integers wrap:
// "99999999999" gives 1215752191, "-2147483649" gives 2147483647. Hex is not
// read ("0x1F" gives 0).
std::int32_t IntegerFromText(std::string_view text);

// The Float at the start of a text (`ValFloat`, float literals): blanks, an
// optional sign, then digits with an optional '.' and fraction and an
// optional exponent ("1.5e3"), or "inf", "infinity" or "nan" (any case). A
// value beyond the Float range gives infinity with its sign, one too small
// for it gives 0; a text without a number there gives 0.
float FloatFromText(std::string_view text);

// A Float with `decimals` digits after the point, rounded (`Str`); a negative
// count gives none.
std::string FloatToText(float value, int decimals);

}  // namespace tablesmith::agk
