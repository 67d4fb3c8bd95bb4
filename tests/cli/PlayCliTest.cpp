// tablesmith-cli play and check --files on a generated output folder, the
// user's edits included.
#include <gtest/gtest.h>

#include "cli/InProcessCli.h"
#include "data/Json.h"
#include "support/TestSupport.h"

namespace tablesmith {
namespace {

// Runs the command line in the test's folder with no environment variables and no standard input.
test::CliResult Cli(const test::TempDir& dir, const std::vector<std::string>& args) {
  return test::RunCliInProcess(dir, args);
}

// SetUp builds a two-field project (id Integer, name String) and generates it into out, so each
// test starts from a program that is ready to play.
class PlayCliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(
        Cli(dir_, {"fields", "add", "--description", "No", "--name", "id", "--type", "Integer"})
            .exit,
        0);
    ASSERT_EQ(
        Cli(dir_, {"fields", "add", "--description", "Name", "--name", "name", "--type", "String"})
            .exit,
        0);
    ASSERT_EQ(Cli(dir_, {"generate", "--output", "out"}).exit, 0);
  }

  // The records of the last snapshot of a result file.
  static std::vector<JsonValue> LastRecords(const std::string& json) {
    // Follows the members "snapshots", then the last snapshot, then "data", then "records". It
    // returns an empty list when a member along the way is not found.
    const JsonValue result = ParseJson(json);
    for (const auto& [key, value] : result.members) {
      if (key != "snapshots") continue;
      for (const auto& [part, data] : value.items.back().members) {
        if (part != "data") continue;
        for (const auto& [name, records] : data.members) {
          if (name == "records") return records.items;
        }
      }
    }
    return {};
  }

  // Inserts `add` right after the first occurrence of `find` in the file, so the edit lands on the
  // line that follows it.
  void Append(const std::string& file, const std::string& find, const std::string& add) {
    std::string text = test::ReadBytes(dir_ / file);
    text.insert(text.find(find) + find.size(), add);
    test::WriteBytes(dir_ / file, text);
  }

  test::TempDir dir_;
};

TEST_F(PlayCliTest, RunsAScriptAndASecondRunReadsTheSavedData) {
  test::WriteBytes(dir_ / "insert.json",
                   R"([{"click_sprite": "list_insert_img_id"},
                       {"type_into": "form_name_edit_ID", "text": "Sword", "after": 0},
                       {"click_sprite": "form_okbtn_img_ID", "after": 2},
                       {"snapshot": "inserted"}])");
  const auto first = Cli(dir_, {"play", "out", "--script", "insert.json", "--data-dir", "data",
                                "--json", "first.json"});
  ASSERT_EQ(first.exit, 0) << first.err;
  const auto records = LastRecords(test::ReadBytes(dir_ / "first.json"));
  // 31 records: the thirty the program writes at its first start, plus the one the script inserts.
  ASSERT_EQ(records.size(), 31u);
  // The second member of a record is name, the field that the script typed into.
  EXPECT_EQ(records.back().members[1].second.text, "Sword");

  // No script this time: the run reads the data saved in data by the first run, and with no --json
  // it prints its result on standard output.
  const auto second = Cli(dir_, {"play", "out", "--data-dir", "data", "--frames", "3"});
  ASSERT_EQ(second.exit, 0) << second.err;
  EXPECT_EQ(LastRecords(second.out).size(), 31u);
}

// After a change of fields, the data a program of the old fields saved is
// converted (the old file kept), or refused with exit 2: never read as garbage.
TEST_F(PlayCliTest, SavedDataFollowsAChangeOfFields) {
  // This first play writes the data file with the two fields of SetUp.
  ASSERT_EQ(Cli(dir_, {"play", "out", "--data-dir", "data"}).exit, 0);
  ASSERT_EQ(
      Cli(dir_, {"fields", "add", "--description", "Lv", "--name", "level", "--type", "Integer"})
          .exit,
      0);
  ASSERT_EQ(Cli(dir_, {"generate", "--output", "out"}).exit, 0);
  // The field added since then is missing from the saved file, so play converts all thirty records
  // instead of refusing.
  const auto converted = Cli(dir_, {"play", "out", "--data-dir", "data"});
  ASSERT_EQ(converted.exit, 0) << converted.err;
  EXPECT_NE(converted.err.find("Converted 30 records"), std::string::npos) << converted.err;
  EXPECT_EQ(LastRecords(converted.out).size(), 30u);

  // name, field 2, becomes an Integer. The saved "Demo Field" text is not a whole number, so play
  // refuses and points to records migrate.
  ASSERT_EQ(Cli(dir_, {"fields", "change", "2", "--type", "Integer"}).exit, 0);
  ASSERT_EQ(Cli(dir_, {"generate", "--output", "out"}).exit, 0);
  const auto refused = Cli(dir_, {"play", "out", "--data-dir", "data"});
  EXPECT_EQ(refused.exit, 2);
  EXPECT_NE(refused.err.find("\"Demo Field\" is not a whole number"), std::string::npos)
      << refused.err;
  EXPECT_NE(refused.err.find("records migrate"), std::string::npos) << refused.err;
}

TEST_F(PlayCliTest, ExitCodesSayWhatWentWrong) {
  test::WriteBytes(dir_ / "bad-action.json", R"([{"jump": 1}])");
  test::WriteBytes(dir_ / "bad-name.json", R"([{"click_sprite": "no_such_global"}])");
  const struct {
    std::vector<std::string> args;
    int exit;
    const char* message;
  } cases[] = {
      {{"play", "missing"}, 2, "missing does not exist"},
      {{"play", "out", "--script", "bad-action.json"}, 2, "unknown action \"jump\""},
      {{"play", "out", "--script", "bad-name.json"}, 2, "no global variable \"no_such_global\""},
  };
  for (const auto& c : cases) {
    const auto result = Cli(dir_, c.args);
    // The last argument tells the cases apart in a failure message.
    EXPECT_EQ(result.exit, c.exit) << c.args.back();
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
  }
}

// A clean project and its untouched files: the check says so in words. The
// earlier spelling of --files is taken, with a note.
TEST_F(PlayCliTest, ACleanCheckSaysNoProblems) {
  const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"check", "--set", "OUTPUTFOLDER=out"}, ""},
      {{"check", "--files", "out"}, ""},
      {{"check", "--output", "out"},
       "tablesmith-cli: note: check --output DIR is now check --files DIR (--output names the "
       "output folder everywhere else)\n"},
  };
  // All three spellings must print the same "No problems." The old --output spelling adds only a
  // note on standard error.
  for (const auto& c : cases) {
    const auto result = Cli(dir_, c.args);
    EXPECT_EQ(result.exit, 0) << c.args[1] << ": " << result.err;
    EXPECT_EQ(result.out, "No problems.\n") << c.args[1];
    EXPECT_EQ(result.err, c.err) << c.args[1];
  }
  EXPECT_EQ(Cli(dir_, {"check", "--files", "out", "--format", "json"}).out, "[]\n");
  // --files and --output together are refused with exit 2.
  EXPECT_EQ(Cli(dir_, {"check", "--files", "out", "--output", "out"}).exit, 2);
}

TEST_F(PlayCliTest, EditedFilesAreCheckedAndRunAsTheyAreOnDisk) {
  // Before any edit, the generated files pass the check.
  EXPECT_EQ(Cli(dir_, {"check", "--files", "out"}).exit, 0);

  // The generated files use CRLF line ends, so the text searched for and the text added both carry
  // "\r\n". Sprite 99999 is never made, so play fails while running (exit 1) and reports the error
  // in its output.
  Append("out/main.agc", "startup_setup()\r\n", "SetSpriteDepth(99999, 1)\r\n");
  const auto failed = Cli(dir_, {"play", "out"});
  EXPECT_EQ(failed.exit, 1);
  EXPECT_NE(failed.err.find("main.agc:"), std::string::npos) << failed.err;
  EXPECT_NE(failed.out.find("\"message\":\"Sprite 99999 does not exist\""), std::string::npos);

  Append("out/list_.inc", "Function list_init()\r\n", "    ListMagic(3)\r\n");
  const auto check = Cli(dir_, {"check", "--files", "out"});
  EXPECT_EQ(check.exit, 2);
  EXPECT_NE(check.out.find("list_.inc:10:5: unknown command or function `ListMagic`"),
            std::string::npos)
      << check.out;
  // With a file that does not pass the check, play also exits 2, not the 1 of a failed run.
  EXPECT_EQ(Cli(dir_, {"play", "out"}).exit, 2);
}

}  // namespace
}  // namespace tablesmith
