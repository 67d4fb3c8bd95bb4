/*
 * Tests CheckProject, which takes project settings, a field list and the loaded themes and returns
 * findings that carry a severity, an optional setting name, an optional field ID and a message.
 * The first test sets the baseline: default settings with ordinary tables give no finding, so any
 * finding in the rule table can only come from that case's one change. Each rule case starts from
 * defaults and the four-field Ordinary() table, applies one edit, and must get exactly one finding
 * with the expected severity, setting or field, and message words. The last test checks that a
 * hundred thousand bad fields are checked quickly and that their findings keep store order.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "check/CheckProject.h"
#include "run/ThemeMedia.h"
#include "support/TestSupport.h"

using namespace tablesmith;
using test::F;

namespace {

// The themes beside the build, as a run finds them.
const ThemeShapes& Themes() {
  // A function-local static, so the media folder is read once and every check in every test shares
  // that one load.
  static const ThemeShapes themes = LoadThemes(TABLESMITH_MEDIA_FOLDER);
  return themes;
}

// The demonstration table: id Integer, name String, surname String, age Integer.
FieldList Ordinary() {
  FieldList fields = {F("id", "Integer", "Record number"), F("name", "String", "First name"),
                      F("surname", "String", "Surname"), F("age", "Integer", "Age")};
  // IDs run 1 to 4 by position, so in the rule cases f[1] is field 2 and f[3] is field 4, which is
  // what their expected field numbers rely on.
  for (std::size_t i = 0; i < fields.size(); ++i) fields[i].ID = static_cast<std::int32_t>(i + 1);
  return fields;
}

// Takes the list by value and returns the renumbered copy; each ID becomes its position plus one,
// so six fields get IDs 1 to 6 whatever F left in them.
FieldList Numbered(FieldList fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) fields[i].ID = static_cast<std::int32_t>(i + 1);
  return fields;
}

// Renders findings for a failure message, one indented "severity: message" line per finding; an
// empty list gives " (none)" so the streamed text still reads after the label.
std::string Describe(const Findings& findings) {
  std::string text;
  for (const Finding& f : findings)
    text += "\n  " + std::string(SeverityWord(f.severity)) + ": " + f.message;
  return text.empty() ? " (none)" : text;
}

// One row of the rule table: a label streamed with every failure of that row, the edit made to
// fresh defaults and Ordinary(), and what the single finding must carry.
struct Case {
  const char* rule;
  std::function<void(ProjectSettings&, FieldList&)> change;
  Severity severity;
  std::string setting;  // the setting the finding names, or empty
  // Compared against the finding's optional field through value_or(0), so 0 here means the finding
  // must name no field.
  std::int32_t field;   // the field ID it names, or 0
  // Matched with find, so any substring of the message is enough; the two decimals rows on Integer
  // and String quote longer pieces.
  std::string words;    // a piece of its message
};

}  // namespace

TEST(CheckProjectTest, DefaultProjectAndOrdinaryTablesGiveNoFinding) {
  const ProjectSettings defaults;
  const Findings ordinary = CheckProject(defaults, Ordinary(), Themes());
  EXPECT_TRUE(ordinary.empty()) << Describe(ordinary);

  // Classic edition with six fields, among them a Float and the mixed-case "Stock_2", must also
  // pass, so none of these is flagged by itself.
  ProjectSettings classic;
  classic.AGKVERSION = "AGK Classic";
  classic.PROGRAMPREFIX = "";  // harmless: the program's names stay apart from the windows'
  const FieldList wide = Numbered({F("id", "Integer", "Number"), F("title", "String", "Title"),
                                   F("price", "Float", "Price"), F("Stock_2", "Integer", "Stock"),
                                   F("note", "String", "Note"), F("city", "String", "City")});
  const Findings other = CheckProject(classic, wide, Themes());
  EXPECT_TRUE(other.empty()) << Describe(other);

  // The tables of the golden files: id, name, surname, price.
  const FieldList golden = Numbered(
      {F("id", "Integer"), F("name", "String"), F("surname", "String"), F("price", "Float")});
  const Findings forGolden = CheckProject(defaults, golden, Themes());
  EXPECT_TRUE(forGolden.empty()) << Describe(forGolden);

  FieldList decimals = Numbered({F("id", "Integer"), F("item", "String"), F("price", "Float")});
  // 0 and 6 are both ends of the accepted range; the "decimals past 6" and "negative decimals"
  // rows check 7 and -1 just outside it.
  for (const std::int32_t n : {0, 6}) {
    decimals[2].DECIMALS = n;
    const Findings shown = CheckProject(defaults, decimals, Themes());
    EXPECT_TRUE(shown.empty()) << n << Describe(shown);
  }
}

// Each row must trip exactly one rule, so an edit that breaks two rules at once fails the size
// check with both findings printed.
TEST(CheckProjectTest, EachRuleFindsItsCase) {
  const std::vector<Case> cases = {
      {"name not an AGK name", [](auto&, auto& f) { f[1].FIELDNAME = "First Name"; },
       Severity::Error, "", 2, "'first_name'"},
      {"name starting with a digit", [](auto&, auto& f) { f[1].FIELDNAME = "1pages"; },
       Severity::Error, "", 2, "not an AGK name"},
      {"empty name", [](auto&, auto& f) { f[2].FIELDNAME = ""; }, Severity::Error, "", 3, "empty"},
      {"keyword", [](auto&, auto& f) { f[1].FIELDNAME = "Type"; }, Severity::Error, "", 2,
       "AGK keyword"},
      {"same name in other capitals", [](auto&, auto& f) { f[3].FIELDNAME = "NAME"; },
       Severity::Error, "", 4, "only in capitals"},
      {"same name twice",
       [](auto&, auto& f) {
         f.push_back(F("age", "Integer"));
         // The appended field lands at index 4 and is given ID 5 by hand, making it the fifth
         // field whose name repeats field 4's "age".
         f[4].ID = 5;
       },
       Severity::Error, "", 5, "also the name of field 4"},
      {"field name that gives a second form global",
       [](auto&, auto& f) { f[3].FIELDNAME = "header"; }, Severity::Error, "", 4,
       "'form_header_txt_ID' twice"},
      {"field name equal to a #constant", [](auto&, auto& f) { f[3].FIELDNAME = "key_a"; },
       Severity::Error, "", 4, "#constant"},
      {"prefix that repeats the startup file's functions",
       [](auto& s, auto&) { s.FORMPREFIX = "startup_"; }, Severity::Error, "FORMPREFIX", 0,
       "'startup_setup' twice"},
      {"no type", [](auto&, auto& f) { f[2].FIELDTYPE = ""; }, Severity::Error, "", 3, "no type"},
      {"unknown type", [](auto&, auto& f) { f[2].FIELDTYPE = "string"; }, Severity::Error, "", 3,
       "'string'"},
      {"quote in a description", [](auto&, auto& f) { f[2].FIELD_DESCRPTION = "Say \"hi\""; },
       Severity::Error, "", 3, "double quote"},
      {"quote in a string setting", [](auto& s, auto&) { s.FHEADER = "My \"best\" app"; },
       Severity::Error, "FHEADER", 0, "double quote"},
      {"prefix that is not name-safe", [](auto& s, auto&) { s.LISTPREFIX = "my-list"; },
       Severity::Error, "LISTPREFIX", 0, "'my_list_'"},
      {"empty list prefix", [](auto& s, auto&) { s.LISTPREFIX = ""; }, Severity::Error,
       "LISTPREFIX", 0, "global W"},
      {"empty message prefix", [](auto& s, auto&) { s.MESSAGEPREFIX = ""; }, Severity::Error,
       "MESSAGEPREFIX", 0, "global W"},
      {"theme that is not installed", [](auto& s, auto&) { s.THEME = "Theme9"; }, Severity::Error,
       "THEME", 0, "'Theme9' is not a theme"},
      {"theme in other capitals: the one meant is named",
       [](auto& s, auto&) { s.THEME = "theme2"; }, Severity::Error, "THEME", 0, "choose 'Theme2'"},
      {"edition in other capitals", [](auto& s, auto&) { s.AGKVERSION = "AGK classic"; },
       Severity::Error, "AGKVERSION", 0, "names no AGK edition"},
      {"form without width", [](auto& s, auto&) { s.FORMW = 0; }, Severity::Error, "FORMW", 0,
       "no width"},
      {"edit boxes without text size", [](auto& s, auto&) { s.EDITBOXTEXTSIZE = 0; },
       Severity::Error, "EDITBOXTEXTSIZE", 0, "without a text size"},
      {"message without text size", [](auto& s, auto&) { s.MESSAGETEXTSIZE = -1; }, Severity::Error,
       "MESSAGETEXTSIZE", 0, "without a size"},
      {"title wider than the screen",
       [](auto& s, auto&) { s.FHEADER = "Inventory of the whole warehouse, every shelf"; },
       Severity::Warning, "FHEADER", 0, "about 36 fit"},
      {"field named like an AGK command", [](auto&, auto& f) { f[1].FIELDNAME = "Print"; },
       Severity::Warning, "", 2, "name of an AGK command"},
      {"empty table name", [](auto& s, auto&) { s.TABLENAME = ""; }, Severity::Error, "TABLENAME",
       0, "data file"},
      {"table name with path parts", [](auto& s, auto&) { s.TABLENAME = "../../../etc/pw"; },
       Severity::Error, "TABLENAME", 0, "not a plain file name"},
      {"too many list rows", [](auto& s, auto&) { s.LISTMAXRECORDS = 60; }, Severity::Error,
       "LISTMAXRECORDS", 0, "row 51"},
      {"no list rows", [](auto& s, auto&) { s.LISTMAXRECORDS = 0; }, Severity::Error,
       "LISTMAXRECORDS", 0, "no records"},
      {"no text size", [](auto& s, auto&) { s.TEXTSOZE = 0; }, Severity::Error, "TEXTSOZE", 0,
       "without a size"},
      {"flat edit boxes", [](auto& s, auto&) { s.EDITBOXHEIGHT = -5; }, Severity::Error,
       "EDITBOXHEIGHT", 0, "without height"},
      {"narrow scroll bar", [](auto& s, auto&) { s.SCROLLBARWIDTH = 7; }, Severity::Error,
       "SCROLLBARWIDTH", 0, "8 or more"},
      {"list buttons below the screen", [](auto& s, auto&) { s.LISTY1 = 700; }, Severity::Error,
       "LISTY1", 0, "cannot leave the list"},
      {"list buttons partly off the screen", [](auto& s, auto&) { s.LISTH = 640; },
       Severity::Warning, "LISTY1", 0, "partly off"},
      {"form buttons pushed off by many fields",
       [](auto&, auto& f) {
         // Ten extra String fields make fourteen in all, and renumbering gives them IDs 5 to 14;
         // the one finding names FORMY1 and no field, so the overflow is blamed on the form's
         // button position.
         for (int i = 0; i < 10; ++i) f.push_back(F("extra" + std::to_string(i), "String"));
         f = Numbered(f);
       },
       Severity::Error, "FORMY1", 0, "cannot leave the form"},
      {"message box buttons right of the screen", [](auto& s, auto&) { s.MBOXX = 1300; },
       Severity::Error, "MBOXX", 0, "message box"},
      {"rows past the list", [](auto& s, auto&) { s.LISTMAXRECORDS = 30; }, Severity::Warning,
       "LISTMAXRECORDS", 0, "run past the list"},
      {"label longer than its room",
       [](auto&, auto& f) { f[1].FIELD_DESCRPTION = "First name of the customer"; },
       Severity::Warning, "", 2, "runs under the box"},
      {"first field not an Integer", [](auto&, auto& f) { f[0].FIELDTYPE = "String"; },
       Severity::Warning, "", 1, "record number"},
      {"no fields", [](auto&, auto& f) { f.clear(); }, Severity::Warning, "", 0, "no fields"},
      {"decimals on an Integer", [](auto&, auto& f) { f[3].DECIMALS = 2; }, Severity::Error, "", 4,
       "only a Float field takes it, so the generated program ignores it; make the field a "
       "Float or clear it (tablesmith-cli fields change 4 --decimals none)"},
      {"decimals on a String", [](auto&, auto& f) { f[1].DECIMALS = 0; }, Severity::Error, "", 2,
       "DECIMALS 0 is set on a field of type String"},
      {"decimals past 6",
       [](auto&, auto& f) {
         // The type is made Float first, so this row meets only the range rule and not the rule
         // for DECIMALS on an Integer.
         f[3].FIELDTYPE = "Float";
         f[3].DECIMALS = 7;
       },
       Severity::Error, "", 4, "DECIMALS 7 is outside 0 to 6"},
      {"negative decimals",
       [](auto&, auto& f) {
         f[3].FIELDTYPE = "Float";
         f[3].DECIMALS = -1;
       },
       Severity::Error, "", 4, "choose 0 to 6 decimals"},
  };
  // Every row gets fresh default settings and a fresh Ordinary(), so no edit carries over into the
  // next row.
  for (const Case& c : cases) {
    ProjectSettings settings;
    FieldList fields = Ordinary();
    c.change(settings, fields);
    const Findings findings = CheckProject(settings, fields, Themes());
    // ASSERT ends the whole test at the first row that gives zero or several findings, since
    // front() on an empty list would be undefined.
    ASSERT_EQ(findings.size(), 1u) << c.rule << ":" << Describe(findings);
    const Finding& f = findings.front();
    EXPECT_EQ(f.severity, c.severity) << c.rule;
    EXPECT_EQ(f.setting, c.setting) << c.rule;
    EXPECT_EQ(f.field.value_or(0), c.field) << c.rule;
    EXPECT_NE(f.message.find(c.words), std::string::npos) << c.rule << ": " << f.message;
  }
}

// A large store whose every field draws a finding is checked in moments (a
// linear search per finding made this take minutes), and the findings still
// come in store order, which here is not the order of the IDs.
TEST(CheckProjectTest, ALargeStoreOfBadNamesIsCheckedQuicklyInStoreOrder) {
  constexpr std::int32_t kCount = 100000;
  FieldList fields;
  fields.reserve(kCount);
  // IDs count down from 100000 to 1 while store positions count up, so store order is the reverse
  // of ID order; the name "1bad" starts with a digit, which the rule table shows draws an error.
  for (std::int32_t i = 0; i < kCount; ++i) fields.push_back({kCount - i, "d", "1bad", "Integer"});
  const auto start = std::chrono::steady_clock::now();
  const Findings findings = CheckProject(ProjectSettings{}, fields, Themes());
  // A search per finding took minutes here; the bound leaves room for the
  // sanitizer build on a busy machine (a few seconds alone).
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
  // Collects the field IDs of findings in the order they came; with default settings no finding
  // names a setting, so each field must give exactly one named finding.
  std::vector<std::int32_t> named;
  for (const Finding& f : findings) {
    if (f.field) named.push_back(*f.field);
  }
  ASSERT_EQ(named.size(), fields.size());
  // Position by position the IDs must read 100000, 99999, ..., 1, the store's order, not ascending
  // ID order.
  for (std::size_t i = 0; i < fields.size(); ++i) ASSERT_EQ(named[i], fields[i].ID) << i;
}
