// The generated record manager run in the player, for a table of projects:
// what the list shows and what the data file holds after each thing a user
// does with it.
#include <gtest/gtest.h>

#include "PlayTestSupport.h"
#include "data/ListRows.h"
#include "support/TestSupport.h"

namespace tablesmith::test {
namespace {

// Builds the record number "id" and fifteen fields f1 to f15 whose types cycle by i % 3: f1 is
// Integer, f2 Float, f3 String, and so on up to f15, which is String. Numbered then gives them IDs
// 1 to 16.
FieldList SixteenFields() {
  FieldList fields{F("id", "Integer")};
  const char* types[] = {"String", "Integer", "Float"};
  for (int i = 1; i < 16; ++i) fields.push_back(F("f" + std::to_string(i), types[i % 3]));
  return Numbered(fields);
}

// Each case here runs every TEST_P of the suite. The cases vary the mix of field types, the
// DECIMALS of a Float, the prefixes of the globals and the table name (classic), and the window
// positions with a ten-row page (moved).
std::vector<ProjectCase> Projects() {
  std::vector<ProjectCase> projects;
  ProjectSettings standard;
  projects.push_back({"OneIntegerField", standard, Numbered({F("id", "Integer")})});
  projects.push_back({"FourMixed", standard,
                      Numbered({F("id", "Integer"), F("name", "String"), F("price", "Float"),
                                F("level", "Integer")})});
  projects.push_back({"SixteenFields", standard, SixteenFields()});
  FieldDefinition price = F("price", "Float");
  price.DECIMALS = 1;
  projects.push_back(
      {"FloatWithDecimals", standard, Numbered({F("id", "Integer"), F("name", "String"), price})});
  ProjectSettings classic;
  classic.AGKVERSION = "AGK Classic";
  classic.PROGRAMPREFIX = "db_";
  classic.LISTPREFIX = "lv_";
  classic.FORMPREFIX = "fm_";
  classic.MESSAGEPREFIX = "mb_";
  classic.TABLENAME = "items.dat";
  projects.push_back({"ClassicOtherPrefixes", classic,
                      Numbered({F("id", "Integer"), F("name", "String"), F("surname", "String"),
                                F("age", "Integer")})});
  FieldDefinition weight = F("weight", "Float");
  weight.DECIMALS = 0;
  projects.push_back({"ClassicFloatWithNoDecimals", classic,
                      Numbered({F("id", "Integer"), weight, F("title", "String")})});
  ProjectSettings moved;
  moved.LISTX1 = 400;
  moved.LISTY1 = 100;
  moved.LISTMAXRECORDS = 10;
  moved.TEXTSOZE = 24;
  moved.FORMX1 = 60;
  moved.FORMY1 = 40;
  moved.MBOXX = 100;
  moved.MBOXY = 420;
  projects.push_back({"MovedWindowsShortList", moved,
                      Numbered({F("id", "Integer"), F("weight", "Float"), F("title", "String")})});
  return projects;
}

// The text typed into a field's edit box for the n-th record a test makes.
std::string TypedValue(const FieldDefinition& field, int n) {
  // For n = 3 this types "103" into an Integer, "3.5" into a Float and "item 3" into a String.
  // StoredValue must give the same values as stored data.
  if (TypeOf(field) == FieldType::Integer) return std::to_string(100 + n);
  if (TypeOf(field) == FieldType::Float) return std::to_string(n) + ".5";
  return "item " + std::to_string(n);
}

// Values n + 0.5 are exact in a float for small n, so the expected record can be compared to the
// stored one with ==.
RecordValue StoredValue(const FieldDefinition& field, int n) {
  if (TypeOf(field) == FieldType::Integer) return std::int32_t{100 + n};
  if (TypeOf(field) == FieldType::Float) return static_cast<float>(n) + 0.5f;
  return "item " + std::to_string(n);
}

// The helpers put the project's own prefixes before global names, so the same test finds
// "insert_img_id" under LISTPREFIX "lv_" in the classic cases.
class PlayScenarioTest : public ::testing::TestWithParam<ProjectCase> {
 protected:
  const ProjectSettings& Settings() const { return GetParam().settings; }
  const FieldList& Fields() const { return GetParam().fields; }
  std::string List(const std::string& name) const { return Settings().LISTPREFIX + name; }
  std::string Form(const std::string& name) const { return Settings().FORMPREFIX + name; }
  std::string Popup(const std::string& name) const { return Settings().MESSAGEPREFIX + name; }

  // Fills the form's entries (all but the record number) with record n's values.
  std::vector<ScriptAction> FillForm(int n) const {
    std::vector<ScriptAction> actions;
    // Index 0 is the record number, which the form does not ask for. Fields of an unknown type get
    // no entry here, and Expected skips the same ones, so both stay in step.
    for (std::size_t i = 1; i < Fields().size(); ++i) {
      if (!HasKnownType(Fields()[i])) continue;
      actions.push_back(
          TypeInto(Form(Fields()[i].FIELDNAME + "_edit_ID"), TypedValue(Fields()[i], n)));
    }
    return actions;
  }

  std::vector<ScriptAction> Insert(int n) const {
    // Presses the list's insert button, fills the form with record n's values, then confirms with
    // the form's OK.
    std::vector<ScriptAction> actions{ClickSprite(List("insert_img_id"))};
    for (ScriptAction& action : FillForm(n)) actions.push_back(std::move(action));
    actions.push_back(ClickSprite(Form("okbtn_img_ID")));
    return actions;
  }

  // The record as the form stores record `number` holding values n.
  Record Expected(std::int32_t number, int n) const {
    // The first value of a record is its number as an int32; the others follow in field order.
    Record record{number};
    for (std::size_t i = 1; i < Fields().size(); ++i) {
      if (HasKnownType(Fields()[i])) record.push_back(StoredValue(Fields()[i], n));
    }
    return record;
  }

  // The rows the list should show on its first page, at most LISTMAXRECORDS of them, built from
  // the data file by ListRowTexts. Tests compare this only before any scrolling.
  std::vector<std::string> FirstPage(const RecordTable& table) const {
    std::vector<std::string> rows =
        ListRowTexts(Fields(), table, static_cast<std::size_t>(Settings().LISTMAXRECORDS));
    return rows;
  }

  // The record numbers of the data file, in file order.
  static std::vector<std::int32_t> Numbers(const RecordTable& table) {
    std::vector<std::int32_t> numbers;
    // std::get throws std::bad_variant_access if a record's first value is not an int32.
    for (const Record& record : table.records) numbers.push_back(std::get<std::int32_t>(record[0]));
    return numbers;
  }

  static std::vector<std::int32_t> OneTo(int count) {
    std::vector<std::int32_t> numbers;
    for (int i = 1; i <= count; ++i) numbers.push_back(i);
    return numbers;
  }

  // gtest makes a new fixture for each test, so each test starts its program on a write folder of
  // its own.
  TempDir writeFolder_;
};

// With no data file in the folder, the program writes 30 demo records numbered 1 to 30 at its
// start.
TEST_P(PlayScenarioTest, StartsWithoutDataFileAndShowsTheDemoRecords) {
  ProgramRun run(Settings(), Fields(), writeFolder_.path());
  const RecordTable data = run.Data();
  EXPECT_EQ(Numbers(data), OneTo(30));
  EXPECT_EQ(run.Rows(), FirstPage(data));
  // The list header is a text in front of the header image.
  int headers = 0;
  for (const auto& [id, text] : run.Engine().texts) {
    if (text.text != "Listview") continue;
    ++headers;
    EXPECT_EQ(text.depth, 1499);
  }
  EXPECT_EQ(headers, 1);
}

TEST_P(PlayScenarioTest, InsertsThreeRecords) {
  ProgramRun run(Settings(), Fields(), writeFolder_.path());
  // The inserts follow the 30 demo records: for n = 1 the new record is number 31 at index 30.
  for (int n = 1; n <= 3; ++n) run.Do(Insert(n));
  const RecordTable data = run.Data();
  ASSERT_EQ(Numbers(data), OneTo(33));
  for (int n = 1; n <= 3; ++n)
    EXPECT_EQ(data.records[static_cast<std::size_t>(29 + n)], Expected(30 + n, n));
  EXPECT_EQ(run.Rows(), FirstPage(data));
  // The state global, e.g. "db_state" in the classic cases, is back at 0 once the form's OK has
  // been handled.
  EXPECT_EQ(run.GlobalInteger(Settings().PROGRAMPREFIX + "state"), 0);
}

TEST_P(PlayScenarioTest, ChangesOneRecord) {
  ProgramRun run(Settings(), Fields(), writeFolder_.path());
  // Row 2 of the unscrolled list is record 2, found at index 1 of the data file.
  std::vector<ScriptAction> actions{ClickRow(2), ClickSprite(List("change_img_id"))};
  for (ScriptAction& action : FillForm(7)) actions.push_back(std::move(action));
  actions.push_back(ClickSprite(Form("okbtn_img_ID")));
  run.Do(actions);
  const RecordTable data = run.Data();
  ASSERT_EQ(Numbers(data), OneTo(30));
  EXPECT_EQ(data.records[1], Expected(2, 7));
  EXPECT_EQ(run.Rows(), FirstPage(data));
}

TEST_P(PlayScenarioTest, CancelsAnInsert) {
  ProgramRun run(Settings(), Fields(), writeFolder_.path());
  const RecordTable before = run.Data();
  std::vector<ScriptAction> actions{ClickSprite(List("insert_img_id"))};
  for (ScriptAction& action : FillForm(1)) actions.push_back(std::move(action));
  actions.push_back(ClickSprite(Form("cancelbtn_img_ID")));
  run.Do(actions);
  // Cancel leaves the data file as it was and removes the form's edit boxes.
  EXPECT_EQ(run.Data().records, before.records);
  EXPECT_TRUE(run.Engine().editBoxes.empty());
  // The next insert takes the number the cancelled one would have had.
  run.Do(Insert(2));
  EXPECT_EQ(Numbers(run.Data()), OneTo(31));
}

TEST_P(PlayScenarioTest, DeletesTheMiddleAndTheLastRecordAndNumbersStayUnique) {
  ProgramRun run(Settings(), Fields(), writeFolder_.path());
  // After record 2 is deleted, the numbers run 1 to 29 again, so every later record has moved down
  // by one.
  run.Do({ClickRow(2), ClickSprite(List("delete_img_id")), ClickSprite(Popup("okbtn_img_ID"))});
  RecordTable data = run.Data();
  ASSERT_EQ(Numbers(data), OneTo(29));
  EXPECT_TRUE(run.Engine().editBoxes.empty());

  // The last record: page down until it is shown, select it, delete it.
  int lastRow = 0;
  // Pages down at most four times and stops as soon as a row starts with "29: ". With a page of
  // 20, the first page down shows records 10 to 29, so lastRow is 20.
  for (int pages = 0; pages < 4 && lastRow == 0; ++pages) {
    run.Do({Key("KEY_PAGEDOWN")});
    const std::vector<std::string> rows = run.Rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (rows[i].rfind("29: ", 0) == 0) lastRow = static_cast<int>(i + 1);
    }
  }
  ASSERT_GT(lastRow, 0) << "record 29 is not shown";
  run.Do(
      {ClickRow(lastRow), ClickSprite(List("delete_img_id")), ClickSprite(Popup("okbtn_img_ID"))});
  ASSERT_EQ(Numbers(run.Data()), OneTo(28));

  // An insert after the deletes gets a number no other record has.
  run.Do(Insert(1));
  data = run.Data();
  EXPECT_EQ(Numbers(data), OneTo(29));
  EXPECT_EQ(data.records.back(), Expected(29, 1));
}

TEST_P(PlayScenarioTest, ScrollsWithKeysAndTheWheel) {
  ProgramRun run(Settings(), Fields(), writeFolder_.path());
  // With a page of 20, lastPage is 11: the wheel goes from 2 to 11, page up to 1, page down to 11,
  // and the wheel up to 1. With a page of 10, lastPage is 21 and the steps go 12, 2, 12, 2.
  const int page = Settings().LISTMAXRECORDS;
  // The first record shown after each step, as the list's scrolling moves it
  // over 30 records: one for a key, a page for page keys, ten for the wheel;
  // never before record 1, never past the start of the last page.
  const int lastPage = 30 - page + 1;
  auto forward = [&](int first, int step) { return std::min(first + step, lastPage); };
  auto back = [](int first, int step) { return std::max(1, first - step); };
  const int afterWheel = forward(2, 10), afterPageUp = back(afterWheel, page),
            afterPageDown = forward(afterPageUp, page);
  const std::vector<std::pair<ScriptAction, int>> steps = {
      {Key("KEY_DOWN"), 2},
      {Wheel(-1), afterWheel},
      {Key("KEY_PAGEUP"), afterPageUp},
      {Key("KEY_PAGEDOWN"), afterPageDown},
      {Wheel(1), back(afterPageDown, 10)},
  };
  for (const auto& [action, first] : steps) {
    run.Do({action});
    ASSERT_FALSE(run.Rows().empty());
    // rfind(prefix, 0) == 0 tests that the row starts with prefix; the trailing ": " keeps record
    // 1 from matching a row of record 11.
    EXPECT_EQ(run.Rows().front().rfind(std::to_string(first) + ": ", 0), 0u)
        << "after " << action.name << action.wheel << ": " << run.Rows().front();
  }
}

// The inner block destroys the first run before the second starts on the same folder. There record
// 1 is changed to values 5 and the insert adds record 31 with values 6.
TEST_P(PlayScenarioTest, ClosesAndStartsAgainWithTheSavedData) {
  {
    ProgramRun run(Settings(), Fields(), writeFolder_.path());
    std::vector<ScriptAction> actions{ClickRow(1), ClickSprite(List("change_img_id"))};
    for (ScriptAction& action : FillForm(5)) actions.push_back(std::move(action));
    actions.push_back(ClickSprite(Form("okbtn_img_ID")));
    run.Do(actions);
    run.Do(Insert(6));
    run.Do({ClickSprite(List("closebtn_img_id"))});
    // The list's close button ends the program in the player.
    EXPECT_EQ(run.Player().CurrentState(), agk::Player::State::Ended);
  }
  ProgramRun again(Settings(), Fields(), writeFolder_.path());
  const RecordTable data = again.Data();
  ASSERT_EQ(Numbers(data), OneTo(31));
  EXPECT_EQ(data.records.front(), Expected(1, 5));
  EXPECT_EQ(data.records.back(), Expected(31, 6));
  EXPECT_EQ(again.Rows(), FirstPage(data));
}

TEST_P(PlayScenarioTest, FooterButtonsSitUnderTheList) {
  // LISTX1 at 0, 30 and 400, each run in a fresh folder. Every footer button must lie within the
  // border's width and not reach below its bottom edge.
  for (std::int32_t x : {0, 30, 400}) {
    SCOPED_TRACE("LISTX1=" + std::to_string(x));
    ProjectSettings settings = Settings();
    settings.LISTX1 = x;
    TempDir folder;
    ProgramRun run(settings, Fields(), folder.path());
    const agk::Sprite& border = run.SpriteOf(List("border_img_ID"));
    for (const char* button :
         {"insert_img_id", "change_img_id", "delete_img_id", "closebtn_img_id"}) {
      const agk::Sprite& sprite = run.SpriteOf(List(button));
      EXPECT_GE(sprite.x, border.x) << button;
      EXPECT_LE(sprite.x + sprite.width, border.x + border.width) << button;
      EXPECT_LE(sprite.y + sprite.height, border.y + border.height) << button;
    }
  }
}

// Each instantiated test takes the name of its ProjectCase.
INSTANTIATE_TEST_SUITE_P(Projects, PlayScenarioTest, ::testing::ValuesIn(Projects()),
                         [](const ::testing::TestParamInfo<ProjectCase>& project) {
                           return project.param.name;
                         });

}  // namespace
}  // namespace tablesmith::test
