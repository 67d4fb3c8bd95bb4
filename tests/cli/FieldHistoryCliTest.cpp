// Data files written by the program of each generation of a project (the
// player plays it and inserts a record) migrate to the newest fields from the
// output folder alone, however the fields changed in between.
#include <gtest/gtest.h>

#include <sstream>

#include "cli/InProcessCli.h"

namespace tablesmith {
namespace {

using test::RunCliInProcess;

struct Field {
  std::string name, type;
};

// "id:Integer,name:String" -> fields.
std::vector<Field> Parse(const std::string& text) {
  std::vector<Field> fields;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, ',');) {
    const std::size_t colon = part.find(':');
    fields.push_back({part.substr(0, colon), part.substr(colon + 1)});
  }
  return fields;
}

// What the test types into a field's edit box: a String its own name (or
// "12" for `code`), an Integer 7, a Float 1.75.
std::string Typed(const Field& field) {
  if (field.type == "Integer") return "7";
  if (field.type == "Float") return "1.75";
  return field.name == "code" ? "12" : field.name;
}

struct HistoryCase {
  std::string name;
  std::vector<std::string> steps;  // the fields of each generation, oldest first
  std::vector<std::string> args;   // given to records migrate of the oldest device's file
  int exit;                        // what that migration exits with
  std::string lastRow;             // the inserted record as export shows it afterwards
};

std::ostream& operator<<(std::ostream& out, const HistoryCase& c) { return out << c.name; }

class FieldHistoryCliTest : public ::testing::TestWithParam<HistoryCase> {
 protected:
  // Generates the step's fields into "out", then plays the program on the
  // device folder "device<step>": it writes its thirty demonstration records
  // at its first start, and the script inserts one more.
  void GenerateAndPlay(std::size_t step) {
    const std::vector<Field> fields = Parse(GetParam().steps[step]);
    std::string csv = "FIELD_DESCRPTION,FIELDNAME,FIELDTYPE\n";
    std::string script = R"([{"click_sprite": "list_insert_img_id"})";
    for (std::size_t i = 0; i < fields.size(); ++i) {
      csv += fields[i].name + "," + fields[i].name + "," + fields[i].type + "\n";
      if (i == 0) continue;
      script += R"(,{"type_into": "form_)" + fields[i].name + R"(_edit_ID", "text": ")" +
                Typed(fields[i]) + R"(", "after": 0})";
    }
    script += R"(,{"click_sprite": "form_okbtn_img_ID", "after": 2}])";
    test::WriteBytes(dir_ / "fields.csv", csv);
    test::WriteBytes(dir_ / "insert.json", script);
    ASSERT_EQ(RunCliInProcess(dir_, {"fields", "import", "fields.csv", "--replace"}).exit, 0);
    const auto generated = RunCliInProcess(dir_, {"generate", "--output", "out", "--force"});
    ASSERT_EQ(generated.exit, 0) << generated.err;
    const auto played = RunCliInProcess(dir_, {"play", "out", "--script", "insert.json",
                                               "--data-dir", "device" + std::to_string(step)});
    ASSERT_EQ(played.exit, 0) << played.err;
  }

  test::TempDir dir_;
};

TEST_P(FieldHistoryCliTest, EveryGenerationsDataMigratesFromTheOutputFolder) {
  const HistoryCase& c = GetParam();
  for (std::size_t step = 0; step < c.steps.size(); ++step) GenerateAndPlay(step);

  std::vector<std::string> args = {"records", "migrate", "device0/file.db", "--from-output", "out"};
  args.insert(args.end(), c.args.begin(), c.args.end());
  const auto migrated = RunCliInProcess(dir_, args);
  ASSERT_EQ(migrated.exit, c.exit) << migrated.out << migrated.err;
  if (c.exit != 0) return;
  const auto exported = RunCliInProcess(dir_, {"records", "export", "device0/file.db"});
  ASSERT_EQ(exported.exit, 0) << exported.err;
  const std::string rows = exported.out;
  EXPECT_EQ(rows.substr(rows.rfind('\n', rows.size() - 2) + 1), c.lastRow + "\n") << rows;
  EXPECT_NE(rows.find("\n30,"), std::string::npos) << "the demonstration records are kept";

  // The files of every later generation migrate too (or already fit).
  for (std::size_t step = 1; step + 1 < c.steps.size(); ++step) {
    const std::string file = "device" + std::to_string(step) + "/file.db";
    const auto later = RunCliInProcess(dir_, {"records", "migrate", file, "--from-output", "out"});
    EXPECT_EQ(later.exit, 0) << file << "\n" << later.err;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Histories, FieldHistoryCliTest,
    ::testing::Values(
        HistoryCase{"Added",
                    {"id:Integer,name:String", "id:Integer,name:String,level:Integer"},
                    {},
                    0,
                    "31,name,0"},
        HistoryCase{"Removed",
                    {"id:Integer,name:String,level:Integer", "id:Integer,name:String"},
                    {},
                    0,
                    "31,name"},
        HistoryCase{"RenamedByCase",
                    {"id:Integer,name:String", "id:Integer,NAME:String"},
                    {},
                    0,
                    "31,name"},
        // Two String fields swapped read alike both ways: the user chooses.
        HistoryCase{"ReorderedUnchosen",
                    {"id:Integer,a:String,b:String", "id:Integer,b:String,a:String"},
                    {},
                    2,
                    ""},
        HistoryCase{"Reordered",
                    {"id:Integer,a:String,b:String", "id:Integer,b:String,a:String"},
                    {"--from-list", "1"},
                    0,
                    "31,b,a"},
        HistoryCase{"IntegerToFloat",
                    {"id:Integer,n:Integer", "id:Integer,n:Float"},
                    {"--from-list", "1"},
                    0,
                    "31,7"},
        HistoryCase{"FloatToIntegerRefused",
                    {"id:Integer,n:Float", "id:Integer,n:Integer"},
                    {"--from-list", "1"},
                    2,
                    ""},
        HistoryCase{"FloatToIntegerLossy",
                    {"id:Integer,n:Float", "id:Integer,n:Integer"},
                    {"--from-list", "1", "--lossy"},
                    0,
                    "31,2"},
        HistoryCase{"StringToNumberRefused",
                    {"id:Integer,code:String", "id:Integer,code:Integer"},
                    {},
                    2,
                    ""},
        HistoryCase{"StringToNumberLossy",
                    {"id:Integer,code:String", "id:Integer,code:Integer"},
                    {"--lossy"},
                    0,
                    "31,12"},
        HistoryCase{"ThreeGenerations",
                    {"id:Integer,name:String", "id:Integer,name:String,a:Integer",
                     "id:Integer,name:String,a:Integer,b:Float"},
                    {},
                    0,
                    "31,name,0,0"}),
    [](const ::testing::TestParamInfo<HistoryCase>& c) { return c.param.name; });

// records history lists the lists; each refusal's advice, followed, works.
TEST(FieldHistoryCli, HistoryListsEachGenerationsFields) {
  test::TempDir dir;
  for (const char* fields : {"FIELD_DESCRPTION,FIELDNAME,FIELDTYPE\nid,id,Integer\n",
                             "FIELD_DESCRPTION,FIELDNAME,FIELDTYPE\nid,id,Integer\nn,n,Float\n"}) {
    test::WriteBytes(dir / "fields.csv", fields);
    ASSERT_EQ(RunCliInProcess(dir, {"fields", "import", "fields.csv", "--replace"}).exit, 0);
    ASSERT_EQ(RunCliInProcess(dir, {"generate", "--output", "out", "--force"},
                              {{"SOURCE_DATE_EPOCH", "0"}})
                  .exit,
              0);
  }
  const auto history = RunCliInProcess(dir, {"records", "history", "--from-output", "out"});
  EXPECT_EQ(history.exit, 0) << history.err;
  EXPECT_EQ(history.out,
            "field list 1 (1970-01-01 00:00:00): id Integer\n"
            "field list 2 (1970-01-01 00:00:00): id Integer, n Float\n");
}

}  // namespace
}  // namespace tablesmith
