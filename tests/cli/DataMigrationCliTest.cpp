/*
 * Tests what generate, check and records migrate do with a data file written before a field
 * changed type. Each test first builds a project in its own TempDir and generates it, so the data
 * file in the output folder holds the old fields. The tests then check three things: a refusal
 * with exit 2 leaves every byte of the output folder as it was, each offered answer (keep,
 * migrate, --lossy, --from-list) gets through, and a converted file keeps the old bytes beside it
 * as .bak. Results are compared through records export.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "cli/InProcessCli.h"

namespace tablesmith {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::RunCliInProcess;
using test::WriteBytes;

// Every file below `folder`, by relative name, with its bytes.
// The data file as a message names it: with the system's folder separator.
const std::string kShownDataFile = fs::path("out/media/file.db").make_preferred().string();

// Walks the tree recursively and keeps regular files only, so folders themselves never count. Keys
// use generic_string, with '/' on every system, which is why the tests can look up "media/file.db"
// in the map. Comparing two of these maps compares the names and the bytes of every file at once.
std::map<std::string, std::string> FolderContents(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) {
      files[fs::relative(entry.path(), folder).generic_string()] = ReadBytes(entry.path());
    }
  }
  return files;
}

// A project of id Integer, name String, level String generated into "out"
// with two records, then its level made an Integer.
void GenerateThenRetype(const test::TempDir& dir, const std::string& levels) {
  // The order matters: level is added third, so it is field 3 for the `fields change 3` call
  // below.
  for (const auto& [name, type] : std::vector<std::pair<std::string, std::string>>{
           {"id", "Integer"}, {"name", "String"}, {"level", "String"}}) {
    ASSERT_EQ(RunCliInProcess(
                  dir, {"fields", "add", "--description", name, "--name", name, "--type", type})
                  .exit,
              0);
  }
  // Both ids are left empty; the later exports show 1 and 2 in that column. `levels` becomes Ann's
  // level, while Bob's 7 always converts. So "12" gives a file that converts whole and "high"
  // gives one with one value that does not.
  WriteBytes(dir / "records.csv", "id,name,level\n,Ann," + levels + "\n,Bob,7\n");
  const auto run =
      RunCliInProcess(dir, {"generate", "--output", "out", "--records", "records.csv"});
  ASSERT_EQ(run.exit, 0) << run.err;
  // Retyping happens after generation, so the data file in out still holds level as a String while
  // the fields now say Integer.
  ASSERT_EQ(RunCliInProcess(dir, {"fields", "change", "3", "--type", "Integer"}).exit, 0);
}

TEST(DataMigrationCliTest, GenerateRefusesAFieldChangeUntilToldWhatToDoWithTheData) {
  test::TempDir dir;
  GenerateThenRetype(dir, "12");
  // The snapshot taken before the refused run, to prove that the refusal wrote nothing.
  const auto before = FolderContents(dir / "out");

  // OUTPUTFOLDER points check at out, so it compares the current fields with the data file written
  // there.
  const auto check = RunCliInProcess(dir, {"check", "--set", "OUTPUTFOLDER=out"});
  EXPECT_NE(check.out.find("warning: field 3 `level` String -> Integer: data files written "
                           "before must be migrated"),
            std::string::npos)
      << check.out;

  // Without --on-data-change, generate does not pick an answer itself: it exits 2.
  const auto refused = RunCliInProcess(dir, {"generate", "--output", "out"});
  EXPECT_EQ(refused.exit, 2);
  // The refusal must name the data file with the system's separator, the change itself, that
  // nothing was written, and the command that would migrate it.
  for (const std::string& part :
       {kShownDataFile, std::string("field 3 `level` String -> Integer"),
        std::string("Nothing was written"), std::string("records migrate")}) {
    EXPECT_NE(refused.err.find(part), std::string::npos) << part << "\n" << refused.err;
  }
  EXPECT_EQ(FolderContents(dir / "out"), before);

  // With keep, generate succeeds and leaves the data file byte for byte as it was.
  const auto kept =
      RunCliInProcess(dir, {"generate", "--output", "out", "--on-data-change", "keep"});
  EXPECT_EQ(kept.exit, 0) << kept.err;
  // The advice must be a full command: the file, then --from-output with the folder whose history
  // knows the old fields.
  const std::string advice = "records migrate " + kShownDataFile + " --from-output out";
  EXPECT_NE(kept.err.find("The data file was kept as it is"), std::string::npos) << kept.err;
  EXPECT_NE(kept.err.find(advice), std::string::npos) << kept.err;
  EXPECT_EQ(ReadBytes(dir / "out/media/file.db"), before.at("media/file.db"));
  // The kept file still holds the old fields: the next run sees that too.
  EXPECT_EQ(RunCliInProcess(dir, {"generate", "--output", "out"}).exit, 2);

  // The advice, followed: the history knows the fields it was written with.
  const auto migrated =
      RunCliInProcess(dir, {"records", "migrate", "out/media/file.db", "--from-output", "out"});
  EXPECT_EQ(migrated.exit, 0) << migrated.err;
  EXPECT_NE(migrated.out.find("written with field list 1"), std::string::npos) << migrated.out;
  // Once migrated, the file fits the current fields, so a plain generate passes and says nothing
  // about a data file.
  const auto after = RunCliInProcess(dir, {"generate", "--output", "out"});
  EXPECT_EQ(after.exit, 0) << after.err;
  EXPECT_EQ(after.err.find("data file"), std::string::npos) << after.err;
}

TEST(DataMigrationCliTest, GenerateMigratesTheDataFileWithTheProgram) {
  test::TempDir dir;
  GenerateThenRetype(dir, "12");
  const std::string old = ReadBytes(dir / "out/media/file.db");
  const auto run =
      RunCliInProcess(dir, {"generate", "--output", "out", "--on-data-change", "migrate"});
  EXPECT_EQ(run.exit, 0) << run.err;
  // Both records convert, because "12" and 7 are both whole numbers.
  EXPECT_NE(run.err.find("Converted 2 records of " + kShownDataFile), std::string::npos) << run.err;
  // The old bytes are kept under the file's name with .bak added.
  EXPECT_EQ(ReadBytes(dir / "out/media/file.db.bak"), old);
  const auto exported =
      RunCliInProcess(dir, {"records", "export", "out/media/file.db", "--from-output", "out"});
  EXPECT_EQ(exported.exit, 0) << exported.err;
  EXPECT_EQ(exported.out, "id,name,level\n1,Ann,12\n2,Bob,7\n");
}

TEST(DataMigrationCliTest, AValueThatDoesNotConvertStopsGenerateBeforeAnyWrite) {
  test::TempDir dir;
  GenerateThenRetype(dir, "high");
  // The snapshot that the failed migration is checked against: it must write nothing, the .bak
  // included.
  const auto before = FolderContents(dir / "out");
  const auto run =
      RunCliInProcess(dir, {"generate", "--output", "out", "--on-data-change", "migrate"});
  EXPECT_EQ(run.exit, 2);
  // The message points at the one value that failed: Ann is record 1 of 2, and "high" does not
  // convert.
  EXPECT_NE(run.err.find("record 1 of 2, field level (String -> Integer): \"high\""),
            std::string::npos)
      << run.err;
  EXPECT_EQ(FolderContents(dir / "out"), before);

  // The advice, followed: the value that does not convert becomes 0, listed.
  ASSERT_NE(run.err.find("--on-data-change migrate --lossy"), std::string::npos) << run.err;
  const auto lossy = RunCliInProcess(
      dir, {"generate", "--output", "out", "--on-data-change", "migrate", "--lossy"});
  EXPECT_EQ(lossy.exit, 0) << lossy.err;
  EXPECT_NE(lossy.err.find("1 value was lost"), std::string::npos) << lossy.err;
  // With --lossy, "high" becomes 0 while Bob's 7 converts as usual.
  EXPECT_EQ(RunCliInProcess(dir, {"records", "export", "out/media/file.db"}).out,
            "id,name,level\n1,Ann,0\n2,Bob,7\n");
  EXPECT_EQ(RunCliInProcess(dir, {"generate", "--output", "out"}).exit, 0);
}

TEST(DataMigrationCliTest, RecordsMigrateConvertsACopyAndKeepsTheOld) {
  test::TempDir dir;
  GenerateThenRetype(dir, "high");
  // A copy outside the output folder, so no history sits next to it; its old fields must come from
  // --from-output or --from-fields.
  fs::copy_file(dir / "out/media/file.db", dir / "copy.db");
  const std::string old = ReadBytes(dir / "copy.db");
  // A field list as first generated, with level still a String.
  WriteBytes(dir / "old.csv",
             "FIELD_DESCRPTION,FIELDNAME,FIELDTYPE\nid,id,Integer\nname,name,String\nlevel,level,"
             "String\n");

  // The refusals, in turn: no source of old fields, two sources at once, "high" without --lossy, a
  // file that is not there, a folder with no history, and a --default without '='.
  const struct {
    std::vector<std::string> args;
    int exit;
    std::string message;
  } refused[] = {
      {{"records", "migrate", "copy.db"}, 2, "give --from-output DIR"},
      {{"records", "migrate", "copy.db", "--from-output", "out", "--from-fields", "old.csv"},
       2,
       "excludes"},
      {{"records", "migrate", "copy.db", "--from-output", "out"}, 2, "give --lossy"},
      {{"records", "migrate", "missing.db", "--from-output", "out"}, 2, "missing.db"},
      {{"records", "migrate", "copy.db", "--from-output", "nowhere"}, 2, "records no field list"},
      {{"records", "migrate", "copy.db", "--from-fields", "old.csv", "--lossy", "--default", "x"},
       2,
       "is not NAME=VALUE"},
  };
  for (const auto& c : refused) {
    const auto result = RunCliInProcess(dir, c.args);
    EXPECT_EQ(result.exit, c.exit) << c.message;
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
  }
  // After all the refusals the copy is untouched and no backup was made.
  EXPECT_EQ(ReadBytes(dir / "copy.db"), old);
  EXPECT_FALSE(fs::exists(dir / "copy.db.bak"));

  const auto lossy = RunCliInProcess(
      dir, {"records", "migrate", "copy.db", "--from-fields", "old.csv", "--lossy"});
  EXPECT_EQ(lossy.exit, 0) << lossy.err;
  EXPECT_NE(lossy.out.find("1 value was lost:\n  record 1 of 2, field level"), std::string::npos)
      << lossy.out;
  EXPECT_EQ(ReadBytes(dir / "copy.db.bak"), old);
  EXPECT_EQ(RunCliInProcess(dir, {"records", "export", "copy.db"}).out,
            "id,name,level\n1,Ann,0\n2,Bob,7\n");

  // A second migration keeps the first copy and takes the next free name.
  const std::string converted = ReadBytes(dir / "copy.db");
  // Adds bonus as field 4, so the next migration has a field that the file lacks and needs a value
  // for it.
  ASSERT_EQ(RunCliInProcess(
                dir, {"fields", "add", "--description", "b", "--name", "bonus", "--type", "Float"})
                .exit,
            0);
  // copy.db now holds level as an Integer, so old.csv no longer describes it and the migration is
  // refused.
  const auto added = RunCliInProcess(
      dir, {"records", "migrate", "copy.db", "--from-fields", "old.csv", "--default", "bonus=1.5"});
  EXPECT_EQ(added.exit, 2) << "old.csv says level is a String: the file no longer fits it";
  // Describes the copy as it now is. The columns are in another order and the descriptions are
  // empty, and the import still reads it.
  WriteBytes(dir / "then.csv",
             "FIELDNAME,FIELDTYPE,FIELD_DESCRPTION\nid,Integer,\nname,String,\nlevel,Integer,\n");
  // The default is given as BONUS, yet it fills the field named bonus.
  const auto withDefault = RunCliInProcess(dir, {"records", "migrate", "copy.db", "--from-fields",
                                                 "then.csv", "--default", "BONUS=1.5"});
  EXPECT_EQ(withDefault.exit, 0) << withDefault.err;
  // copy.db.bak is taken by the first migration, so this one writes its backup to .bak2, holding
  // the bytes of the once-converted file.
  EXPECT_EQ(ReadBytes(dir / "copy.db.bak2"), converted);
  EXPECT_EQ(RunCliInProcess(dir, {"records", "export", "copy.db"}).out,
            "id,name,level,bonus\n1,Ann,0,1.5\n2,Bob,7,1.5\n");
}

// A data file put into the folder by hand, with an Integer changed to a
// Float since: it reads whole both ways, so generate asks, and each answer
// it offers gets through, once; the file is then known.
TEST(DataMigrationCliTest, AFileThatReadsBothWaysIsAskedAboutOnce) {
  // Each answer gets a fresh TempDir, so the second pass starts from nothing.
  for (const std::string answer : {"keep", "migrate"}) {
    SCOPED_TRACE(answer);
    test::TempDir dir;
    for (const char* name : {"id", "n"}) {
      ASSERT_EQ(RunCliInProcess(dir, {"fields", "add", "--description", name, "--name", name,
                                      "--type", "Integer"})
                    .exit,
                0);
    }
    // out is generated without records; other gets one record with n = 5, and its data file is
    // then copied into out by hand.
    ASSERT_EQ(RunCliInProcess(dir, {"generate", "--output", "out"}).exit, 0);
    WriteBytes(dir / "copy.csv", "id,n\n,5\n");
    ASSERT_EQ(RunCliInProcess(dir, {"generate", "--output", "other", "--records", "copy.csv"}).exit,
              0);
    fs::create_directories(dir / "out/media");
    fs::copy_file(dir / "other/media/file.db", dir / "out/media/file.db");
    // n becomes a Float after the file was made, so the file in out has an Integer where the
    // fields now say Float.
    ASSERT_EQ(RunCliInProcess(dir, {"fields", "change", "2", "--type", "Float"}).exit, 0);

    const auto asked = RunCliInProcess(dir, {"generate", "--output", "out"});
    EXPECT_EQ(asked.exit, 2);
    EXPECT_NE(asked.err.find("reads whole both with the fields of this run"), std::string::npos)
        << asked.err;
    const std::vector<std::string> through =
        answer == "keep"
            ? std::vector<std::string>{"--on-data-change", "keep"}
            : std::vector<std::string>{"--on-data-change", "migrate", "--from-list", "1"};
    // The refusal must offer the exact option pair that this pass then gives.
    ASSERT_NE(asked.err.find(through.front() + " " + through[1]), std::string::npos) << asked.err;
    std::vector<std::string> args = {"generate", "--output", "out"};
    args.insert(args.end(), through.begin(), through.end());
    const auto answered = RunCliInProcess(dir, args);
    EXPECT_EQ(answered.exit, 0) << answered.err;
    // A plain generate right after the answer passes, so the same file is not asked about again.
    EXPECT_EQ(RunCliInProcess(dir, {"generate", "--output", "out"}).exit, 0) << "asked once";
    const auto exported = RunCliInProcess(dir, {"records", "export", "out/media/file.db"});
    // With keep, the stored Integer 5 is read as a Float and export shows 7e-45. With migrate, the
    // value is converted and export shows 5.
    EXPECT_EQ(exported.out, answer == "keep" ? "id,n\n1,7e-45\n" : "id,n\n1,5\n") << exported.err;
  }
}

}  // namespace
}  // namespace tablesmith
