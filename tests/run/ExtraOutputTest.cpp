/*
 * Checks extra output files: entries that each carry a relative path, bytes and the name used in
 * problem texts, and that are written beside the generated project. CheckExtraOutputs refuses
 * paths that leave the output folder, name a folder, or fall in the chosen theme's folder.
 * GenerateProject given such an entry is refused before anything is created; otherwise it writes
 * the entry's bytes after the project files.
 */
#include <gtest/gtest.h>

#include "run/ExtraOutput.h"
#include "run/GenerateProject.h"
#include "run/OutputPlan.h"
#include "support/TestSupport.h"

namespace tablesmith {
namespace {

namespace fs = std::filesystem;

TEST(ExtraOutputTest, AnExtraFileStaysInsideTheOutputAndOffTheTheme) {
  // media/Theme1.db is accepted because only the theme folder is barred, not a file bearing its
  // name. MEDIA/theme1 shows that the folder match ignores case.
  const struct {
    const char* path;
    bool accepted;
  } cases[] = {{"media/file.db", true},
               {"media/Theme1.db", true},
               {"media/../../x", false},
               {"/etc/x", false},
               {"media/", false},
               {"media/Theme1", false},
               {"MEDIA/theme1/win.png", false}};
  for (const auto& c : cases) {
    const auto problems = CheckExtraOutputs({{c.path, "x", "TABLENAME"}}, "Theme1");
    EXPECT_EQ(problems.empty(), c.accepted) << c.path;
    if (!problems.empty()) {
      // rfind at position 0 checks that the problem text starts with the entry's name and this
      // phrase.
      EXPECT_EQ(problems.front().rfind("TABLENAME would place ", 0), 0u);
    }
  }
  // The theme folder is the one THEME names.
  EXPECT_TRUE(CheckExtraOutputs({{"media/Theme1/file.db", "x", "TABLENAME"}}, "Theme2").empty());
  EXPECT_FALSE(CheckExtraOutputs({{"media/Theme2/file.db", "x", "TABLENAME"}}, "Theme2").empty());
}

TEST(ExtraOutputTest, ARunWritesTheExtraFileOrRefusesBeforeWritingAnything) {
  test::TempDir dir;
  fs::create_directories(dir / "media" / "Theme1");
  // The run copies each theme image, so every one is written first, holding the bytes "png".
  for (auto image : kThemeImages) {
    test::WriteBytes(dir / "media" / "Theme1" / std::string(image), "png");
  }
  ProjectSettings settings;
  settings.OUTPUTFOLDER = (dir / "out").string();
  const RunEnvironment environment{dir / "media", test::FixedClock};

  // The explicit length 8 keeps the embedded zero bytes, at which the constructor taking text
  // alone would stop.
  const std::string bytes("\x01\x00\x00\x00\x07\x00\x00\x00", 8);
  RunReport report = GenerateProject(settings, {}, environment, nullptr,
                                     {{fs::path("media") / "file.db", bytes, "TABLENAME"}});
  EXPECT_EQ(report.outcome, RunReport::Outcome::Done) << report.message;
  EXPECT_EQ(test::ReadBytes(dir / "out" / "media" / "file.db"), bytes);
  // The extra file is written last and is reported with a forward slash.
  EXPECT_EQ(report.filesWritten.back(), "media/file.db");
  // Only the extra file and the copied theme folder may remain in media.
  for (const auto& entry : fs::directory_iterator(dir / "out" / "media")) {
    EXPECT_TRUE(entry.path().filename() == "file.db" || entry.path().filename() == "Theme1")
        << "no temporary file is left: " << entry.path();
  }

  settings.OUTPUTFOLDER = (dir / "refused").string();
  // win.png lies inside the theme folder, so the run is refused and the new output folder is never
  // created.
  report = GenerateProject(settings, {}, environment, nullptr,
                           {{fs::path("media") / "Theme1" / "win.png", bytes, "TABLENAME"}});
  EXPECT_EQ(report.outcome, RunReport::Outcome::Refused);
  EXPECT_FALSE(fs::exists(dir / "refused"));
}

}  // namespace
}  // namespace tablesmith
