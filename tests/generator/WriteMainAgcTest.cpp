#include <gtest/gtest.h>

#include "generator/Generators.h"
#include "support/GeneratorTestSupport.h"

namespace tablesmith {
namespace {

// The lines after the header comment block, as built (trailing spaces kept).
std::vector<std::string> Body(const ProjectSettings& settings, const FieldList& fields = {}) {
  return test::BodyOf(WriteMainAgc, settings, fields);
}

// tests/data/main_default.agc.txt holds the lines after the header as built
// for the default settings (the fields do not change the file). To remake it
// after a deliberate change: TABLESMITH_UPDATE_GOLDEN=1 WriteMainAgcTest, then
// read the diff line by line before committing it.
TEST(WriteMainAgcTest, DefaultSettingsGiveTheGoldenLines) {
  EXPECT_TRUE(test::MatchesGolden(Body(ProjectSettings{}), "main_default.agc.txt"));
}

// Prefixes and title are inserted as stored, and only the studio edition
// (exactly, trailing blanks aside) includes the scene; nothing else changes.
TEST(WriteMainAgcTest, EditionPrefixesAndTitleAreInsertedAsStored) {
  const auto golden = test::ReadGolden("main_default.agc.txt");
  ProjectSettings settings;
  settings.AGKVERSION = "AGK Classic";
  settings.PROGRAMPREFIX = "";
  settings.LISTPREFIX = "L";
  settings.FHEADER = "My \"quoted\" title ";
  EXPECT_EQ(Body(settings),
            test::Replaced(golden, {{"Created with Tablesmith for AGK", settings.FHEADER},
                                    {"startup.scene", "startup.inc"},
                                    {"prg_", ""},
                                    {"list_", "L"}}));

  const std::pair<const char*, bool> editions[] = {
      {"AGK Studio", true},  {"AGK Studio  ", true}, {"AGK Studio2", false},
      {"agk studio", false}, {" AGK Studio", false}, {"", false},
  };
  for (const auto& [edition, studio] : editions) {
    ProjectSettings other;
    other.AGKVERSION = edition;
    const auto classic = test::Replaced(golden, {{"startup.scene", "startup.inc"}});
    EXPECT_EQ(Body(other), studio ? golden : classic) << "edition \"" << edition << "\"";
  }
}

TEST(WriteMainAgcTest, FieldsDoNotChangeTheFile) {
  const ProjectSettings settings;
  EXPECT_EQ(Body(settings), Body(settings, {test::F("id", "Integer"), test::F("n", "String")}));
}

TEST(WriteConstantsIncTest, SameSeventyFourLinesForEverySettingWithoutHeader) {
  LineWriter writer(test::FixedClock);
  WriteConstantsInc(ProjectSettings{}, {}, writer);
  const auto lines = writer.Lines();
  ASSERT_EQ(lines.size(), 74u);
  EXPECT_EQ(lines[0], "#constant    KEY_BACK         8");
  EXPECT_EQ(lines[8], "#constant    KEY_PAGEDOWN     34");
  EXPECT_EQ(lines[53], "#constant    KEY_F1           112");
  EXPECT_EQ(lines[61], "#constant    KEY_S1           186    ");
  EXPECT_EQ(lines[72], "#constant    KEY_S12          223");
  EXPECT_EQ(lines[73], "");
  for (std::size_t i = 0; i < 73; ++i) {
    EXPECT_EQ(lines[i].substr(0, 13), "#constant    ") << i;
    EXPECT_NE(lines[i][30], ' ') << "value starts in column 31: " << lines[i];
    EXPECT_EQ(lines[i][29], ' ') << lines[i];
    EXPECT_EQ(lines[i].find('\t'), std::string::npos);
  }

  ProjectSettings other;
  other.PROGRAMPREFIX = "x";
  other.AGKVERSION = "AGK Classic";
  LineWriter second(test::FixedClock);
  WriteConstantsInc(other, {test::F("a", "String")}, second);
  EXPECT_EQ(second.Lines(), lines);
}

}  // namespace
}  // namespace tablesmith
