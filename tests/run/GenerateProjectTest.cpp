/*
 * Tests of planning the output file names and of GenerateProject, which writes a generated project
 * and the images of one theme into an output folder and returns a RunReport. Each test builds
 * ProjectSettings, makes a media folder in a temporary directory with MakeTheme, runs with
 * test::FixedClock, then checks the report's outcome, message and failures against what is on
 * disk. RecordingObserver checks the order of progress callbacks during a run. The cases cover a
 * first run, a second run under ConflictPolicy::Overwrite, partial failures, planted links,
 * permission bits, a name at its length limit, an interrupted run, and refusals that must leave
 * the folder untouched.
 */
#include "run/GenerateProject.h"

#include <gtest/gtest.h>

#include <functional>

#include "disk/InterruptedRunMarker.h"
#include "run/OutputPlan.h"
#include "support/TestSupport.h"

namespace tablesmith {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;

// Reduces the plan to its names in planned order, so a test can compare the plan with a plain
// vector of strings.
std::vector<std::string> PlannedNames(const ProjectSettings& settings) {
  std::vector<std::string> names;
  for (const auto& file : PlanOutputFiles(settings)) names.push_back(file.name);
  return names;
}

// A media folder with one theme, Theme1, of twenty images (tiny stand-ins with distinct bytes).
fs::path MakeTheme(const test::TempDir& dir) {
  const fs::path theme = dir / "media" / "Theme1";
  fs::create_directories(theme);
  // Each image holds "png:" plus its own name, so a test can tell which source image ended up at
  // which output path.
  for (auto image : kThemeImages) test::WriteBytes(theme / image, "png:" + std::string(image));
  // Returns the media folder, the parent of Theme1, because the run environment takes the folder
  // that holds the themes.
  return theme.parent_path();
}

// Records each file's name and announced line count, and checks that the progress for each file
// rises from zero one line at a time and ends at the announced count.
class RecordingObserver : public RunObserver {
 public:
  void FileStarted(const std::string& name, std::size_t lines) override {
    started.push_back(name);
    lineCounts.push_back(lines);
    // Progress is counted per file, so it starts again at zero with each new file.
    lastProgress = 0;
  }
  void LinesWritten(std::size_t lines) override {
    // Each report must be exactly one more than the last: a three-line file reports 1, 2, 3.
    EXPECT_EQ(lines, lastProgress + 1);
    lastProgress = lines;
  }
  void FileFinished(const std::string& name) override {
    EXPECT_EQ(name, started.back());
    // A file is finished only when its last progress report equals the count announced in
    // FileStarted.
    EXPECT_EQ(lastProgress, lineCounts.back()) << name;
  }
  std::vector<std::string> started;
  std::vector<std::size_t> lineCounts;
  std::size_t lastProgress = 0;
};

// Default settings plan twelve files, with the startup scene first and the form, list and message
// files in pairs at the end.
TEST(OutputPlanTest, NamesAndOrderFollowTheSettings) {
  ProjectSettings settings;
  EXPECT_EQ(PlannedNames(settings),
            (std::vector<std::string>{"startup.scene", "prg_globals.inc", "constants.inc",
                                      "prg_fileutils.inc", "main.agc", "MyTablesmith.agk",
                                      "form_.inc", "form_input.inc", "list_.inc", "list_input.inc",
                                      "mespopup_.inc", "mespopup_input.inc"}));

  // Only "AGK Classic" turns the startup file into startup.inc; trailing spaces are ignored, but
  // any other case, a leading space, another edition or an empty value drops the startup file and
  // leaves eleven names.
  settings.AGKVERSION = "AGK Classic";
  EXPECT_EQ(PlannedNames(settings).front(), "startup.inc");
  settings.AGKVERSION = "AGK Classic  ";
  EXPECT_EQ(PlannedNames(settings).front(), "startup.inc") << "trailing spaces do not count";
  for (const char* edition : {"AGK Studio2", "agk classic", " AGK Studio", ""}) {
    settings.AGKVERSION = edition;
    EXPECT_EQ(PlannedNames(settings).size(), 11u) << "no startup file for \"" << edition << "\"";
    EXPECT_EQ(PlannedNames(settings).front(), "prg_globals.inc");
  }

  // clang-format off
  const std::pair<const char*, const char*> projectNames[] = {
      {"Demo", "Demo.agk"}, {"Demo.agk", "Demo.agk"}, {"Demo.AGK", "Demo.AGK.agk"},
      {"Demo.agk  ", "Demo.agk  "}, {"", ".agk"}, {"agk", "agk.agk"}};
  // clang-format on
  for (const auto& [stored, expected] : projectNames) {
    // ".agk" is appended unless the name already ends in lowercase ".agk", trailing spaces
    // ignored: "Demo.AGK" becomes "Demo.AGK.agk", "Demo.agk  " is kept unchanged, and "" becomes
    // ".agk".
    settings.PROJECTNAME = stored;
    EXPECT_EQ(ProjectFileName(settings), expected) << "PROJECTNAME \"" << stored << "\"";
  }

  // Prefixes go straight into file names: an empty PROGRAMPREFIX gives "globals.inc", and
  // FORMPREFIX "f" gives "f.inc" and "finput.inc" at indices 6 and 7.
  settings = ProjectSettings{};
  settings.FORMPREFIX = "f";
  settings.PROGRAMPREFIX = "";
  const auto names = PlannedNames(settings);
  EXPECT_EQ(names[1], "globals.inc");
  EXPECT_EQ(names[3], "fileutils.inc");
  EXPECT_EQ(names[6], "f.inc");
  EXPECT_EQ(names[7], "finput.inc");
}

TEST(GenerateProjectTest, RunWritesFoldersImagesFilesAndTheFinalMessage) {
  test::TempDir dir;
  ProjectSettings settings;
  // None of the folders above "out" exist, so the run has to create the whole chain.
  settings.OUTPUTFOLDER = (dir / "nested" / "deeper" / "out").string();  // parents are missing
  RecordingObserver observer;
  const RunReport report = GenerateProject(settings, {test::F("id", "Integer")},
                                           {MakeTheme(dir), test::FixedClock}, &observer);

  EXPECT_EQ(report.outcome, RunReport::Outcome::Done) << report.message;
  // The final message uses CRLF line breaks and ends with the output folder exactly as it was set.
  EXPECT_EQ(report.message, "Congratulatons... \r\n\r\nPlease open die Project file in:\r\n\r\n" +
                                settings.OUTPUTFOLDER);
  // Both the report and the observer must list the files in the planned order.
  EXPECT_EQ(report.filesWritten, PlannedNames(settings));
  EXPECT_EQ(observer.started, PlannedNames(settings));
  const fs::path out(settings.OUTPUTFOLDER);
  for (auto image : kThemeImages) {
    EXPECT_EQ(ReadBytes(out / "media" / "Theme1" / image), "png:" + std::string(image));
  }
  // Small samples of generated bytes: constants.inc opens with the KEY_BACK constant, and main.agc
  // with an empty line and then its header comment, both with CRLF endings.
  EXPECT_EQ(ReadBytes(out / "constants.inc").substr(0, 33), "#constant    KEY_BACK         8\r\n");
  EXPECT_EQ(ReadBytes(out / "main.agc").substr(0, 38),
            "\r\n/* Created with Tablesmith for AGK\r\n");
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(out)) ++entries;
  // Twelve files plus the media folder plus the record folder make 14, so any temporary file left
  // behind would raise the count.
  EXPECT_EQ(entries, 14u)
      << "twelve files, the media folder and the run record's folder, no temporary files";
}

TEST(GenerateProjectTest, SecondRunReplacesOlderFilesAndImages) {
  test::TempDir dir;
  const fs::path theme = MakeTheme(dir);
  ProjectSettings settings;
  settings.OUTPUTFOLDER = (dir / "out").string();
  ASSERT_EQ(GenerateProject(settings, {}, {theme, test::FixedClock}).outcome,
            RunReport::Outcome::Done);
  const fs::path out(settings.OUTPUTFOLDER);
  // Keeps the first run's bytes so the test can show that the overwrite restores them.
  const std::string fresh = ReadBytes(out / "main.agc");
  test::WriteBytes(out / "main.agc", "edited");
  test::WriteBytes(out / "media" / "Theme1" / "ok.png", "edited");
  // Changes a source image so that the second run has something new to copy.
  test::WriteBytes(theme / "Theme1" / "back.png", "new picture");

  // Edited files are replaced only under a policy that says so.
  const RunReport report = GenerateProject(settings, {}, {theme, test::FixedClock}, nullptr, {},
                                           {ConflictPolicy::Overwrite});
  ASSERT_EQ(report.outcome, RunReport::Outcome::Done) << report.message;
  // Under Overwrite the edited main.agc is regenerated and the user's version is kept beside it as
  // main.agc.orig; the edited image is copied again from the source.
  EXPECT_EQ(ReadBytes(out / "main.agc"), fresh);
  EXPECT_EQ(ReadBytes(out / "media" / "Theme1" / "ok.png"), "png:ok.png");
  EXPECT_EQ(ReadBytes(out / "media" / "Theme1" / "back.png"), "new picture");
  EXPECT_EQ(ReadBytes(out / "main.agc.orig"), "edited");
}

TEST(GenerateProjectTest, AnIncompleteRunNamesItsRootCauseOnceAndEachOtherFailure) {
#ifdef _WIN32
  GTEST_SKIP() << "the reasons quoted are POSIX texts; Windows says \"Access denied\"";
#endif
  test::TempDir dir;
  const fs::path theme = MakeTheme(dir);
  ProjectSettings settings;
  settings.OUTPUTFOLDER = (dir / "out").string();
  fs::create_directories(dir / "out" / "media");
  // A file named Theme1 blocks creation of the theme folder, so all twenty images fail with one
  // root cause; the list_.inc folder is a separate failure.
  test::WriteBytes(dir / "out" / "media" / "Theme1", "a file where a folder belongs");
  test::WriteBytes(dir / "out" / "main.agc", "older");
  fs::create_directories(dir / "out" / "list_.inc");  // a folder where a file belongs

  const RunReport report = GenerateProject(settings, {}, {theme, test::FixedClock}, nullptr, {},
                                           {ConflictPolicy::Overwrite});
  EXPECT_EQ(report.outcome, RunReport::Outcome::Incomplete);
  const std::string themeFolder = (dir / "out" / "media" / "Theme1").string();
  EXPECT_EQ(report.message,
            "The project was not written completely.\r\n\r\nOutput folder:\r\n" +
                settings.OUTPUTFOLDER + "\r\n\r\nThe folder " + themeFolder +
                " could not be created: Not a directory\r\nTherefore 20 files were not "
                "written.\r\n\r\nThese could not be written:\r\nFile " +
                (dir / "out" / "list_.inc").string() +
                ": cannot be read to compare: it is a folder");
  // Two failures (the root cause and list_.inc), and eleven of the twelve files are still written.
  EXPECT_EQ(report.failures.size(), 2u);
  EXPECT_EQ(report.filesWritten.size(), 11u);
  EXPECT_NE(ReadBytes(dir / "out" / "main.agc"), "older") << "other files are still written";
  EXPECT_EQ(ReadBytes(dir / "out" / "main.agc.orig"), "older");
  // The record holds what was written and nothing that was not.
  const StoredRecord stored = ReadRunRecord(dir / "out");
  ASSERT_TRUE(stored.record) << stored.problem.value_or("");
  EXPECT_EQ(stored.record->Find("main.agc")->bytes, ReadBytes(dir / "out" / "main.agc"));
  EXPECT_FALSE(stored.record->Find("list_.inc"));
  EXPECT_FALSE(stored.record->Find("media/Theme1/" + std::string(kThemeImages[0])));

  // Into a folder that cannot be created nothing is tried: one root cause.
  test::WriteBytes(dir / "blocker", "a file");
  // An output folder below a regular file cannot be created, so all 32 outputs (12 files and 20
  // images) count as not attempted and no single failure is listed.
  settings.OUTPUTFOLDER = (dir / "blocker" / "out").string();
  const RunReport blocked = GenerateProject(settings, {}, {theme, test::FixedClock});
  EXPECT_EQ(blocked.outcome, RunReport::Outcome::Incomplete);
  EXPECT_EQ(blocked.shortfall.filesNotAttempted, 32u);
  EXPECT_TRUE(blocked.shortfall.failures.empty());
  EXPECT_NE(blocked.message.find("Therefore 32 files were not written."), std::string::npos);

  // A missing theme image is one failure among files that are written.
  fs::remove(theme / "Theme1" / "win.png");
  settings.OUTPUTFOLDER = (dir / "fresh").string();
  const RunReport imageMissing = GenerateProject(settings, {}, {theme, test::FixedClock});
  ASSERT_EQ(imageMissing.shortfall.failures.size(), 1u);
  EXPECT_NE(imageMissing.shortfall.failures[0].find("win.png"), std::string::npos);
  EXPECT_EQ(imageMissing.filesWritten.size(), 12u);
}

TEST(GenerateProjectTest, TemporaryFilesNeverFollowPlantedLinks) {
#ifdef _WIN32
  GTEST_SKIP() << "links need a privilege on Windows";
#endif
  test::TempDir dir;
  ProjectSettings settings;
  settings.OUTPUTFOLDER = (dir / "out").string();
  const fs::path out(settings.OUTPUTFOLDER);
  fs::create_directories(out / "media" / "Theme1");
  test::WriteBytes(dir / "victim", "precious");
  // Links sit at the temporary names the run would use for these files and point at a file outside
  // the output folder, so writing through them would change "victim".
  fs::create_symlink(dir / "victim", out / "prg_globals.inc.tablesmith-tmp");
  fs::create_symlink(dir / "victim", out / "media" / "Theme1" / "back.png.tablesmith-tmp");
  // (A link at a file the run writes refuses the run: OutputLinksTest.)
  const RunReport report = GenerateProject(settings, {}, {MakeTheme(dir), test::FixedClock},
                                           nullptr, {}, {ConflictPolicy::Overwrite});
  EXPECT_EQ(report.outcome, RunReport::Outcome::Done) << report.message;
  EXPECT_EQ(ReadBytes(dir / "victim"), "precious");
  for (const fs::path& file :
       {out / "prg_globals.inc", out / "main.agc", out / "media" / "Theme1" / "back.png"}) {
    // symlink_status is used so that a link left at the final name would not pass as a regular
    // file.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file))) << file;
  }
  for (const fs::path& folder : {out, out / "media" / "Theme1"}) {
    for (const auto& entry : fs::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      // The record folder is expected to remain; every other name must be free of the temporary
      // suffix.
      if (name == kRecordFolderName) continue;
      EXPECT_EQ(name.find(".tablesmith"), std::string::npos)
          << entry.path() << ": no temporary file, lock or marker is left";
    }
  }
}

TEST(GenerateProjectTest, ReplacedFilesKeepTheirPermissionBits) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows files have no permission bits";
#endif
  test::TempDir dir;
  const fs::path theme = MakeTheme(dir);
  ProjectSettings settings;
  settings.OUTPUTFOLDER = (dir / "out").string();
  ASSERT_EQ(GenerateProject(settings, {}, {theme, test::FixedClock}).outcome,
            RunReport::Outcome::Done);
  const fs::path mainAgc = fs::path(settings.OUTPUTFOLDER) / "main.agc";
  const auto fresh = fs::status(mainAgc).permissions();
  // Sets main.agc to owner read and write plus group read (0640), which the second run must keep
  // when it replaces the file.
  fs::permissions(mainAgc, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_EQ(GenerateProject(settings, {}, {theme, test::FixedClock}).outcome,
            RunReport::Outcome::Done);
  EXPECT_EQ(fs::status(mainAgc).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // constants.inc, whose permissions were not changed by hand, still has the permissions the first
  // run gave it.
  EXPECT_EQ(fs::status(fs::path(settings.OUTPUTFOLDER) / "constants.inc").permissions(), fresh);
}

// A project file whose name takes all of the 255 bytes a file name may have
// but one is written: its temporary name must not be longer than it.
TEST(GenerateProjectTest, AProjectNameAtItsLengthLimitIsWritten) {
  test::TempDir dir;
  ProjectSettings settings;
  settings.OUTPUTFOLDER = (dir / "out").string();
  // 250 bytes plus ".agk" make 254, one byte under the 255-byte limit on a file name.
  settings.PROJECTNAME = std::string(250, 'p') + ".agk";
  const RunReport report = GenerateProject(settings, {}, {MakeTheme(dir), test::FixedClock});
  EXPECT_EQ(report.outcome, RunReport::Outcome::Done) << report.message;
  EXPECT_TRUE(fs::is_regular_file(dir / "out" / settings.PROJECTNAME));
}

TEST(GenerateProjectTest, AnInterruptedRunIsReportedByTheNextRun) {
  test::TempDir dir;
  const fs::path theme = MakeTheme(dir);
  ProjectSettings settings;
  settings.OUTPUTFOLDER = (dir / "out").string();
  const RunReport first = GenerateProject(settings, {}, {theme, test::FixedClock});
  EXPECT_FALSE(first.previousRunInterrupted);
  // What a run killed half-way leaves: its marker and a temporary file.
  test::WriteBytes(dir / "out" / kRunMarkerFile, "");
  test::WriteBytes(dir / "out" / "main.agc.tablesmith-tmp-0123abcd", "half");

  const RunReport next = GenerateProject(settings, {}, {theme, test::FixedClock});
  // The next run reports the interruption but still gives the usual final message, removes the
  // marker and the temporary file, and the run after it sees no interruption.
  EXPECT_TRUE(next.previousRunInterrupted);
  EXPECT_EQ(next.message, FinalMessage(settings));
  EXPECT_FALSE(fs::exists(dir / "out" / kRunMarkerFile));
  EXPECT_FALSE(fs::exists(dir / "out" / "main.agc.tablesmith-tmp-0123abcd"));
  EXPECT_FALSE(GenerateProject(settings, {}, {theme, test::FixedClock}).previousRunInterrupted);
}

TEST(GenerateProjectTest, RefusesUnsafeOrClashingNamesBeforeWritingAnything) {
  struct Case {
    const char* setting;
    std::string value;
    std::vector<std::string> mustName;
  };
  // Each entry names the setting, the value, and the texts the refusal message must contain; an
  // empty list means the run must succeed.
  const Case cases[] = {
      {"OUTPUTFOLDER", "", {"OUTPUTFOLDER"}},
      {"PROGRAMPREFIX", "../", {"PROGRAMPREFIX", "\"../globals.inc\""}},
      {"LISTPREFIX", "sub\\x", {"LISTPREFIX", "sub\\x"}},
      {"PROJECTNAME", "/tmp/evil", {"PROJECTNAME", "/tmp/evil.agk"}},
      {"FORMPREFIX", "list_", {"LISTPREFIX", "FORMPREFIX", "\"list_.inc\""}},
      {"MESSAGEPREFIX", "FORM_", {"FORMPREFIX", "MESSAGEPREFIX"}},
      {"LISTPREFIX", "constants", {"LISTPREFIX", "\"constants.inc\""}},
      {"THEME", "Theme9", {"THEME", "\"Theme9\"", "Theme1"}},  // no such theme folder
      {"THEME", "../Theme1", {"THEME", "\"../Theme1\""}},
      {"THEME", "", {"THEME"}},
      {"PROJECTNAME", "main.agc.agk", {}},  // a legal, distinct name: accepted
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    ProjectSettings settings;
    settings.OUTPUTFOLDER = (dir / "out").string();
    // ASSERT_FALSE requires AssignSetting to accept every value, so each refusal comes from the
    // run's own checks and not from assigning the setting.
    ASSERT_FALSE(AssignSetting(settings, *FindSetting(c.setting), c.value));
    const RunReport report = GenerateProject(settings, {}, {MakeTheme(dir), test::FixedClock});
    if (c.mustName.empty()) {
      EXPECT_EQ(report.outcome, RunReport::Outcome::Done) << report.message;
      continue;
    }
    EXPECT_EQ(report.outcome, RunReport::Outcome::Refused) << c.setting << "=" << c.value;
    // A refused run must not even create the output folder.
    EXPECT_FALSE(fs::exists(dir / "out")) << "nothing may be written";
    for (const auto& text : c.mustName) {
      EXPECT_NE(report.message.find(text), std::string::npos) << text << " in " << report.message;
    }
  }
}

TEST(GenerateProjectTest, RefusesInputsThatCannotBeRepresented) {
  using namespace std::string_literals;
  struct Case {
    std::function<void(ProjectSettings&, FieldList&)> spoil;
    std::string mustName;
  };
  const Case cases[] = {
      {[](auto& s, auto&) { s.AGKVERSION = "AGK Other"; }, "AGKVERSION \"AGK Other\""},
      {[](auto& s, auto&) { s.PROJECTNAME = ""; }, "PROJECTNAME"},
      {[](auto& s, auto&) { s.PROJECTNAME = ".agk "; }, "PROJECTNAME"},
      {[](auto& s, auto&) { s.PROGRAMPREFIX = "main.agc\0"s; }, "PROGRAMPREFIX"},
      {[](auto& s, auto&) { s.OUTPUTFOLDER += "\0/../../escape"s; }, "OUTPUTFOLDER"},
      {[](auto& s, auto&) {
         // Bytes 0xFF and 0xFE make the header text invalid UTF-8.
         s.FHEADER =
             "a\xFF\xFE"
             "b";
       },
       "UTF-8"},
      {[](auto&, auto& f) { f[0].FIELD_DESCRPTION = std::string(2000, 'd'); },
       "Field definition 7"},
      {[](auto&, auto& f) { f[0].FIELDNAME = "two\nlines"; }, "line feed"},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    ProjectSettings settings;
    settings.OUTPUTFOLDER = (dir / "out").string();
    FieldList fields = {test::F("id", "Integer")};
    // ID 7 is what the too-long description case expects to see in "Field definition 7".
    fields[0].ID = 7;
    c.spoil(settings, fields);
    const RunReport report = GenerateProject(settings, fields, {MakeTheme(dir), test::FixedClock});
    EXPECT_EQ(report.outcome, RunReport::Outcome::Refused) << c.mustName;
    EXPECT_NE(report.message.find(c.mustName), std::string::npos) << report.message;
    // Each reason must be under 300 bytes and contain no byte below 0x20, so a long value, a line
    // feed or a NUL from the input never appears whole or raw.
    for (const std::string& reason : report.failures) {
      EXPECT_LT(reason.size(), 300u) << "a short excerpt, not the whole value";
      for (unsigned char byte : reason) EXPECT_GE(byte, 0x20) << reason;
    }
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.path())) ++entries;
    // The temporary directory must hold only the media folder from MakeTheme.
    EXPECT_EQ(entries, 1u) << "only the theme folder: nothing was written";
  }
}

}  // namespace
}  // namespace tablesmith
