/*
 * Exercises the settings file end to end. WriteSettingsFile writes what FormatSettings gives, plus
 * an INITIALRECORDS line when an entry is passed, while holding a lock beside the file.
 * ReadSettingsFile loads the file back into a ProjectSettings and returns one problem text per bad
 * line. EditSettingsText changes single lines of existing text. AssignByName and NearestName
 * suggest the closest known name for a misspelled one.
 */
#include "model/SettingsFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>

#include "disk/FileLock.h"
#include "model/NearestName.h"
#include "model/SettingsFileEdit.h"
#include "run/SettingsFileWriter.h"
#include "support/TestSupport.h"

namespace tablesmith {
namespace {

namespace fs = std::filesystem;

TEST(SettingsFileTest, WrittenSettingsReadBackEqualAndNoTemporaryFileStays) {
  test::TempDir dir;
  ProjectSettings settings;
  settings.FHEADER = "Ünïcode title ";
  settings.OUTPUTFOLDER = "";
  settings.THEME = "Theme2";
  // The lowest 32-bit value and the top of the TEXTSOZE range must both survive the round trip,
  // along with non-ASCII text, a trailing blank and an empty folder.
  settings.LISTW = -2147483647 - 1;
  settings.TEXTSOZE = 32767;
  const fs::path file = dir / kSettingsFileName;
  // A file already exists, so the write has to replace it and not just create it.
  test::WriteBytes(file, "older contents");
  ASSERT_EQ(WriteSettingsFile(file, settings), std::nullopt);
  EXPECT_EQ(test::ReadBytes(file), FormatSettings(settings)) << "the form `settings` prints";

  ProjectSettings read;
  EXPECT_TRUE(ReadSettingsFile(file, read).empty());
  EXPECT_EQ(read, settings);
  // Exactly one entry in the folder shows that the write left no temporary or lock file behind.
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 1u);
}

TEST(SettingsFileTest, WriteFailureNamesTheReasonAndKeepsTheOldFile) {
  test::TempDir dir;
  // The parent folder does not exist, so the write must fail and return a reason.
  EXPECT_NE(WriteSettingsFile(dir / "missing" / kSettingsFileName, ProjectSettings{}),
            std::nullopt);
  fs::create_directories(dir / "a folder");
  // The target is a folder: the write must fail, and the folder must still exist afterwards.
  EXPECT_NE(WriteSettingsFile(dir / "a folder", ProjectSettings{}), std::nullopt);
  EXPECT_TRUE(fs::is_directory(dir / "a folder"));
}

// The wizard's save takes the lock that `settings set` holds while it reads,
// changes and writes the file, so it cannot undo a change made meanwhile.
TEST(SettingsFileTest, ASaveWaitsWhileAnotherProgramHoldsTheSettingsLock) {
  test::TempDir dir;
  const fs::path file = dir / kSettingsFileName;
  FileLock other;
  // Here a false result from Acquire means the lock was taken. The save below is then expected to
  // block until Release.
  ASSERT_FALSE(other.Acquire(SettingsLockFile(file), std::chrono::milliseconds(0)));
  auto save = std::async(std::launch::async, [&] { return WriteSettingsFile(file, {}); });
  // If the save has not finished after 300 ms, it is taken to be waiting on the lock, and no file
  // may exist yet.
  EXPECT_EQ(save.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
  EXPECT_FALSE(fs::exists(file));
  other.Release();
  EXPECT_EQ(save.get(), std::nullopt);
  EXPECT_EQ(test::ReadBytes(file), FormatSettings({}));
  EXPECT_FALSE(fs::exists(SettingsLockFile(file))) << "the lock file goes with the lock";
}

// The initial records' line belongs to the project folder, not to the
// settings: it round-trips, and a reader that asks for the settings alone
// skips it without a problem.
TEST(SettingsFileTest, InitialRecordsLineRoundTripsAndIsSkippedWhenNotAskedFor) {
  test::TempDir dir;
  const fs::path file = dir / kSettingsFileName;
  ProjectSettings settings;
  settings.FHEADER = "Stock";
  ASSERT_EQ(WriteSettingsFile(file, settings, {}), std::nullopt);
  EXPECT_EQ(test::ReadBytes(file), FormatSettings(settings)) << "no entry, no line";

  const ProjectFileEntries entries{"data/start records.csv"};
  ASSERT_EQ(WriteSettingsFile(file, settings, entries), std::nullopt);
  // The entry comes after every settings line, written as given with its blank kept.
  EXPECT_EQ(test::ReadBytes(file),
            FormatSettings(settings) + "INITIALRECORDS=data/start records.csv\n");

  ProjectSettings read;
  ProjectFileEntries readEntries;
  EXPECT_TRUE(ReadSettingsFile(file, read, &readEntries).empty());
  EXPECT_EQ(read, settings);
  EXPECT_EQ(readEntries, entries);

  ProjectSettings alone;
  // Without an entries pointer, the INITIALRECORDS line is skipped and is not reported as an
  // unknown setting.
  EXPECT_TRUE(ReadSettingsFile(file, alone).empty());
  EXPECT_EQ(alone, settings);
}

// Every damaged or out-of-range line is reported with its number and skipped;
// its setting keeps what it had, and the lines around it are still taken.
TEST(SettingsFileTest, DamagedLinesAreReportedOneEachAndTheRestLoads) {
  test::TempDir dir;
  const fs::path file = dir / "damaged.INI";
  test::WriteBytes(file,
                   "\xEF\xBB\xBF[tablesmith]\r\n"
                   "FHEADER=Kept\r\n"
                   "TEXTSOZE=99999\r\n"        // 3: out of range
                   "this line is garbage\r\n"  // 4: no "="
                   "NOSUCH=1\r\n"              // 5: unknown name
                   "LISTW=700\r\n"
                   "MESSAGEHEADERTEXTSIZE=30\r\n"  // 7: fixed
                   "  LISTPREFIX = lst\r\n");
  ProjectSettings settings;
  const std::vector<std::string> problems = ReadSettingsFile(file, settings);
  // Four problems in file order, each beginning with the file path followed by the line number.
  ASSERT_EQ(problems.size(), 4u);
  const char* expected[] = {"line 3: TEXTSOZE", "line 4: \"this line is garbage\"",
                            "line 5: unknown setting \"NOSUCH\"", "line 7: MESSAGEHEADERTEXTSIZE"};
  for (std::size_t i = 0; i < problems.size(); ++i) {
    EXPECT_NE(problems[i].find(file.string() + " " + expected[i]), std::string::npos)
        << problems[i];
  }
  EXPECT_EQ(settings.FHEADER, "Kept");
  // The refused 99999 leaves TEXTSOZE at its default.
  EXPECT_EQ(settings.TEXTSOZE, ProjectSettings{}.TEXTSOZE);
  EXPECT_EQ(settings.LISTW, 700);
  // Blanks around the name are dropped, but the blank after "=" stays part of the value.
  EXPECT_EQ(settings.LISTPREFIX, " lst") << "the value is taken exactly as written";

  ProjectSettings untouched;
  // A missing file gives one problem naming it, and the settings passed in are left unchanged.
  const auto missing = ReadSettingsFile(dir / "none.INI", untouched);
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_NE(missing[0].find("none.INI"), std::string::npos);
  EXPECT_EQ(untouched, ProjectSettings{});
}

TEST(SettingsFileTest, EditsChangeOnlyTheirOwnLines) {
  struct Case {
    const char* what;
    std::string before;
    std::vector<SettingsChange> changes;
    std::string after;
  };
  // A change sets a name, or removes every line of it when the value is nullopt. The first
  // matching line is rewritten in place and later lines of that name are dropped. A name not yet
  // present is appended using the text's own line ending.
  const Case cases[] = {
      {"replaced in place, comments and unknown lines kept",
       "; mine\nTEXTSOZE=18\n\nFOO=1\nLISTW=600\n",
       {{"TEXTSOZE", "22"}},
       "; mine\nTEXTSOZE=22\n\nFOO=1\nLISTW=600\n"},
      {"a new setting at the end, a last line without end completed",
       "LISTW=600",
       {{"THEME", "Theme2"}},
       "LISTW=600\nTHEME=Theme2\n"},
      {"CR LF and byte order mark kept",
       "\xEF\xBB\xBF[App]\r\nTEXTSOZE=18\r\n",
       {{"TEXTSOZE", "22"}, {"LISTW", "5"}},
       "\xEF\xBB\xBF[App]\r\nTEXTSOZE=22\r\nLISTW=5\r\n"},
      {"later lines of the same name dropped, blanks around the name",
       " TEXTSOZE = 1\nTEXTSOZE=2\n",
       {{"TEXTSOZE", "3"}},
       "TEXTSOZE=3\n"},
      {"unset removes every line of the name",
       "TEXTSOZE=1\nLISTW=5\nTEXTSOZE=2\n",
       {{"TEXTSOZE", std::nullopt}},
       "LISTW=5\n"},
      {"the last change of a name counts", "", {{"LISTW", "1"}, {"LISTW", "2"}}, "LISTW=2\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EditSettingsText(c.before, c.changes), c.after) << c.what;
  }
}

TEST(SettingsFileTest, AMisspelledNameIsToldTheNearestSetting) {
  ProjectSettings settings;
  // TEXTSIZE is one letter off TEXTSOZE, close enough for a hint. COLOUR is near no setting, so
  // its error has no hint.
  const auto error = AssignByName(settings, "TEXTSIZE", "22");
  ASSERT_TRUE(error);
  EXPECT_NE(error->find("did you mean TEXTSOZE?"), std::string::npos) << *error;
  EXPECT_EQ(AssignByName(settings, "COLOUR", "1")->find("did you mean"), std::string::npos);
}

TEST(NearestNameTest, CapitalsFirstThenSmallSlips) {
  // A difference only in capitals, a missing letter or two swapped neighbours gives a hint. A name
  // far from every candidate, or one that matches exactly, gives nullopt.
  const std::vector<std::string> commands = {"list", "add", "change", "delete", "import"};
  const std::vector<std::string> types = {"String", "Integer", "Float"};
  const std::vector<std::string> options = {"--store", "--output", "--records", "--force"};
  EXPECT_EQ(NearestName("chnage", commands), "change");  // two letters swapped
  EXPECT_EQ(NearestName("delet", commands), "delete");
  EXPECT_EQ(NearestName("integer", types), "Integer");
  EXPECT_EQ(NearestName("--outptu", options), "--output");
  EXPECT_EQ(NearestName("theme2", {"Theme1", "Theme2"}), "Theme2");
  EXPECT_EQ(NearestName("Double", types), std::nullopt);
  EXPECT_EQ(NearestName("xyz", commands), std::nullopt);
  EXPECT_EQ(NearestName("add", commands), std::nullopt) << "a known name needs no hint";
}

}  // namespace
}  // namespace tablesmith
