#include "model/InputText.h"

#include <gtest/gtest.h>

namespace tablesmith {
namespace {

using namespace std::string_literals;

TEST(InputTextTest, AcceptsPrintableUtf8AndNamesWhatElseItFinds) {
  struct Case {
    std::string text;
    const char* problem;  // a part of the reason; null when the text is fine
  };
  const Case cases[] = {
      {"", nullptr},
      {"Größe ✓ \xF0\x9F\x98\x80 ~", nullptr},
      {"\xEF\xBF\xBF", nullptr},  // U+FFFF is a character
      {"a\0b"s, "NUL (\\x00) at position 2"},
      {"a\tb", "tab"},
      {"line\r\n", "carriage return"},
      {"\x7F", "delete"},
      {"\xC2\x85", "control character (\\x85)"},  // NEL, a C1 control
      {"caf\xE9", "not valid UTF-8 text (byte \\xE9 at position 4)"},
      {"\xC0\xAF", "not valid UTF-8"},          // overlong "/"
      {"\xED\xA0\x80", "not valid UTF-8"},      // a UTF-16 surrogate
      {"\xF4\x90\x80\x80", "not valid UTF-8"},  // above U+10FFFF
      {"\xE2\x9C", "not valid UTF-8"},          // cut short
  };
  for (const Case& c : cases) {
    const auto problem = ProblemWithText(c.text);
    if (!c.problem) {
      EXPECT_FALSE(problem) << *problem;
      continue;
    }
    ASSERT_TRUE(problem) << c.problem;
    EXPECT_NE(problem->find(c.problem), std::string::npos) << *problem;
  }
}

TEST(InputTextTest, ExcerptIsShortAndPrintable) {
  EXPECT_EQ(Excerpt("plain"), "plain");
  EXPECT_EQ(Excerpt("a\0\t\xFF\xC2\x85z"s), "a\\x00\\x09\\xFF\\xC2\\x85z");
  EXPECT_EQ(Excerpt(std::string(1 << 20, 'x'), 5), "xxxxx... (1048576 bytes)");
  EXPECT_EQ(Excerpt("ééé", 2), "éé... (6 bytes)") << "never cuts a character";
}

}  // namespace
}  // namespace tablesmith
