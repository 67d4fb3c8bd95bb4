#include "agk/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace tablesmith::agk {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The text after leading blanks and one sign; `negative` tells the sign.
std::string_view AfterSign(std::string_view text, bool& negative) {
  std::size_t at = 0;
  while (at < text.size() && IsBlank(text[at])) ++at;
  negative = at < text.size() && text[at] == '-';
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
  return text.substr(at);
}

// The power of ten of the first non-zero digit of a decimal number in
// `number` ("123.4" gives 2, "0.05e3" gives 1), for a number too large or
// too small for a Float: a power of 0 or more means too large.
long long LeadingPower(std::string_view number) {
  std::size_t at = 0;
  long long power = 0;
  bool found = false;
  for (; at < number.size() && IsDigit(number[at]); ++at) {
    if (found) {
      ++power;
    } else if (number[at] != '0') {
      found = true;
    }
  }
  if (at < number.size() && number[at] == '.') {
    for (++at; at < number.size() && IsDigit(number[at]); ++at) {
      if (found) continue;
      --power;
      if (number[at] != '0') found = true;
    }
  }
  if (at < number.size() && (number[at] == 'e' || number[at] == 'E')) {
    bool negative = false;
    const std::string_view digits = AfterSign(number.substr(at + 1), negative);
    long long exponent = 0;
    for (std::size_t i = 0; i < digits.size() && IsDigit(digits[i]); ++i) {
      if (exponent < 1'000'000) exponent = exponent * 10 + (digits[i] - '0');
    }
    power += negative ? -exponent : exponent;
  }
  return power;
}

}  // namespace

std::int32_t IntegerFromText(std::string_view text) {
  bool negative = false;
  const std::string_view digits = AfterSign(text, negative);
  // The magnitude, stopped at the 64-bit range of its sign.
  const std::uint64_t limit =
      negative ? std::uint64_t{1} << 63 : std::uint64_t{std::numeric_limits<std::int64_t>::max()};
  std::uint64_t magnitude = 0;
  for (std::size_t i = 0; i < digits.size() && IsDigit(digits[i]); ++i) {
    const auto digit = static_cast<std::uint64_t>(digits[i] - '0');
    magnitude = magnitude > (limit - digit) / 10 ? limit : magnitude * 10 + digit;
  }
  const std::uint64_t value = negative ? 0 - magnitude : magnitude;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

float FloatFromText(std::string_view text) {
  bool negative = false;
  const std::string_view number = AfterSign(text, negative);
  if (number.empty() || number[0] == '-' || number[0] == '+') return 0;
  float value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value,
                                            std::chars_format::general);
  if (error == std::errc::result_out_of_range) {
    const std::string_view digits = number.substr(0, static_cast<std::size_t>(end - number.data()));
    value = LeadingPower(digits) >= 0 ? std::numeric_limits<float>::infinity() : 0.0f;
  } else if (error != std::errc{}) {
    value = 0;
  }
  return negative ? -value : value;
}

std::string FloatToText(float value, int decimals) {
  // The largest Float has 39 digits before the point; more than 100 decimals
  // add only zeros.
  constexpr int kMostDecimals = 100;
  const int precision = decimals < 0 ? 0 : decimals > kMostDecimals ? kMostDecimals : decimals;
  char buffer[48 + kMostDecimals];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                    std::chars_format::fixed, precision);
  return std::string(buffer, result.ptr);
}

}  // namespace tablesmith::agk
