// A second run replaces its files in one step on Windows too, also while
// another program reads them; where Windows refuses, the run says so and the
// old file stays whole.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>

#include "model/PathText.h"
#include "run/GenerateProject.h"
#include "run/OutputPlan.h"
#include "support/TestSupport.h"

namespace tablesmith {
namespace {

namespace fs = std::filesystem;

// Another program's read handle on `file`, sharing what `share` allows.
class Reader {
 public:
  Reader(const fs::path& file, DWORD share)
      : handle_(CreateFileW(file.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~Reader() { CloseHandle(handle_); }
  bool open() const { return handle_ != INVALID_HANDLE_VALUE; }
  std::string ReadAll() {
    std::string bytes;
    char chunk[4096];
    DWORD count = 0;
    while (ReadFile(handle_, chunk, sizeof chunk, &count, nullptr) && count > 0) {
      bytes.append(chunk, count);
    }
    return bytes;
  }

 private:
  HANDLE handle_;
};

std::vector<std::string> FolderEntries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(PathToUtf8(entry.path().filename()));
  }
  return names;
}

TEST(WindowsReplaceTest, AFileOpenForReadingIsReplacedWhenItsReaderAllowsDeletion) {
  test::TempDir dir;
  const fs::path target = dir / "main.agc";
  test::WriteBytes(target, "old bytes");
  {
    Reader reader(target, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
    ASSERT_TRUE(reader.open());
    EXPECT_EQ(ExportFile({"new line"}, target), std::nullopt);
    EXPECT_EQ(test::ReadBytes(target), "new line\r\n");
    EXPECT_EQ(reader.ReadAll(), "old bytes") << "the reader keeps reading the old file whole";
  }
  EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"main.agc"})
      << "the old file is gone once its reader closed it";
}

TEST(WindowsReplaceTest, AReplaceThatWindowsRefusesIsReportedAndKeepsTheOldFile) {
  test::TempDir dir;
  const fs::path target = dir / "main.agc";
  test::WriteBytes(target, "old bytes");
  Reader reader(target, FILE_SHARE_READ);  // as the C runtime's fopen opens files
  ASSERT_TRUE(reader.open());

  const auto error = ExportFile({"new line"}, target);
  ASSERT_TRUE(error.has_value());
  EXPECT_NE(error->find("another program has the file open"), std::string::npos) << *error;
  EXPECT_EQ(test::ReadBytes(target), "old bytes");
  EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"main.agc"})
      << "no temporary file is left behind";
}

TEST(WindowsReplaceTest, ASecondRunOverOpenFilesReplacesWhatItMayAndNamesWhatItMayNot) {
  test::TempDir dir;
  ProjectSettings settings;
  settings.OUTPUTFOLDER = PathToUtf8(dir / "out");
  const RunEnvironment environment{TABLESMITH_MEDIA_FOLDER, test::FixedClock};
  ASSERT_EQ(GenerateProject(settings, {test::F("age", "Integer")}, environment).outcome,
            RunReport::Outcome::Done);

  const fs::path out = dir / "out";
  const std::string mainBefore = test::ReadBytes(out / "main.agc");
  Reader sharing(out / "prg_globals.inc", FILE_SHARE_READ | FILE_SHARE_DELETE);
  Reader refusing(out / "main.agc", FILE_SHARE_READ);
  ASSERT_TRUE(sharing.open() && refusing.open());
  // A new title changes main.agc and a new field the globals: both differ
  // from what is on disk, so both are replaced (files left identical are not).
  settings.FHEADER = "Second run";
  const RunReport second = GenerateProject(
      settings, {test::F("age", "Integer"), test::F("height", "Float")}, environment);

  EXPECT_EQ(second.outcome, RunReport::Outcome::Incomplete);
  ASSERT_EQ(second.failures.size(), 1u) << second.message;
  EXPECT_NE(second.failures[0].find("main.agc"), std::string::npos) << second.failures[0];
  EXPECT_EQ(test::ReadBytes(out / "main.agc"), mainBefore);
  EXPECT_NE(test::ReadBytes(out / "prg_globals.inc").find("height"), std::string::npos);
}

}  // namespace
}  // namespace tablesmith
