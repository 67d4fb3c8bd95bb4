/*
 * Checks the settings table against a default ProjectSettings. Each named descriptor must be found
 * by FindSetting and print the expected default. AssignSetting parses a value by its setting's
 * kind and stores it only when it fits. Otherwise it leaves the old value and returns an error
 * that names the setting. The switch kind, used by KEYBOARD, has its own allowed-values text and
 * refusal message.
 */
#include "model/ProjectSettings.h"

#include <gtest/gtest.h>

namespace tablesmith {
namespace {

TEST(ProjectSettingsTest, DefaultsAndDescriptorsAgree) {
  const ProjectSettings settings;
  // The table below has 30 rows. The 31st setting, OUTPUTFOLDER, has a default that depends on the
  // system, so it is checked after the loop.
  ASSERT_EQ(AllSettings().size(), 31u);
  // clang-format off
  const std::pair<const char*, const char*> expected[] = {
      {"FHEADER", "Created with Tablesmith for AGK"}, {"PROJECTNAME", "MyTablesmith.agk"},
      {"AGKVERSION", "AGK Studio"},   {"PROGRAMPREFIX", "prg_"},   {"TABLENAME", "file.db"},
      {"THEME", "Theme1"},            {"TEXTSOZE", "20"},          {"SCROLLBARWIDTH", "30"},
      {"LISTX1", "30"},               {"LISTY1", "60"},            {"LISTW", "650"},
      {"LISTH", "500"},               {"LISTPREFIX", "list_"},     {"LISTMAXRECORDS", "20"},
      {"FORMPREFIX", "form_"},        {"FORMW", "570"},            {"FORMH", "230"},
      {"FORMX1", "490"},              {"FORMY1", "185"},           {"EDITBOXTEXTSIZE", "30"},
      {"EDITBOXHEIGHT", "30"},        {"EDITBOXOFFSET", "140"},    {"MESSAGEPREFIX", "mespopup_"},
      {"MBOXX", "465"},               {"MBOXY", "300"},            {"MBOXW", "300"},
      {"MBOXH", "200"},               {"MESSAGETEXTSIZE", "40"},   {"MESSAGEHEADERTEXTSIZE", "25"},
      {"KEYBOARD", "0"},
  };
  // clang-format on
  for (const auto& [name, value] : expected) {
    const SettingInfo* info = FindSetting(name);
    ASSERT_NE(info, nullptr) << name;
    EXPECT_EQ(SettingValueText(settings, *info), value) << name;
  }
#ifndef _WIN32
  // Outside Windows only the last 18 characters are compared, which is the length of
  // "/Tablesmith_output". The part of the default folder before them is not checked.
  EXPECT_EQ(settings.OUTPUTFOLDER.substr(settings.OUTPUTFOLDER.size() - 18), "/Tablesmith_output");
#else
  EXPECT_EQ(settings.OUTPUTFOLDER, "c:\\Tablesmith_output");
#endif
}

TEST(ProjectSettingsTest, AssignChecksLimitsByKind) {
  struct Case {
    const char* name;
    std::string value;
    bool accepted;
    std::string stored;
  };
  // A number must be plain decimal digits with an optional leading minus, so a plus sign, a blank,
  // letters and empty text are refused. TEXTSOZE spans -32768 to 32767 and LISTX1 the 32-bit
  // range. Leading zeros count toward an entry of seven characters. Text limits count characters,
  // not bytes, so 19 umlauts pass where 20 ASCII letters fail.
  const Case cases[] = {
      {"TEXTSOZE", "-5", true, "-5"},
      {"TEXTSOZE", "32767", true, "32767"},
      {"TEXTSOZE", "-32768", true, "-32768"},
      {"TEXTSOZE", "32768", false, ""},
      {"TEXTSOZE", "0000012", true, "12"},  // seven characters fit the entry
      {"TEXTSOZE", "00000012", false, ""},  // eight do not
      {"TEXTSOZE", "12a", false, ""},
      {"TEXTSOZE", "", false, ""},
      {"TEXTSOZE", "-", false, ""},
      {"TEXTSOZE", "+5", false, ""},
      {"TEXTSOZE", " 5", false, ""},
      {"LISTX1", "-2147483648", true, "-2147483648"},
      {"LISTX1", "2147483648", false, ""},
      {"MESSAGEHEADERTEXTSIZE", "25", true, "25"},
      {"MESSAGEHEADERTEXTSIZE", "26", false, ""},
      {"KEYBOARD", "1", true, "1"},  // a switch: 0 or 1 only
      {"KEYBOARD", "0", true, "0"},
      {"KEYBOARD", "2", false, ""},
      {"KEYBOARD", "-1", false, ""},
      {"KEYBOARD", "on", false, ""},
      {"PROGRAMPREFIX", "", true, ""},
      {"PROGRAMPREFIX", std::string(19, 'p'), true, std::string(19, 'p')},
      {"PROGRAMPREFIX", std::string(20, 'p'), false, ""},
      {"PROGRAMPREFIX", "äöüäöüäöüäöüäöüäöüä", true, "äöüäöüäöüäöüäöüäöüä"},  // 19 characters
      {"FHEADER", " keeps blanks  ", true, " keeps blanks  "},
      {"OUTPUTFOLDER", std::string(255, 'o'), false, ""},
  };
  for (const Case& c : cases) {
    ProjectSettings settings;
    const SettingInfo& info = *FindSetting(c.name);
    // Taken before the assignment, so a refused value can be shown to leave the setting exactly as
    // it was.
    const std::string before = SettingValueText(settings, info);
    const auto error = AssignSetting(settings, info, c.value);
    EXPECT_EQ(!error, c.accepted) << c.name << "=" << c.value;
    EXPECT_EQ(SettingValueText(settings, info), c.accepted ? c.stored : before)
        << c.name << "=" << c.value;
    if (error) {
      // Every refusal message must contain the setting's name.
      EXPECT_NE(error->find(c.name), std::string::npos) << *error;
    }
  }
}

TEST(ProjectSettingsTest, SwitchIsDescribedAndRefusedAsOneAndZero) {
  const SettingInfo& keyboard = *FindSetting("KEYBOARD");
  EXPECT_TRUE(IsSwitch(keyboard));
  EXPECT_FALSE(IsSwitch(*FindSetting("TEXTSOZE")));
  EXPECT_EQ(SettingAllowedText(keyboard), "0 (off) or 1 (on)");
  EXPECT_EQ(SettingAllowedText(*FindSetting("TEXTSOZE")), "whole number from -32768 to 32767");
  ProjectSettings settings;
  // The refusal quotes the rejected value and then reuses the text that SettingAllowedText gives.
  EXPECT_EQ(AssignSetting(settings, keyboard, "2"), "KEYBOARD: \"2\" is not 0 (off) or 1 (on)");
}

}  // namespace
}  // namespace tablesmith
