/*
 * Checks the message popup input include generator. Its body is 31 fixed lines, plus one
 * record-shifting line per field, plus one clearing line per field whose type is exactly Integer,
 * String or Float (trailing blanks ignored). Tests compare against golden files for four fields
 * and for the keyboard option. They read the lines inside the For loop and the If block by
 * position from where those lines are found. They also check that each of the four prefixes
 * replaces only its own names.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "generator/Generators.h"
#include "support/GeneratorTestSupport.h"

namespace tablesmith {
namespace {

// With one or more fields, each field adds its shift line and, when its type is recognised, one
// clearing line.
constexpr std::size_t kFixedLines = 31;  // the file without any field line

// The lines after the header comment block, which must open the file.
test::Lines Body(const ProjectSettings& settings, const FieldList& fields) {
  return test::BodyOf(WriteMessagePopupInputInc, settings, fields);
}

// Returns the index of the first equal line, or body.size() when it is absent, so callers assert
// that the index plus the offsets they read stays inside the body before indexing.
std::size_t IndexOf(const std::vector<std::string>& body, const std::string& line) {
  return static_cast<std::size_t>(std::find(body.begin(), body.end(), line) - body.begin());
}

// misc has an empty type, so it is shifted but never cleared; the other three cover each
// recognised type once.
const FieldList kFourFields = {test::F("id", "Integer"), test::F("name", "String"),
                               test::F("price", "Float"), test::F("misc", "")};

TEST(WriteMessagePopupInputIncTest, FourFieldsWithDefaultPrefixes) {
  const auto body = Body(ProjectSettings{}, kFourFields);
  EXPECT_TRUE(test::MatchesGolden(body, "popup_input_four_fields.inc.txt"));
  // 31 fixed lines, 4 shift lines and 3 clearing lines, because misc gets no clearing line.
  ASSERT_EQ(body.size(), kFixedLines + 4 + 3);

  // The following records move down; the first field, the record number, takes
  // the record's new position. Only typed fields are cleared.
  const std::string shiftLines[] = {
      "                                prg_db[i].id = i",
      "                                prg_db[i].name = prg_db[i+1].name",
      "                                prg_db[i].price = prg_db[i+1].price",
      "                                prg_db[i].misc = prg_db[i+1].misc",
  };
  const std::size_t forLine =
      IndexOf(body, "                            For i = prg_current_record To prg_total_records");
  // If the For line were missing, forLine equals body.size() and this assertion stops the test
  // before body[forLine + 5] reads out of range.
  ASSERT_LT(forLine + 5, body.size());
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(body[forLine + 1 + i], shiftLines[i]);
  EXPECT_EQ(body[forLine + 5], "                            Next i");

  // The clearing lines sit inside this If block, one per typed field, in field order.
  const std::size_t ifLine =
      IndexOf(body, "                                If prg_current_record > 0");
  ASSERT_LT(ifLine + 4, body.size());
  EXPECT_EQ(body[ifLine + 1],
            "                                   prg_db[prg_total_records].id = 0");
  EXPECT_EQ(body[ifLine + 2],
            "                                   prg_db[prg_total_records].name = \"\"");
  EXPECT_EQ(body[ifLine + 3],
            "                                   prg_db[prg_total_records].price = 0");
  // The fixed comment follows the price line directly, which confirms misc wrote no clearing line.
  EXPECT_EQ(body[ifLine + 4], "                                    //Shift back one record");
}

TEST(WriteMessagePopupInputIncTest, LoneFieldIsRenumberedAndOnlyTheThreeTypeWordsClear) {
  // A lone field is the first one, the record number: the shift renumbers it,
  // as text when the field holds text.
  struct Case {
    const char* type;
    const char* renumbering;
    const char* clearing;  // null: no clearing line
  };
  // Type words are matched exactly, case included, and leading blanks count, so "integer", "
  // Float" and "Boolean" are shifted but not cleared.
  const Case cases[] = {
      {"Integer", " = i", " = 0"},
      {"String", " = Str(i)", " = \"\""},
      {"Float", " = i", " = 0"},
      {"String   ", " = Str(i)", " = \"\""},  // trailing spaces of the stored type do not count
      {"", " = i", nullptr},
      {"integer", " = i", nullptr},
      {" Float", " = i", nullptr},
      {"Boolean", " = i", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("FIELDTYPE \"") + c.type + "\"");
    const auto body = Body(ProjectSettings{}, {test::F("v", c.type)});
    // For example, Integer gives 31 + 1 + 1 = 33 lines and "integer" gives 31 + 1 = 32.
    ASSERT_EQ(body.size(), kFixedLines + 1 + (c.clearing ? 1 : 0));
    // One shift line sits at index 10, straight after the For line at 9, so Next i moves to 11.
    EXPECT_EQ(body[10], "                                prg_db[i].v" + std::string(c.renumbering));
    EXPECT_EQ(body[11], "                            Next i");
    // The no-field If block has its comment at 15; one shift line pushes everything down by one,
    // so 16 holds either the clearing line or that comment.
    EXPECT_EQ(body[16], c.clearing
                            ? "                                   prg_db[prg_total_records].v" +
                                  std::string(c.clearing)
                            : "                                    //Shift back one record");
  }
}

// The loop and the If block stay in the file with nothing inside: Next i directly follows For, and
// the comment directly follows If.
TEST(WriteMessagePopupInputIncTest, NoFieldsLeaveEmptyLoopAndClearingBlock) {
  const auto body = Body(ProjectSettings{}, {});
  ASSERT_EQ(body.size(), kFixedLines);
  EXPECT_EQ(body[9], "                            For i = prg_current_record To prg_total_records");
  EXPECT_EQ(body[10], "                            Next i");
  EXPECT_EQ(body[14], "                                If prg_current_record > 0");
  EXPECT_EQ(body[15], "                                    //Shift back one record");
  EXPECT_EQ(body[16], "                                    Dec prg_current_record");
  EXPECT_EQ(body[17], "                                    Dec prg_total_records");
  EXPECT_EQ(body[29], "endfunction");
  EXPECT_EQ(body[30], "");
}

TEST(WriteMessagePopupInputIncTest, EachPrefixGoesWhereItsNamesAre) {
  const auto golden = test::ReadGolden("popup_input_four_fields.inc.txt");
  struct Prefixes {
    std::string program, message, form, list;
  };
  // The all-empty set shows names lose their prefix entirely; the other set uses four different
  // values, so a prefix put into another prefix's names would show up as a mismatch.
  for (const Prefixes& p : {Prefixes{"", "", "", ""}, Prefixes{"P", "Msg", "Frm", "Lst"}}) {
    ProjectSettings settings;
    settings.PROGRAMPREFIX = p.program;
    settings.MESSAGEPREFIX = p.message;
    settings.FORMPREFIX = p.form;
    settings.LISTPREFIX = p.list;
    const auto expected = test::Replaced(
        golden,
        {{"prg_", p.program}, {"mespopup_", p.message}, {"form_", p.form}, {"list_", p.list}});
    EXPECT_EQ(Body(settings, kFourFields), expected) << "PROGRAMPREFIX \"" << p.program << "\"";
  }

  ProjectSettings empty;
  // Chained assignment sets all four prefixes to the empty string before one Integer field is
  // written.
  empty.PROGRAMPREFIX = empty.MESSAGEPREFIX = empty.FORMPREFIX = empty.LISTPREFIX = "";
  const auto body = Body(empty, {test::F("id", "Integer")});
  EXPECT_EQ(body[0], "function input()");
  EXPECT_EQ(body[3], "            If spritehit = cancelbtn_img_ID");
  EXPECT_EQ(body[6], "                state=0");
  // Index 10 is the single shift line, as in the lone-field test, now without the prg_ prefix.
  EXPECT_EQ(body[10], "                                db[i].id = i");
  EXPECT_EQ(body[23], "                            SaveToFile()");
}

// tests/data/popup_input_keyboard.inc.txt: the golden run's fields with
// KEYBOARD=1: Escape and Enter, and the buttons' actions as functions.
TEST(WriteMessagePopupInputIncTest, KeyboardOptionGivesTheGoldenLines) {
  ProjectSettings settings;
  // Only KEYBOARD changes here; the fields are the golden run's shared list, so the golden file
  // covers the keyboard branch.
  settings.KEYBOARD = 1;
  EXPECT_TRUE(
      test::MatchesGolden(Body(settings, test::GoldenRunFields()), "popup_input_keyboard.inc.txt"));
}

}  // namespace
}  // namespace tablesmith
