// Val, ValFloat and Str read and write numbers by one rule on every system
// and in every locale.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

#include "agk/NumberText.h"

namespace tablesmith::agk {
namespace {

TEST(AgkNumberTextTest, ValReadsA64BitIntegerAndWrapsItTo32Bits) {
  const struct {
    const char* text;
    std::int32_t value;
  } cases[] = {
      {"42", 42},
      {"  \t-17", -17},
      {"+8", 8},
      {"12abc", 12},
      {"", 0},
      {"abc", 0},
      {"- 5", 0},
      {"+-5", 0},
      {"007", 7},
      {"0x1F", 0},
      {"2147483647", 2147483647},
      {"2147483648", -2147483647 - 1},
      {"-2147483649", 2147483647},
      {"99999999999", 1215752191},
      {"99999999999999999999", -1},  // stops at the 64-bit edge, then wraps
      {"-99999999999999999999", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IntegerFromText(c.text), c.value) << '"' << c.text << '"';
  }
}

TEST(AgkNumberTextTest, ValFloatReadsTheDecimalPointInEveryLocale) {
  // The decimal separator of the process's locale must not matter (the
  // wizard's Qt sets the user's locale).
  const char* german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  const struct {
    const char* text;
    float value;
  } cases[] = {
      {"1.5", 1.5f},    {" -2.25kg", -2.25f}, {"+.5", 0.5f}, {"3.", 3.0f},
      {"1e3", 1000.0f}, {"1,5", 1.0f},        {"", 0.0f},    {"x1", 0.0f},
      {"1e-60", 0.0f},  {"0x10", 0.0f},       {"-+1", 0.0f},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FloatFromText(c.text), c.value) << '"' << c.text << '"';
  }
  EXPECT_EQ(FloatFromText("1e40"), std::numeric_limits<float>::infinity());
  EXPECT_EQ(FloatFromText("-1e400"), -std::numeric_limits<float>::infinity());
  EXPECT_EQ(FloatFromText("100000000000000000000000000000000000000000000"),
            std::numeric_limits<float>::infinity());
  EXPECT_TRUE(std::isnan(FloatFromText("nan")));
  EXPECT_EQ(FloatToText(1.5f, 6), "1.500000");
  EXPECT_EQ(FloatToText(-2.25f, 1), "-2.2");  // rounded to even, as printf does
  EXPECT_EQ(FloatToText(3.0f, -1), "3");
  if (german) std::setlocale(LC_NUMERIC, "C");
}

}  // namespace
}  // namespace tablesmith::agk
