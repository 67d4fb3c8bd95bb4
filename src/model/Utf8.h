#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tablesmith {

// Number of Unicode code points in a UTF-8 text. Lengths and limits of the
// system count characters, never bytes.
std::size_t Utf8Length(std::string_view text);

// The first `count` code points of a UTF-8 text; never splits a character.
std::string Utf8Prefix(std::string_view text, std::size_t count);

// The length in bytes of the well-formed UTF-8 sequence that starts at `at`
// (1 to 4), or 0 when the bytes there are not one: a stray continuation byte,
// a cut sequence, an overlong form, a surrogate or a code point past U+10FFFF.
std::size_t Utf8SequenceAt(std::string_view text, std::size_t at);

// True when the texts are equal with ASCII letters compared without case, as
// AGK compares its names and Windows its file names (other bytes must match).
bool SameIgnoringCase(std::string_view a, std::string_view b);

// The text without its trailing blanks (only the space character counts).
std::string_view WithoutTrailingSpaces(std::string_view text);

}  // namespace tablesmith
