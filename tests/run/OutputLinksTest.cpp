#include <gtest/gtest.h>
#include <sys/stat.h>

#include "model/SettingsFile.h"
#include "regen/RunRecord.h"
#include "run/GenerateProject.h"
#include "support/TestSupport.h"

namespace tablesmith {
namespace {

namespace fs = std::filesystem;

struct Project {
  test::TempDir dir;
  fs::path media = fs::path(TABLESMITH_MEDIA_FOLDER);
  fs::path out = dir / "out";
  fs::path elsewhere = dir / "elsewhere";
  ProjectSettings settings;
  FieldList fields = {test::F("id", "Integer"), test::F("name", "String")};

  Project() {
    settings.OUTPUTFOLDER = out.string();
    fs::create_directories(elsewhere);
  }
  RunReport Run(RunOptions options = {}) {
    return GenerateProject(settings, fields, {media, test::FixedClock}, nullptr, {}, options);
  }
  // Replaces a path inside the output folder by a link to `elsewhere`.
  void LinkAway(const std::string& relative) {
    fs::remove_all(out / relative);
    fs::create_directory_symlink(elsewhere, out / relative);
  }
};

// A link where the run expects its own folder or file is reported before
// anything is written, and nothing is written through it.
TEST(OutputLinksTest, ALinkInsideTheOutputFolderRefusesTheRun) {
  for (const std::string relative : {"media", "media/Theme1", ".tablesmith", "main.agc"}) {
    Project project;
    ASSERT_EQ(project.Run().outcome, RunReport::Outcome::Done);
    const std::string before = test::ReadBytes(project.out / "constants.inc");
    project.LinkAway(relative);
    project.settings.LISTPREFIX = "other_";  // the next run would change files

    const RunReport report = project.Run({ConflictPolicy::Overwrite});
    EXPECT_EQ(report.outcome, RunReport::Outcome::Refused) << relative;
    ASSERT_FALSE(report.failures.empty()) << relative;
    EXPECT_NE(report.failures.front().find(relative + " is a link"), std::string::npos)
        << report.failures.front();
    EXPECT_TRUE(fs::is_empty(project.elsewhere)) << relative;
    EXPECT_TRUE(fs::is_symlink(project.out / relative)) << relative;
    EXPECT_EQ(test::ReadBytes(project.out / "constants.inc"), before) << relative;
  }
}

// A record entry under a folder that became a link must not take the run to
// the file the link points at as a "stale" file to remove.
TEST(OutputLinksTest, AStaleRecordEntryThroughALinkIsNotRemoved) {
  Project project;
  ASSERT_EQ(project.Run().outcome, RunReport::Outcome::Done);
  StoredRecord stored = ReadRunRecord(project.out);
  ASSERT_TRUE(stored.record);
  stored.record->files["escape/victim.txt"] = {"kept\n", "", false};
  test::WriteBytes(RunRecordPath(project.out), FormatRunRecord(*stored.record));
  test::WriteBytes(project.elsewhere / "victim.txt", "kept\n");
  fs::create_directory_symlink(project.elsewhere, project.out / "escape");

  const RunReport report = project.Run({ConflictPolicy::Overwrite});
  EXPECT_EQ(report.outcome, RunReport::Outcome::Refused);
  EXPECT_EQ(test::ReadBytes(project.elsewhere / "victim.txt"), "kept\n");
}

// FIFOs where the run reads its own files are reported, never waited on.
TEST(OutputLinksTest, AFifoAmongTheRunsFilesRefusesTheRunWithoutWaiting) {
  for (const std::string relative : {"main.agc", ".tablesmith/run-record"}) {
    Project project;
    ASSERT_EQ(project.Run().outcome, RunReport::Outcome::Done);
    fs::remove(project.out / relative);
    ASSERT_EQ(::mkfifo((project.out / relative).c_str(), 0600), 0);
    const RunReport report = project.Run();
    EXPECT_EQ(report.outcome, RunReport::Outcome::Refused) << relative;
    ASSERT_FALSE(report.failures.empty()) << relative;
    EXPECT_NE(report.failures.front().find("is a FIFO"), std::string::npos)
        << report.failures.front();
  }
}

TEST(OutputLinksTest, ASettingsFileThatIsNotARegularFileIsAnError) {
  test::TempDir dir;
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  for (const fs::path& file : {dir / "fifo", fs::path("/dev/zero")}) {
    ProjectSettings settings;
    const std::vector<std::string> problems = ReadSettingsFile(file, settings);
    ASSERT_EQ(problems.size(), 1u) << file;
    EXPECT_NE(problems.front().find("not a regular file"), std::string::npos) << problems.front();
  }
}

}  // namespace
}  // namespace tablesmith
