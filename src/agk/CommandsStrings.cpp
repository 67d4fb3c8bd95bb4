// Strings and numbers: the conversions the program shows and reads records with.
#include <cmath>

#include "agk/Commands.h"
#include "agk/NumberText.h"
#include "model/InputText.h"

namespace tablesmith::agk {
namespace {

using B = TypeRef::Base;
// Ids, positions and lengths of the string commands are Integer arguments; Part takes them widened
// to long long, so the arithmetic in Right and Mid cannot overflow.
constexpr ArgType I = ArgType::Integer;
constexpr ArgType F = ArgType::Float;
constexpr ArgType S = ArgType::String;

// Mid, Left and Right count bytes of the string; a count past the end is cut.
std::string Part(const std::string& text, long long start, long long count) {
  // A negative start counts as 0, so Mid at position 0 or below reads from the first byte.
  if (start < 0) start = 0;
  // A negative count, or a start at or past the end, gives an empty string; this also keeps substr
  // from throwing on a start beyond the size.
  if (count < 0 || start >= static_cast<long long>(text.size())) return {};
  return text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(count));
}

}  // namespace

void AddStringAndMathCommands(CommandTable& t) {
  t.Add("Str", {I}, B::String,
        [](Engine&, const Arguments& a) { return StringValue(std::to_string(a[0].integer)); });
  t.Add("Str", {F}, B::String,
        [](Engine&, const Arguments& a) { return StringValue(FloatToText(a[0].real, 6)); });
  t.Add("Str", {F, I}, B::String, [](Engine&, const Arguments& a) {
    return StringValue(FloatToText(a[0].real, a[1].integer));
  });
  t.Add("Val", {S}, B::Integer,
        [](Engine&, const Arguments& a) { return IntegerValue(IntegerFromText(a[0].text)); });
  t.Add("ValFloat", {S}, B::Float,
        [](Engine&, const Arguments& a) { return FloatValue(FloatFromText(a[0].text)); });
  t.Add("Chr", {I}, B::String, [](Engine&, const Arguments& a) {
    // Only the low 8 bits of the code are kept: Chr(321) gives the same byte as Chr(65), since 321
    // & 0xFF is 65.
    return StringValue(std::string(1, static_cast<char>(a[0].integer & 0xFF)));
  });
  t.Add("Asc", {S}, B::Integer, [](Engine&, const Arguments& a) {
    // An empty string gives 0; otherwise the first byte is read unsigned, so a byte of a UTF-8
    // sequence gives 128 to 255, not a negative number.
    return IntegerValue(a[0].text.empty() ? 0 : static_cast<unsigned char>(a[0].text[0]));
  });
  t.Add("Len", {S}, B::Integer, [](Engine&, const Arguments& a) {
    // Len counts bytes, so a UTF-8 character beyond ASCII counts more than once.
    return IntegerValue(static_cast<std::int32_t>(a[0].text.size()));
  });
  t.Add("Left", {S, I}, B::String,
        [](Engine&, const Arguments& a) { return StringValue(Part(a[0].text, 0, a[1].integer)); });
  t.Add("Right", {S, I}, B::String, [](Engine&, const Arguments& a) {
    const long long size = static_cast<long long>(a[0].text.size());
    // The count is clamped to the size so that the start, size - count, is never negative:
    // Right("abc", 5) gives count 3, start 0 and the whole string.
    const long long count = std::min<long long>(a[1].integer, size);
    return StringValue(Part(a[0].text, size - count, count));
  });
  t.Add("Mid", {S, I, I}, B::String, [](Engine&, const Arguments& a) {
    // Mid's position is 1-based and a negative count means the rest of the text: Mid("hello", 2,
    // 3) calls Part with start 1 and count 3, giving "ell".
    const long long count =
        a[2].integer < 0 ? static_cast<long long>(a[0].text.size()) : a[2].integer;
    return StringValue(Part(a[0].text, a[1].integer - 1LL, count));
  });
  t.Add("Upper", {S}, B::String, [](Engine&, const Arguments& a) {
    std::string text = a[0].text;
    for (char& c : text) {
      // Only ASCII a to z change; other bytes, UTF-8 included, are kept as they are.
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return StringValue(std::move(text));
  });
  t.Add("Lower", {S}, B::String,
        [](Engine&, const Arguments& a) { return StringValue(AsciiLower(a[0].text)); });
  t.Add("Abs", {F}, B::Float,
        [](Engine&, const Arguments& a) { return FloatValue(std::fabs(a[0].real)); });
  t.Add("Trunc", {F}, B::Integer, [](Engine&, const Arguments& a) {
    // Trunc, Floor and Ceil make the value whole with the std function first; Round gives the raw
    // value to FloatToInteger and takes its integer.
    return IntegerValue(FloatToInteger(std::trunc(a[0].real)));
  });
  t.Add("Round", {F}, B::Integer,
        [](Engine&, const Arguments& a) { return IntegerValue(FloatToInteger(a[0].real)); });
  t.Add("Floor", {F}, B::Integer, [](Engine&, const Arguments& a) {
    return IntegerValue(FloatToInteger(std::floor(a[0].real)));
  });
  t.Add("Ceil", {F}, B::Integer, [](Engine&, const Arguments& a) {
    return IntegerValue(FloatToInteger(std::ceil(a[0].real)));
  });
  t.Add("Mod", {I, I}, B::Integer, [](Engine&, const Arguments& a) {
    // A zero divisor becomes an EngineError, which the interpreter reports at the call, instead of
    // undefined behaviour in C++.
    if (a[1].integer == 0) throw EngineError{"Mod by zero"};
    // In 64 bits, so that the smallest Integer Mod -1 gives 0 instead of a trap.
    return IntegerValue(static_cast<std::int32_t>(std::int64_t{a[0].integer} % a[1].integer));
  });
}

}  // namespace tablesmith::agk
