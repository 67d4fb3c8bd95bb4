/*
 * Runs the command-line program as a separate process in a temporary folder and checks its exit
 * codes, its output text and the files it leaves. Each test first builds a field store of four
 * definitions through `fields add` (AddFields); later commands either name that store with --store
 * or, when they give none, use DBFIELDS.sqlite. The tests cover field definitions listed and
 * imported in CSV and JSON, initial records written into a generated project's media/file.db and
 * exported back as CSV, and refusals, which exit with 2 and leave the store bytes and the output
 * folder untouched.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "support/CliRunner.h"
#include "support/TestSupport.h"

namespace tablesmith {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::WriteBytes;

// SOURCE_DATE_EPOCH=0 fixes the time the program may write into its output, so two runs can be
// compared byte for byte, as the with/without comparison below needs.
test::CliResult Cli(const test::TempDir& dir, const std::vector<std::string>& args) {
  return test::RunCliProgram(TABLESMITH_CLI_PATH, dir, args, {"SOURCE_DATE_EPOCH=0"});
}

// The four definitions cover awkward cases: a description with a comma and quotes, a non-ASCII
// description and name, and a field with an empty description and an empty type. They receive IDs
// 1 to 4 in this order.
void AddFields(const test::TempDir& dir, const std::string& store) {
  const std::vector<std::vector<std::string>> fields = {{"Record number", "id", "Integer"},
                                                        {"Name, \"first\"", "name", "String"},
                                                        {"Größe", "größe", "Float"},
                                                        {"", "memo", ""}};
  for (const auto& f : fields) {
    ASSERT_EQ(Cli(dir, {"fields", "add", "--store", store, "--description", f[0], "--name", f[1],
                        "--type", f[2]})
                  .exit,
              0);
  }
}

// Every file below `folder`, by relative name, with its bytes.
std::map<std::string, std::string> FolderContents(const fs::path& folder) {
  // Keys use generic_string, so names have forward slashes, such as "media/file.db", on every
  // platform; only regular files are kept, not folders or links.
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) {
      files[fs::relative(entry.path(), folder).generic_string()] = ReadBytes(entry.path());
    }
  }
  return files;
}

TEST(DataCommandsTest, DefinitionsListImportListGivesTheSameDefinitions) {
  test::TempDir dir;
  AddFields(dir, "a.sqlite");
  // Each format goes through list, then import into a fresh store, then list again; the second
  // listing must equal the first byte for byte.
  for (const std::string format : {"csv", "json"}) {
    const std::string listed =
        Cli(dir, {"fields", "list", "--store", "a.sqlite", "--format", format}).out;
    WriteBytes(dir / ("defs." + format), listed);
    const std::string store = "b-" + format + ".sqlite";
    const auto imported = Cli(dir, {"fields", "import", "defs." + format, "--store", store});
    EXPECT_EQ(imported.exit, 0) << imported.err;
    // A fresh store numbers the imported definitions from 1, so the message gives ID 1 to 4.
    EXPECT_EQ(imported.out, "Imported 4 field definitions (ID 1 to 4) from defs." + format + "\n");
    EXPECT_EQ(Cli(dir, {"fields", "list", "--store", store, "--format", format}).out, listed);
  }
  // Without --replace the definitions are added after those present; with it they replace them.
  EXPECT_EQ(Cli(dir, {"fields", "import", "defs.json", "--store", "b-csv.sqlite"}).exit, 0);
  // The JSON import above appended to the four CSV-imported definitions, so they became IDs 5 to
  // 8; the last of them, memo, lists as ID 8 with an empty description and an empty type.
  EXPECT_NE(Cli(dir, {"fields", "list", "--store", "b-csv.sqlite", "--format", "csv"})
                .out.find("8,,memo,"),
            std::string::npos);
  // The .txt extension does not tell the format, so the import below names it with --format json.
  WriteBytes(dir / "defs.txt", ReadBytes(dir / "defs.json"));
  const auto replaced = Cli(dir, {"fields", "import", "defs.txt", "--format", "json", "--replace",
                                  "--store", "b-csv.sqlite"});
  EXPECT_EQ(replaced.out,
            "Replaced the field definitions with 4 field definitions (ID 1 to 4) from defs.txt\n");
  // After --replace, IDs start again at 1, so the listing matches the first CSV listing exactly.
  EXPECT_EQ(Cli(dir, {"fields", "list", "--store", "b-csv.sqlite", "--format", "csv"}).out,
            ReadBytes(dir / "defs.csv"));
}

// No --store is given, so the import targets DBFIELDS.sqlite. Row 1 is the header and row 2 is
// valid, yet the bad type in row 3 refuses the whole file, with and without --replace.
TEST(DataCommandsTest, ABadRowRefusesTheWholeFileAndLeavesTheStoreAsItWas) {
  test::TempDir dir;
  AddFields(dir, "DBFIELDS.sqlite");
  const std::string before = ReadBytes(dir / "DBFIELDS.sqlite");
  WriteBytes(dir / "bad.csv",
             "ID,FIELD_DESCRPTION,FIELDNAME,FIELDTYPE\n1,ok,a,String\n2,ok,b,Double\n");
  for (const bool replace : {false, true}) {
    std::vector<std::string> args = {"fields", "import", "bad.csv"};
    if (replace) args.push_back("--replace");
    const auto result = Cli(dir, args);
    EXPECT_EQ(result.exit, 2);
    EXPECT_EQ(result.err,
              "tablesmith-cli: bad.csv: row 3, column FIELDTYPE: FIELDTYPE \"Double\" is not a "
              "known type; use String, Integer, Float or an empty text; nothing was imported\n");
    EXPECT_EQ(ReadBytes(dir / "DBFIELDS.sqlite"), before)
        << "the store file is byte for byte the same";
  }
  // A missing input file is also refused with exit 2 and leaves the store as it was.
  const auto missing = Cli(dir, {"fields", "import", "nowhere.json"});
  EXPECT_EQ(missing.exit, 2);
  EXPECT_NE(missing.err.find("nowhere.json: cannot be read"), std::string::npos) << missing.err;
  EXPECT_EQ(ReadBytes(dir / "DBFIELDS.sqlite"), before);
}

// The first two records leave id empty and export as 1 and 2; the others hold the Integer
// extremes, the Float extremes, the smallest subnormal Float, a comma and doubled quotes, all of
// which must come back as the same text.
TEST(DataCommandsTest, InitialRecordsGoIntoTheMediaFolderAndExportBack) {
  test::TempDir dir;
  AddFields(dir, "DBFIELDS.sqlite");
  const std::string records =
      "id,name,größe\n"
      ",\"Smith, Ann\",1.75\n"
      ",Zoë 日本,-3.4028235e+38\n"
      "2147483647,,1e-45\n"
      "-2147483648,\"\"\"quoted\"\"\",0\n";
  WriteBytes(dir / "records.csv", records);
  // The fixture's names and types would not compile (the check says so);
  // --force writes the project anyway, which is all the records need.
  const auto run =
      Cli(dir, {"generate", "--output", "with", "--records", "records.csv", "--force"});
  ASSERT_EQ(run.exit, 0) << run.err;
  ASSERT_TRUE(fs::exists(dir / "with" / "media" / "file.db"));

  const auto exported = Cli(dir, {"records", "export", "with/media/file.db"});
  EXPECT_EQ(exported.exit, 0) << exported.err;
  EXPECT_EQ(exported.out,
            "id,name,größe\n"
            "1,\"Smith, Ann\",1.75\n"
            "2,Zoë 日本,-3.4028235e+38\n"
            "2147483647,,1e-45\n"
            "-2147483648,\"\"\"quoted\"\"\",0\n");

  // The generated files are the same bytes with and without initial records.
  const auto second = Cli(dir, {"generate", "--output", "without", "--force"});
  ASSERT_EQ(second.exit, 0) << second.err;
  // Apart from the data file and the two per-run files, both output folders must be identical;
  // because media/file.db is removed only from "with", the equality also shows that "without" has
  // no data file.
  auto with = FolderContents(dir / "with");
  auto without = FolderContents(dir / "without");
  with.erase("media/file.db");
  for (const char* own : {".tablesmith/run-record", ".tablesmith/field-history"}) {
    with.erase(own);  // each records its own run (and data file)
    without.erase(own);
  }
  EXPECT_EQ(with, without);
}

// The initial records that the wizard keeps in a project folder's settings
// file (relative to that folder) are the command line's too, unless
// --records names others.
TEST(DataCommandsTest, TheSettingsFilesInitialRecordsAreUsedRelativeToItsFolder) {
  test::TempDir dir;
  AddFields(dir, "DBFIELDS.sqlite");
  fs::create_directories(dir / "project" / "data");
  WriteBytes(dir / "project" / "data" / "start.csv", "id,name,größe\n,Kept,1.5\n");
  WriteBytes(dir / "other.csv", "id,name,größe\n,Given,2\n");
  // INITIALRECORDS is resolved against the settings file's folder, so data/start.csv means
  // project/data/start.csv, while a --records path is taken from the working folder.
  WriteBytes(dir / "project" / "tablesmith.INI", "FHEADER=Stock\nINITIALRECORDS=data/start.csv\n");
  const struct {
    std::vector<std::string> extra;
    const char* expected;
  } cases[] = {{{}, "1,Kept,1.5\n"}, {{"--records", "other.csv"}, "1,Given,2\n"}};
  for (const auto& c : cases) {
    std::vector<std::string> args = {"generate", "--settings", "project/tablesmith.INI",
                                     "--output", "out",        "--force"};
    // Both cases write into the same "out" folder; with --force the second run replaces the first
    // run's data file.
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    const auto run = Cli(dir, args);
    ASSERT_EQ(run.exit, 0) << run.err;
    const auto exported = Cli(dir, {"records", "export", "out/media/file.db"});
    EXPECT_EQ(exported.out, std::string("id,name,größe\n") + c.expected) << exported.err;
  }
}

// check reports of the project's initial records exactly what generate
// refuses or warns of: a file for earlier fields is read as far as it goes.
TEST(DataCommandsTest, CheckAndGenerateAgreeOnTheInitialRecords) {
  test::TempDir dir;
  AddFields(dir, "DBFIELDS.sqlite");
  WriteBytes(dir / "tablesmith.INI", "INITIALRECORDS=start.csv\n");
  const std::string warning =
      "warning: Initial records: start.csv: row 1, column 3: \"level\" names no field of the "
      "table";
  // The columns are matched by name, not by position. "level" names no field, so it only warns;
  // the missing größe becomes 0 and the empty id becomes 1, as the export below shows.
  WriteBytes(dir / "start.csv", "name,id,level\nAnn,,3\n");
  const auto checked = Cli(dir, {"check"});
  EXPECT_NE(checked.out.find(warning), std::string::npos) << checked.out;
  const auto generated = Cli(dir, {"generate", "--output", "out", "--force"});
  ASSERT_EQ(generated.exit, 0) << generated.err;
  EXPECT_NE(generated.err.find(warning), std::string::npos) << generated.err;
  EXPECT_EQ(Cli(dir, {"records", "export", "out/media/file.db"}).out, "id,name,größe\n1,Ann,0\n");

  // A Float column holding "many" is an error, not a warning: check and generate both exit 2 and
  // report the same row and column.
  WriteBytes(dir / "start.csv", "id,name,größe\n1,a,many\n");
  const std::string error = "row 2, column größe (Float): \"many\" is not a decimal number";
  const auto refusedCheck = Cli(dir, {"check"});
  EXPECT_EQ(refusedCheck.exit, 2);
  EXPECT_NE(refusedCheck.out.find("error: Initial records: "), std::string::npos);
  EXPECT_NE(refusedCheck.out.find(error), std::string::npos) << refusedCheck.out;
  const auto refused = Cli(dir, {"generate", "--output", "out2", "--force"});
  EXPECT_EQ(refused.exit, 2);
  EXPECT_NE(refused.err.find(error), std::string::npos) << refused.err;

  // The advice, followed: the file is rewritten for the fields, the old kept.
  const std::string advice = "records migrate-csv start.csv";
  ASSERT_NE(refused.err.find(advice), std::string::npos) << refused.err;
  // Following the advice, migrate-csv rewrites start.csv for the current fields and keeps the old
  // text as start.csv.bak, after which generate succeeds.
  const auto rewritten = Cli(dir, {"records", "migrate-csv", "start.csv"});
  EXPECT_EQ(rewritten.exit, 0) << rewritten.err;
  EXPECT_EQ(ReadBytes(dir / "start.csv.bak"), "id,name,größe\n1,a,many\n");
  EXPECT_EQ(Cli(dir, {"generate", "--output", "out2", "--force"}).exit, 0);
}

// Every case must exit 2 and leave no "out" folder at all. A semicolon header reads as a single
// column "id;name"; "zwei" is not a Float; and two TABLENAME values are refused, one leaving its
// folder and one whose name matches the theme folder except for the letter case.
TEST(DataCommandsTest, RefusedRecordsWriteNothing) {
  test::TempDir dir;
  AddFields(dir, "DBFIELDS.sqlite");
  WriteBytes(dir / "good.csv", "id,name,größe\n1,a,2\n");
  const struct {
    std::string csv;
    std::vector<std::string> extra;
    std::string expected;
  } cases[] = {
      {"id;name\n1;a\n", {}, "bad.csv: row 1, column 1: \"id;name\" is not a field"},
      {"id,name,größe\n1,a,2\n2,b,zwei\n",
       {},
       "bad.csv: row 3, column größe (Float): \"zwei\" is not a decimal number"},
      {"",
       {"--set", "TABLENAME=../escape.db"},
       "TABLENAME \"../escape.db\" is not a plain file name"},
      {"",
       {"--set", "TABLENAME=theme1"},
       "TABLENAME would place media/theme1 where the theme folder media/Theme1 and its images are"},
  };
  for (const auto& c : cases) {
    // An empty csv means good.csv is used, so the refusal can come only from the --set option.
    const std::string file = c.csv.empty() ? "good.csv" : "bad.csv";
    if (!c.csv.empty()) WriteBytes(dir / "bad.csv", c.csv);
    std::vector<std::string> args = {"generate", "--output", "out", "--records", file, "--force"};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    const auto result = Cli(dir, args);
    EXPECT_EQ(result.exit, 2) << c.expected;
    EXPECT_NE(result.err.find(c.expected), std::string::npos) << result.err;
    EXPECT_FALSE(fs::exists(dir / "out")) << "nothing written for: " << c.expected;
  }
}

TEST(DataCommandsTest, ExportReportsADataFileOfAnotherTable) {
  test::TempDir dir;
  AddFields(dir, "DBFIELDS.sqlite");
  // Two records of the table less the last byte: the second record's Float is cut.
  WriteBytes(dir / "records.csv", "id,name,größe\n1,a,2\n2,b,3\n");
  // The records CSV has two records, so file.db ends with record 2's Float; dropping its last byte
  // cuts that value.
  ASSERT_EQ(Cli(dir, {"generate", "--output", "out", "--records", "records.csv", "--force"}).exit,
            0);
  const std::string bytes = ReadBytes(dir / "out" / "media" / "file.db");
  WriteBytes(dir / "cut.db", bytes.substr(0, bytes.size() - 1));
  const auto cut = Cli(dir, {"records", "export", "cut.db"});
  EXPECT_EQ(cut.exit, 2);
  // The reported byte is the cut file's length, size - 1, where reading stopped inside the value.
  EXPECT_EQ(cut.err,
            "tablesmith-cli: cut.db: record 2 of 2, field größe (Float): the file ends at byte " +
                std::to_string(bytes.size() - 1) +
                ", inside the value; the file does not match the table\n");
  EXPECT_EQ(cut.out, "");
  // Read against a store of other fields, the same file does not fit.
  ASSERT_EQ(Cli(dir, {"fields", "add", "--store", "other.sqlite", "--description", "", "--name",
                      "id", "--type", "Integer"})
                .exit,
            0);
  // A store with only an Integer id reads fewer bytes per record than the file holds, so bytes
  // remain after the two records the count announces.
  const auto other =
      Cli(dir, {"records", "export", "out/media/file.db", "--store", "other.sqlite"});
  EXPECT_EQ(other.exit, 2);
  EXPECT_NE(other.err.find("bytes follow record 2"), std::string::npos) << other.err;
  const auto noStore =
      Cli(dir, {"records", "export", "out/media/file.db", "--store", "none.sqlite"});
  EXPECT_EQ(noStore.exit, 2);
  // A store that does not exist is refused, and the check below shows that no file was created in
  // its place.
  EXPECT_NE(noStore.err.find("--store \"none.sqlite\": no such file"), std::string::npos)
      << noStore.err;
  EXPECT_FALSE(fs::exists(dir / "none.sqlite")) << "reading commands create no store";
  // The empty file is read as a store with no fields, so the export is refused because there is no
  // field to read values with.
  test::WriteBytes(dir / "empty.sqlite", "");  // an empty file is an empty store
  const auto emptyStore =
      Cli(dir, {"records", "export", "out/media/file.db", "--store", "empty.sqlite"});
  EXPECT_EQ(emptyStore.exit, 2);
  EXPECT_NE(emptyStore.err.find("the field store empty.sqlite has no field of type"),
            std::string::npos)
      << emptyStore.err;
}

}  // namespace
}  // namespace tablesmith
