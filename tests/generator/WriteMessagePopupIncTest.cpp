/*
 * Checks the message popup include generator. With default settings its body must be 72 lines
 * equal to a stored golden file. With other settings the body must equal that golden text with
 * only the message and program prefixes replaced, which shows that the form and list prefixes, the
 * edition, the box width and the fields leave the text alone.
 */
#include <gtest/gtest.h>

#include "generator/Generators.h"
#include "support/GeneratorTestSupport.h"

namespace tablesmith {
namespace {

// The lines after the header comment block, which must open the file.
test::Lines Body(const ProjectSettings& settings, const FieldList& fields = {}) {
  return test::BodyOf(WriteMessagePopupInc, settings, fields);
}

TEST(WriteMessagePopupIncTest, DefaultPrefixesGiveTheSeventyTwoLines) {
  const auto body = Body(ProjectSettings{});
  ASSERT_EQ(body.size(), 72u);
  EXPECT_TRUE(test::MatchesGolden(body, "popup_default.inc.txt"));

  // Two empty lines before setup(), two after the last endfunction; the
  // Cancel sprite's line has one blank less before "=" than the other four.
  EXPECT_EQ(body[0], "");
  EXPECT_EQ(body[1], "");
  EXPECT_EQ(body[2], "function mespopup_setup()");
  EXPECT_EQ(body[10], "    mespopup_border_img_ID     = CreateSprite(mespopup_border_img)");
  EXPECT_EQ(body[14], "    mespopup_cancelbtn_img_ID    = CreateSprite(mespopup_cancelbtn_img)");
  EXPECT_EQ(body[65], "        DeleteText(mespopup_header_txt_ID)        ");
  EXPECT_EQ(body[69], "endfunction");
  EXPECT_EQ(body[70], "");
  EXPECT_EQ(body[71], "");
}

TEST(WriteMessagePopupIncTest, OnlyTheMessageAndProgramPrefixesChangeTheText) {
  const auto golden = test::ReadGolden("popup_default.inc.txt");
  // The empty pair shows a prefix can vanish entirely; "Pop" and "g" show a replacement goes in
  // verbatim, with nothing added between it and the rest of the name.
  const std::pair<std::string, std::string> prefixes[] = {{"", ""}, {"Pop", "g"}};
  for (const auto& [message, program] : prefixes) {
    ProjectSettings settings;
    settings.MESSAGEPREFIX = message;
    settings.PROGRAMPREFIX = program;
    settings.FORMPREFIX = "";
    settings.LISTPREFIX = "zz";
    settings.AGKVERSION = "AGK Classic";
    // A negative box width shows that MBOXW does not reach the text at all, since the expected
    // lines come from the golden file.
    settings.MBOXW = -7;
    const FieldList fields = {test::F("id", "Integer"), test::F("name", "String")};
    EXPECT_EQ(Body(settings, fields),
              test::Replaced(golden, {{"mespopup_", message}, {"prg_", program}}))
        << "MESSAGEPREFIX \"" << message << "\", PROGRAMPREFIX \"" << program << "\"";
  }
  // Both prefixes empty, checked directly on two lines without Replaced: mespopup_setup becomes
  // setup and mespopup_border_img becomes border_img.
  ProjectSettings empty;
  empty.MESSAGEPREFIX = "";
  empty.PROGRAMPREFIX = "";
  const auto body = Body(empty);
  EXPECT_EQ(body[2], "function setup()");
  EXPECT_EQ(body[4], "    border_img         = LoadImage(theme+\"border.png\")");
}

}  // namespace
}  // namespace tablesmith
