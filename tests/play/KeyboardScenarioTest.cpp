// The generated record manager with KEYBOARD=1 run in the player: what each
// key does in the list, the form and the delete popup, for projects of one
// and of four fields.
#include <gtest/gtest.h>

#include "PlayTestSupport.h"
#include "support/TestSupport.h"

namespace tablesmith::test {
namespace {

std::vector<ProjectCase> Projects() {
  ProjectSettings standard;
  standard.KEYBOARD = 1;
  ProjectSettings classic = standard;
  classic.AGKVERSION = "AGK Classic";
  classic.PROGRAMPREFIX = "db_";
  classic.LISTPREFIX = "lv_";
  classic.FORMPREFIX = "fm_";
  classic.MESSAGEPREFIX = "mb_";
  return {
      {"OneIntegerField", standard, {F("id", "Integer")}},
      {"FourMixed",
       standard,
       {F("id", "Integer"), F("name", "String"), F("price", "Float"), F("level", "Integer")}},
      {"ClassicOtherPrefixes",
       classic,
       {F("id", "Integer"), F("name", "String"), F("surname", "String"), F("age", "Integer")}},
  };
}

class KeyboardScenarioTest : public ::testing::TestWithParam<ProjectCase> {
 protected:
  KeyboardScenarioTest() : run_(GetParam().settings, GetParam().fields, writeFolder_.path()) {}

  const ProjectSettings& Settings() const { return GetParam().settings; }
  const FieldList& Fields() const { return GetParam().fields; }
  std::string List(const std::string& name) const { return Settings().LISTPREFIX + name; }
  std::string Form(const std::string& name) const { return Settings().FORMPREFIX + name; }
  std::string Program(const std::string& name) const { return Settings().PROGRAMPREFIX + name; }
  std::string EditBox(std::size_t field) const {
    return Form(Fields()[field].FIELDNAME + "_edit_ID");
  }

  int State() const { return run_.GlobalInteger(Program("state")); }
  int Current() const { return run_.GlobalInteger(Program("current_record")); }
  // The first record shown (the program keeps it as a Float).
  float Scroll() { return run_.Player().Global(Program("scroll"))->real; }

  // The list rows drawn red, as a click on a row draws it (row 1 = text 1).
  std::vector<int> RedRows() const {
    std::vector<int> red;
    for (const auto& [id, text] : run_.Engine().texts) {
      if (id > Settings().LISTMAXRECORDS) break;
      if (text.color.red == 255 && text.color.green == 0) red.push_back(id);
    }
    return red;
  }

  std::string Footer() const {
    return run_.Engine().texts.at(run_.GlobalInteger(List("footer_Txt_id"))).text;
  }

  std::string EditBoxText(std::size_t field) const {
    return run_.Engine().editBoxes.at(run_.GlobalInteger(EditBox(field))).text;
  }

  // The field whose edit box has the focus, or -1.
  int FocusedField() const {
    for (std::size_t i = 0; i < Fields().size(); ++i) {
      if (run_.Engine().focusedEditBox == run_.GlobalInteger(EditBox(i))) {
        return static_cast<int>(i);
      }
    }
    return -1;
  }

  TempDir writeFolder_;
  ProgramRun run_;
};

TEST_P(KeyboardScenarioTest, UpAndDownMoveTheSelectionAndScrollToKeepItShown) {
  EXPECT_EQ(Current(), 0);
  run_.Do({Key("KEY_DOWN")});
  EXPECT_EQ(Current(), 1);
  EXPECT_EQ(RedRows(), std::vector<int>{1});
  run_.Do({Key("KEY_DOWN")});
  EXPECT_EQ(Current(), 2);
  EXPECT_EQ(RedRows(), std::vector<int>{2});
  EXPECT_EQ(Footer(), "ID: 2");
  run_.Do({Key("KEY_UP"), Key("KEY_UP")});  // stops at the first record
  EXPECT_EQ(Current(), 1);
  EXPECT_EQ(Scroll(), 1);

  // From the bottom row of the page, Down scrolls one row.
  run_.Do({ClickRow(20), Key("KEY_DOWN")});
  EXPECT_EQ(Current(), 21);
  EXPECT_EQ(Scroll(), 2);
  EXPECT_EQ(RedRows(), std::vector<int>{20});
  EXPECT_EQ(run_.Rows().front().rfind("2:", 0), 0u) << run_.Rows().front();
  // Up back past the top row scrolls back.
  for (int i = 0; i < 20; ++i) run_.Do({Key("KEY_UP", 0)});
  EXPECT_EQ(Current(), 1);
  EXPECT_EQ(Scroll(), 1);
  EXPECT_EQ(RedRows(), std::vector<int>{1});
}

TEST_P(KeyboardScenarioTest, PagesHomeAndEndSelectAcrossThePages) {
  run_.Do({Key("KEY_END")});
  EXPECT_EQ(Current(), 30);
  EXPECT_EQ(Scroll(), 11);  // the last page
  EXPECT_EQ(RedRows(), std::vector<int>{20});
  EXPECT_EQ(Footer(), "ID: 30");
  run_.Do({Key("KEY_HOME")});
  EXPECT_EQ(Current(), 1);
  EXPECT_EQ(Scroll(), 1);
  EXPECT_EQ(RedRows(), std::vector<int>{1});
  run_.Do({Key("KEY_PAGEDOWN")});
  EXPECT_EQ(Current(), 21);
  EXPECT_EQ(RedRows(), std::vector<int>{20});
  run_.Do({Key("KEY_PAGEDOWN")});  // stops at the last record
  EXPECT_EQ(Current(), 30);
  run_.Do({Key("KEY_PAGEUP")});
  EXPECT_EQ(Current(), 10);
  EXPECT_EQ(Scroll(), 10);
  EXPECT_EQ(RedRows(), std::vector<int>{1});
  // The wheel scrolls the list; the selected row, shown again, keeps its colour.
  run_.Do({Wheel(-1)});
  EXPECT_EQ(Scroll(), 11);
  EXPECT_TRUE(RedRows().empty());
  run_.Do({Wheel(1)});
  EXPECT_EQ(Scroll(), 1);
  EXPECT_EQ(RedRows(), std::vector<int>{10});
}

TEST_P(KeyboardScenarioTest, EnterChangesTheSelectedRecordAndSavesWithEnter) {
  run_.Do({Key("KEY_ENTER")});  // nothing selected: the Change button's message
  EXPECT_EQ(State(), 0);
  ASSERT_EQ(run_.Engine().messages.size(), 1u);
  EXPECT_NE(run_.Engine().messages[0].find("Please select a Record"), std::string::npos);

  run_.Do({Key("KEY_DOWN"), Key("KEY_DOWN"), Key("KEY_ENTER")});
  ASSERT_EQ(State(), 1);
  EXPECT_EQ(run_.GlobalInteger(Program("formstat")), 1);
  EXPECT_EQ(EditBoxText(0), "2");
  if (Fields().size() > 1) run_.Do({TypeInto(EditBox(1), "changed")});
  run_.Do({Key("KEY_ENTER")});
  EXPECT_EQ(State(), 0);
  EXPECT_TRUE(run_.Engine().editBoxes.empty());
  const RecordTable data = run_.Data();
  ASSERT_EQ(data.records.size(), 30u);
  if (Fields().size() > 1) {
    EXPECT_EQ(data.records[1][1], RecordValue{std::string("changed")});
  }
  // Back in the list, the changed record is still the selected one.
  EXPECT_EQ(Current(), 2);
  EXPECT_EQ(RedRows(), std::vector<int>{2});
}

TEST_P(KeyboardScenarioTest, InsertOpensTheInsertFormAndEscapeCancelsIt) {
  run_.Do({Key("KEY_INSERT")});
  ASSERT_EQ(State(), 1);
  EXPECT_EQ(run_.GlobalInteger(Program("formstat")), 0);
  EXPECT_EQ(EditBoxText(0), "31");
  run_.Do({Key("KEY_ESCAPE")});
  EXPECT_EQ(State(), 0);
  EXPECT_TRUE(run_.Engine().editBoxes.empty());
  EXPECT_EQ(run_.GlobalInteger(Program("total_records")), 30);

  run_.Do({Key("KEY_INSERT"), Key("KEY_ENTER")});
  EXPECT_EQ(State(), 0);
  EXPECT_EQ(run_.Data().records.size(), 31u);
}

TEST_P(KeyboardScenarioTest, DeleteAsksAndEscapeKeepsWhileEnterDeletes) {
  run_.Do({Key("KEY_DELETE")});  // nothing selected: the Delete button's message
  EXPECT_EQ(State(), 0);
  EXPECT_EQ(run_.Engine().messages.size(), 1u);

  run_.Do({Key("KEY_DOWN"), Key("KEY_DELETE")});
  ASSERT_EQ(State(), 2);
  run_.Do({Key("KEY_ESCAPE")});
  EXPECT_EQ(State(), 0);
  EXPECT_TRUE(run_.Engine().editBoxes.empty());
  EXPECT_EQ(run_.Data().records.size(), 30u);

  run_.Do({Key("KEY_END"), Key("KEY_DELETE"), Key("KEY_ENTER")});
  EXPECT_EQ(State(), 0);
  EXPECT_TRUE(run_.Engine().editBoxes.empty());
  EXPECT_EQ(run_.Data().records.size(), 29u);
  // The record before the deleted last one is now the selected one.
  EXPECT_EQ(Current(), 29);
  EXPECT_EQ(RedRows(), std::vector<int>{20});
}

TEST_P(KeyboardScenarioTest, TabAndShiftTabMoveTheFocusRoundTheEditBoxes) {
  const int last = static_cast<int>(Fields().size()) - 1;
  run_.Do({Key("KEY_INSERT")});
  ASSERT_EQ(State(), 1);
  EXPECT_EQ(FocusedField(), -1);
  run_.Do({Key("KEY_TAB")});
  EXPECT_EQ(FocusedField(), 0);
  run_.Do({Key("KEY_TAB")});
  EXPECT_EQ(FocusedField(), last > 0 ? 1 : 0);
  run_.Do({ShiftKey("KEY_TAB")});
  EXPECT_EQ(FocusedField(), 0);
  run_.Do({ShiftKey("KEY_TAB")});  // from the first round to the last
  EXPECT_EQ(FocusedField(), last);
  run_.Do({Key("KEY_TAB")});  // and from the last to the first
  EXPECT_EQ(FocusedField(), 0);
  EXPECT_EQ(State(), 1);  // Tab neither saves nor cancels
}

INSTANTIATE_TEST_SUITE_P(Projects, KeyboardScenarioTest, ::testing::ValuesIn(Projects()),
                         [](const ::testing::TestParamInfo<ProjectCase>& project) {
                           return project.param.name;
                         });

}  // namespace
}  // namespace tablesmith::test
