// The generated record manager at the edges a user reaches: the end of the
// list, lists shorter than a page, many records, exact Float values, a form
// laid over the list's buttons, nothing selected yet, the last record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>

#include "PlayTestSupport.h"
#include "data/DataFile.h"
#include "support/TestSupport.h"

namespace tablesmith::test {
namespace {

FieldList IdAndName() { return Numbered({F("id", "Integer"), F("name", "String")}); }

// Writes `count` records (numbered from 1, named "r<n>") as the program's
// data file in the write folder, where the program finds it at its start.
void WriteRecords(const ProjectSettings& settings, const FieldList& fields,
                  const std::filesystem::path& writeFolder, int count) {
  RecordTable table{StoredFields(fields), {}};
  for (int n = 1; n <= count; ++n)
    table.records.push_back({std::int32_t{n}, "r" + std::to_string(n)});
  std::ofstream(writeFolder / settings.TABLENAME, std::ios::binary) << WriteDataFile(table);
}

// The record numbers of the rows shown, top first.
std::vector<int> ShownNumbers(const ProgramRun& run) {
  std::vector<int> numbers;
  for (const std::string& row : run.Rows()) numbers.push_back(std::stoi(row));
  return numbers;
}

std::vector<int> Range(int first, int last) {
  std::vector<int> numbers;
  for (int n = first; n <= last; ++n) numbers.push_back(n);
  return numbers;
}

struct PagingCase {
  std::string name;
  int rows;     // LISTMAXRECORDS
  int records;  // in the data file at the start
  std::vector<ScriptAction> actions;
  int first, last;  // the record numbers shown afterwards
};

std::ostream& operator<<(std::ostream& out, const PagingCase& c) { return out << c.name; }

class PagingTest : public ::testing::TestWithParam<PagingCase> {};

TEST_P(PagingTest, StepsForwardStopWhereTheLastPageStarts) {
  const PagingCase& c = GetParam();
  ProjectSettings settings;
  settings.LISTMAXRECORDS = static_cast<std::int16_t>(c.rows);
  TempDir writeFolder;
  WriteRecords(settings, IdAndName(), writeFolder.path(), c.records);
  ProgramRun run(settings, IdAndName(), writeFolder.path());
  run.Do(c.actions);
  EXPECT_EQ(ShownNumbers(run), Range(c.first, c.last));
}

std::vector<PagingCase> PagingCases() {
  const ScriptAction down = Key("KEY_PAGEDOWN");
  return {
      {"ThreePageDowns", 20, 30, {down, down, down}, 11, 30},
      {"ManyDownKeys", 20, 30, std::vector<ScriptAction>(12, Key("KEY_DOWN")), 11, 30},
      {"TwoWheelSteps", 20, 30, {Wheel(-1), Wheel(-1)}, 11, 30},
      {"WheelOnAShortList", 5, 8, {Wheel(-1)}, 4, 8},
      {"WheelOnAListShorterThanAPage", 20, 8, {Wheel(-1), Key("KEY_PAGEDOWN")}, 1, 8},
      {"DeleteOnTheLastPage",
       20,
       21,
       {Key("KEY_DOWN"), ClickRow(20), ClickSprite("list_delete_img_id"),
        ClickSprite("mespopup_okbtn_img_ID")},
       1,
       20},
  };
}

INSTANTIATE_TEST_SUITE_P(Lists, PagingTest, ::testing::ValuesIn(PagingCases()),
                         [](const ::testing::TestParamInfo<PagingCase>& c) {
                           return c.param.name;
                         });

// The thumb runs the length of its track: at its top on the first page, its
// bottom on the down button on the last page, at its top again when every
// record fits on one page.
TEST(ListEdgesTest, ScrollThumbStaysOnItsTrack) {
  ProjectSettings settings;
  TempDir writeFolder;
  WriteRecords(settings, IdAndName(), writeFolder.path(), 30);
  ProgramRun run(settings, IdAndName(), writeFolder.path());
  const agk::Sprite& thumb = run.SpriteOf("list_thumb_img_ID");
  EXPECT_FLOAT_EQ(thumb.y, 124);
  run.Do({Key("KEY_PAGEDOWN"), Key("KEY_PAGEDOWN")});
  EXPECT_FLOAT_EQ(run.SpriteOf("list_thumb_img_ID").y, 482);
  EXPECT_FLOAT_EQ(run.SpriteOf("list_thumb_img_ID").y + run.SpriteOf("list_thumb_img_ID").height,
                  run.SpriteOf("list_scrolldown_img_ID").y);

  TempDir shortFolder;
  WriteRecords(settings, IdAndName(), shortFolder.path(), 5);
  ProgramRun shortList(settings, IdAndName(), shortFolder.path());
  shortList.Do({Wheel(-1)});
  EXPECT_FLOAT_EQ(shortList.SpriteOf("list_thumb_img_ID").y, 124);
}

// Texts other than the rows have ids from 10,001 up; with that many records a
// press on one of them used to index the rows with the text's id.
TEST(ListEdgesTest, PressOnTheHeaderWithTenThousandRecords) {
  ProjectSettings settings;
  TempDir writeFolder;
  WriteRecords(settings, IdAndName(), writeFolder.path(), 10050);
  ProgramRun run(settings, IdAndName(), writeFolder.path());
  const agk::Text* header = nullptr;
  for (const auto& [id, text] : run.Engine().texts) {
    if (text.text == "Listview") header = &text;
  }
  ASSERT_NE(header, nullptr);
  run.Do({ClickAt(header->x + 2, header->y + 2), ClickRow(3)});
  EXPECT_EQ(run.Player().CurrentState(), agk::Player::State::Running);
  EXPECT_EQ(ShownNumbers(run), Range(1, 20));
  EXPECT_EQ(run.GlobalInteger("prg_current_record"), 3);
}

// A change of another field leaves Float values the form cannot show exactly
// as they were, bit for bit; a Float the user edits is stored from its text.
TEST(ListEdgesTest, ChangeKeepsFloatsTheUserDidNotEdit) {
  const FieldList fields =
      Numbered({F("id", "Integer"), F("name", "String"), F("tiny", "Float"), F("pi", "Float")});
  ProjectSettings settings;
  TempDir writeFolder;
  const RecordTable start{
      StoredFields(fields),
      {{std::int32_t{1}, "a", 1e-7f, 3.14159265f}, {std::int32_t{2}, "b", 2.5f, 0.1f}}};
  std::ofstream(writeFolder.path() / settings.TABLENAME, std::ios::binary) << WriteDataFile(start);
  ProgramRun run(settings, fields, writeFolder.path());
  run.Do({ClickRow(1), ClickSprite("list_change_img_id"), TypeInto("form_name_edit_ID", "renamed"),
          ClickSprite("form_okbtn_img_ID")});
  run.Do({ClickRow(2), ClickSprite("list_change_img_id"), TypeInto("form_pi_edit_ID", "0.25"),
          ClickSprite("form_okbtn_img_ID")});
  const RecordTable data = run.Data();
  ASSERT_EQ(data.records.size(), 2u);
  EXPECT_EQ(data.records[0], (Record{std::int32_t{1}, "renamed", 1e-7f, 3.14159265f}));
  EXPECT_EQ(data.records[1], (Record{std::int32_t{2}, "b", 2.5f, 0.25f}));
}

void PlayDecimalsScenario(const ProjectSettings& settings) {
  FieldDefinition price = F("price", "Float");
  price.DECIMALS = 2;
  const FieldList fields = Numbered({F("id", "Integer"), F("item", "String"), price});
  TempDir writeFolder;
  const std::filesystem::path dataFile = writeFolder.path() / settings.TABLENAME;
  RecordTable table{StoredFields(fields),
                    {{std::int32_t{1}, "tea", 3.14159f}, {std::int32_t{2}, "cake", 2.5f}}};
  std::ofstream(dataFile, std::ios::binary) << WriteDataFile(table);
  ProgramRun run(settings, fields, writeFolder.path());
  EXPECT_EQ(run.Rows(), (std::vector<std::string>{"1: tea 3.14: ", "2: cake 2.50: "}));

  run.Do({ClickRow(1), ClickSprite("list_change_img_id")});
  EXPECT_EQ(run.Engine().editBoxes.at(run.GlobalInteger("form_price_edit_ID")).text, "3.14");
  run.Do({TypeInto("form_item_edit_ID", "green tea"), ClickSprite("form_okbtn_img_ID")});
  table.records[0][1] = "green tea";
  EXPECT_EQ(ReadBytes(dataFile), WriteDataFile(table));
  EXPECT_EQ(run.Rows(), (std::vector<std::string>{"1: green tea 3.14: ", "2: cake 2.50: "}));

  run.Do({ClickRow(2), ClickSprite("list_change_img_id"), TypeInto("form_price_edit_ID", "2.756"),
          ClickSprite("form_okbtn_img_ID")});
  table.records[1][2] = 2.756f;
  EXPECT_EQ(ReadBytes(dataFile), WriteDataFile(table));
  EXPECT_EQ(run.Rows(), (std::vector<std::string>{"1: green tea 3.14: ", "2: cake 2.76: "}));
}

// A Float with DECIMALS 2 is shown with two decimals in the list row and in
// the form; a change of another field leaves its value in the data file as it
// was, byte for byte, and a price the user edits is stored from its text.
// The same with the keyboard option, whose OK calls the same store lines.
TEST(ListEdgesTest, AFloatWithDecimalsIsShownRoundedAndKeptWhole) {
  for (const std::int16_t keyboard : {std::int16_t{0}, std::int16_t{1}}) {
    SCOPED_TRACE("KEYBOARD=" + std::to_string(keyboard));
    ProjectSettings settings;
    settings.KEYBOARD = keyboard;
    PlayDecimalsScenario(settings);
  }
}

// The form's OK and Cancel answer where they overlap the list's buttons.
TEST(ListEdgesTest, FormButtonsOverTheListButtonsAnswer) {
  ProjectSettings settings;
  settings.FORMX1 = 107;
  settings.FORMY1 = 362;
  TempDir writeFolder;
  // With four fields the form's button row lies on the list's.
  ProgramRun run(settings,
                 Numbered({F("id", "Integer"), F("name", "String"), F("surname", "String"),
                           F("age", "Integer")}),
                 writeFolder.path());

  // The middle of the part of a form button that a list button covers.
  int overlaps = 0;
  auto pressOverlap = [&](const std::string& formButton) {
    const agk::Sprite& form = run.SpriteOf(formButton);
    for (const char* listButton : {"list_insert_img_id", "list_change_img_id", "list_delete_img_id",
                                   "list_closebtn_img_id"}) {
      const agk::Sprite& list = run.SpriteOf(listButton);
      const float left = std::max(form.x, list.x),
                  right = std::min(form.x + form.width, list.x + list.width);
      const float top = std::max(form.y, list.y),
                  bottom = std::min(form.y + form.height, list.y + list.height);
      if (left < right && top < bottom) {
        ++overlaps;
        return ClickAt((left + right) / 2, (top + bottom) / 2);
      }
    }
    return ClickSprite(formButton);
  };

  run.Do({ClickSprite("list_insert_img_id"), TypeInto("form_name_edit_ID", "new")});
  run.Do({pressOverlap("form_okbtn_img_ID")});
  EXPECT_EQ(run.GlobalInteger("prg_state"), 0);
  EXPECT_EQ(run.Data().records.size(), 31u);

  run.Do({ClickRow(1), ClickSprite("list_change_img_id")});
  run.Do({pressOverlap("form_cancelbtn_img_ID")});
  EXPECT_EQ(run.GlobalInteger("prg_state"), 0);
  EXPECT_GT(overlaps, 0) << "the layout no longer puts a form button over a list button";
  EXPECT_EQ(run.SpriteOf("list_insert_img_id").depth, 1450);
}

// At the first start no record is current: Change and Delete ask for a row.
TEST(ListEdgesTest, NothingIsSelectedAtTheFirstStart) {
  ProjectSettings settings;
  TempDir writeFolder;
  ProgramRun run(settings, IdAndName(), writeFolder.path());
  EXPECT_EQ(run.GlobalInteger("prg_current_record"), 0);
  for (const char* button : {"list_change_img_id", "list_delete_img_id"}) {
    const std::size_t messages = run.Engine().messages.size();
    run.Do({ClickSprite(button)});
    EXPECT_EQ(run.GlobalInteger("prg_state"), 0) << button;
    ASSERT_EQ(run.Engine().messages.size(), messages + 1) << button;
    EXPECT_EQ(run.Engine().messages.back().rfind("Please select a Record", 0), 0u);
  }
  EXPECT_EQ(run.Data().records.size(), 30u);
}

// Deleting every record leaves an empty list; the next insert is record 1.
TEST(ListEdgesTest, DeletesTheLastRemainingRecords) {
  ProjectSettings settings;
  TempDir writeFolder;
  WriteRecords(settings, IdAndName(), writeFolder.path(), 2);
  ProgramRun run(settings, IdAndName(), writeFolder.path());
  const std::vector<ScriptAction> deleteFirstRow{ClickRow(1), ClickSprite("list_delete_img_id"),
                                                 ClickSprite("mespopup_okbtn_img_ID")};
  run.Do(deleteFirstRow);
  EXPECT_EQ(ShownNumbers(run), Range(1, 1));
  run.Do(deleteFirstRow);
  EXPECT_TRUE(run.Data().records.empty());
  EXPECT_TRUE(run.Rows().empty());
  EXPECT_EQ(run.GlobalInteger("prg_current_record"), 0);

  run.Do({ClickSprite("list_insert_img_id"), TypeInto("form_name_edit_ID", "again"),
          ClickSprite("form_okbtn_img_ID")});
  const RecordTable data = run.Data();
  ASSERT_EQ(data.records.size(), 1u);
  EXPECT_EQ(data.records[0], (Record{std::int32_t{1}, "again"}));
}

}  // namespace
}  // namespace tablesmith::test
