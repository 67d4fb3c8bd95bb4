/*
 * Checks that DeclaredNames reads the generated program for the given settings and fields and
 * returns each declared name with its kind and, for members, its owning type. Text inside comments
 * is skipped. Declares matches kind, name and owner together. Mentions matches the name alone, so
 * a false result proves the name is absent under every kind.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "generator/DeclaredNames.h"
#include "support/TestSupport.h"

using namespace tablesmith;
using Kind = DeclaredName::Kind;

namespace {

// Owner defaults to empty, so a check for a non-member also requires that no owner is recorded.
bool Declares(const std::vector<DeclaredName>& names, Kind kind, const std::string& name,
              const std::string& owner = "") {
  return std::any_of(names.begin(), names.end(), [&](const DeclaredName& d) {
    return d.kind == kind && d.name == name && d.owner == owner;
  });
}

bool Mentions(const std::vector<DeclaredName>& names, const std::string& name) {
  return std::any_of(names.begin(), names.end(),
                     [&](const DeclaredName& d) { return d.name == name; });
}

}  // namespace

TEST(DeclaredNamesTest, ReadsEveryKindOfDeclarationFromTheGeneratedText) {
  ProjectSettings settings;
  settings.FORMPREFIX = "entry_";
  // FORMPREFIX entry_ shows that settings reach the names, as in entry_city_txt_ID, built from the
  // prefix and the field city.
  const auto names = DeclaredNames(settings, {test::F("id", "Integer"), test::F("city", "String")});

  EXPECT_TRUE(Declares(names, Kind::Global, "prg_readfile"));
  EXPECT_TRUE(Declares(names, Kind::Global, "prg_db")) << "a global of an array type";
  EXPECT_TRUE(Declares(names, Kind::Global, "startup_fadeimage")) << "the second of a list";
  EXPECT_TRUE(Declares(names, Kind::Constant, "prg_max_records"));
  EXPECT_TRUE(Declares(names, Kind::Constant, "KEY_PAGEDOWN"));
  EXPECT_TRUE(Declares(names, Kind::Type, "prg_Table"));
  EXPECT_TRUE(Declares(names, Kind::Member, "city", "prg_Table"));
  EXPECT_TRUE(Declares(names, Kind::Member, "cline", "prg_Checked"));
  EXPECT_TRUE(Declares(names, Kind::Global, "entry_city_txt_ID")) << "prefix and field put in";
  EXPECT_TRUE(Declares(names, Kind::Function, "entry_setup"));
  EXPECT_TRUE(Declares(names, Kind::Function, "list_getscroll"));
  EXPECT_TRUE(Declares(names, Kind::Function, "startup_fade"));

  // Code in comments declares nothing: //, /* */ and the scene's REMSTART block.
  EXPECT_FALSE(Mentions(names, "list_start_img"));
  EXPECT_FALSE(Mentions(names, "x")) << "the generated //Global x As Integer";
  EXPECT_FALSE(Mentions(names, "scenename"));
}

// The keyboard option's functions are declared names as soon as it is on, so
// that the check's clash rules know them; off, the program has none of them.
TEST(DeclaredNamesTest, KeyboardOptionDeclaresItsFunctionsOnlyWhenOn) {
  const FieldList fields = {test::F("id", "Integer"), test::F("name", "String")};
  ProjectSettings settings;
  const char* functions[] = {"list_insertrecord", "list_changerecord",  "list_deleterecord",
                             "list_select",       "list_showselection", "form_ok",
                             "form_cancel",       "form_nextfocus",     "mespopup_ok",
                             "mespopup_cancel"};
  // The same settings object is used for both calls, and only KEYBOARD changes, so any difference
  // comes from the option.
  const auto off = DeclaredNames(settings, fields);
  settings.KEYBOARD = 1;
  const auto on = DeclaredNames(settings, fields);
  for (const char* function : functions) {
    // Mentions is used for off, so none of these names may appear under any kind.
    EXPECT_FALSE(Mentions(off, function)) << function;
    EXPECT_TRUE(Declares(on, Kind::Function, function)) << function;
  }
}
