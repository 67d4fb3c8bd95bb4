/*
 * Runs whole projects through GenerateProject with a three-field list and the shipped media
 * folder, then checks the output folder on disk. Each file must equal its generator's lines passed
 * through FormatLineForDisk, and the files come in a fixed order. AGKVERSION chooses between
 * startup.scene and startup.inc, and the chosen theme's images are copied under media.
 * ReferencedFiles collects the names that main.agc and the project file point at, so the test can
 * check that each one exists.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "generator/Generators.h"
#include "run/GenerateProject.h"
#include "run/OutputPlan.h"
#include "run/ThemeMedia.h"
#include "support/TestSupport.h"

namespace tablesmith {
namespace {

namespace fs = std::filesystem;

const FieldList kFields = {test::F("id", "Integer"), test::F("name", "String"),
                           test::F("price", "Float")};

RunReport RunWithFields(const ProjectSettings& settings) {
  // Both this run and DiskBytes use test::FixedClock, so their outputs can be compared byte for
  // byte.
  return GenerateProject(settings, kFields, {TABLESMITH_MEDIA_FOLDER, test::FixedClock});
}

// What a generator's lines become on disk.
std::string DiskBytes(Generator generator, const ProjectSettings& settings) {
  // The generator writes lines into the writer; each line is turned into its on-disk form, and
  // their concatenation is the file.
  LineWriter writer(test::FixedClock);
  generator(settings, kFields, writer);
  std::string bytes;
  for (const std::string& line : writer.Lines()) bytes += FormatLineForDisk(line);
  return bytes;
}

// The file names that main.agc includes and that the project file lists.
std::set<std::string> ReferencedFiles(const fs::path& mainAgc, const fs::path& projectFile) {
  std::set<std::string> names;
  for (const std::string& line : test::SplitCrLf(test::ReadBytes(mainAgc))) {
    // Both spellings of the directive are accepted, and each prefix is 10 characters long, so the
    // name starts at index 10 and runs to the next quote.
    if (line.rfind("#Include \"", 0) == 0 || line.rfind("#include \"", 0) == 0) {
      names.insert(line.substr(10, line.find('"', 10) - 10));
    }
  }
  for (const std::string& line : test::SplitCrLf(test::ReadBytes(projectFile))) {
    // FILE_NAME_ lines hold the name between the first two semicolons, and other FILE_ lines hold
    // it after '=' up to a semicolon. FILE_NAME_ is tested first because those lines also start
    // with FILE_.
    if (line.rfind("FILE_NAME_", 0) == 0) {
      const std::size_t start = line.find(';') + 1;
      names.insert(line.substr(start, line.find(';', start) - start));
    } else if (line.rfind("FILE_", 0) == 0) {
      const std::size_t start = line.find('=') + 1;
      names.insert(line.substr(start, line.find(';', start) - start));
    }
  }
  return names;
}

TEST(FullRunTest, DefaultsWriteTheTwelveFilesInOrderEachFromItsGenerator) {
  // The expected order of filesWritten, each file paired with the generator whose output it must
  // equal.
  const std::pair<std::string, Generator> expected[] = {
      {"startup.scene", WriteStartupFiles},
      {"prg_globals.inc", WriteGlobalsInc},
      {"constants.inc", WriteConstantsInc},
      {"prg_fileutils.inc", WriteFileUtilsInc},
      {"main.agc", WriteMainAgc},
      {"MyTablesmith.agk", WriteProjectFile},
      {"form_.inc", WriteFormInc},
      {"form_input.inc", WriteFormInputInc},
      {"list_.inc", WriteListInc},
      {"list_input.inc", WriteListInputInc},
      {"mespopup_.inc", WriteMessagePopupInc},
      {"mespopup_input.inc", WriteMessagePopupInputInc},
  };
  test::TempDir dir;
  ProjectSettings settings;
  settings.OUTPUTFOLDER = (dir / "out").string();
  const RunReport report = RunWithFields(settings);
  ASSERT_NE(report.outcome, RunReport::Outcome::Refused) << report.message;

  std::vector<std::string> names;
  for (const auto& [name, generator] : expected) names.push_back(name);
  EXPECT_EQ(report.filesWritten, names);

  const fs::path out(settings.OUTPUTFOLDER);
  for (const auto& [name, generator] : expected) {
    ASSERT_TRUE(fs::is_regular_file(out / name)) << name;
    const std::string bytes = test::ReadBytes(out / name);
    EXPECT_FALSE(bytes.empty()) << name;
    // Each file is compared to a fresh run of its generator with the same settings.
    EXPECT_EQ(bytes, DiskBytes(generator, settings)) << name;
  }
  std::set<std::string> entries;
  for (const auto& entry : fs::directory_iterator(out)) {
    entries.insert(entry.path().filename().string());
  }
  std::set<std::string> wanted(names.begin(), names.end());
  // Besides the twelve files, only media and the run record's folder .tablesmith may exist.
  wanted.insert("media");
  wanted.insert(".tablesmith");
  EXPECT_EQ(entries, wanted)
      << "the twelve files, the media folder and the run record's folder, nothing else";
}

TEST(FullRunTest, EditionChoosesTheStartupFileAndTheProjectFindsEveryFile) {
  struct Case {
    const char* edition;
    const char* startupFile;
  };
  // Trailing spaces in AGKVERSION still choose startup.inc.
  const Case cases[] = {{"AGK Studio", "startup.scene"},
                        {"AGK Classic", "startup.inc"},
                        {"AGK Classic  ", "startup.inc"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("AGKVERSION \"") + c.edition + "\"");
    test::TempDir dir;
    ProjectSettings settings;
    settings.OUTPUTFOLDER = (dir / "out").string();
    settings.AGKVERSION = c.edition;
    const RunReport report = RunWithFields(settings);
    ASSERT_NE(report.outcome, RunReport::Outcome::Refused) << report.message;

    const fs::path out(settings.OUTPUTFOLDER);
    const std::string startupFile = c.startupFile;
    // Exactly one startup file exists, and it is the first file written.
    EXPECT_EQ(fs::exists(out / "startup.scene"), startupFile == "startup.scene");
    EXPECT_EQ(fs::exists(out / "startup.inc"), startupFile == "startup.inc");
    ASSERT_EQ(report.filesWritten.size(), 12u);
    EXPECT_EQ(report.filesWritten.front(), startupFile);
    // Every name that main.agc includes or that the project file lists must be a file in the
    // output folder.
    for (const std::string& name : ReferencedFiles(out / "main.agc", out / "MyTablesmith.agk")) {
      EXPECT_TRUE(fs::is_regular_file(out / name)) << name << " is referenced but missing";
    }
  }
}

// Each shipped theme: a run copies the images of the theme THEME names into
// media/<THEME>, the folder the generated code loads them from, and only those.
TEST(FullRunTest, TheTwentyImagesOfTheChosenThemeAreCopiedAndTheRunIsDone) {
  // For each shipped theme, every image in kThemeImages must be copied byte for byte.
  for (const char* theme : {"Theme1", "Theme2"}) {
    test::TempDir dir;
    ProjectSettings settings;
    settings.OUTPUTFOLDER = (dir / "out").string();
    settings.THEME = theme;
    const RunReport report = RunWithFields(settings);
    EXPECT_EQ(report.outcome, RunReport::Outcome::Done) << report.message;
    EXPECT_TRUE(report.failures.empty());
    const fs::path media = fs::path(settings.OUTPUTFOLDER) / "media";
    for (std::string_view image : kThemeImages) {
      const fs::path copy = media / theme / image;
      ASSERT_TRUE(fs::is_regular_file(copy)) << theme << "/" << image;
      const std::string bytes = test::ReadBytes(copy);
      // The first eight bytes are the PNG signature.
      EXPECT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1a\n") << image;
      EXPECT_EQ(bytes, test::ReadBytes(fs::path(TABLESMITH_MEDIA_FOLDER) / theme / image))
          << theme << "/" << image;
    }
    std::size_t folders = 0;
    // media must hold a single entry: the folder of the chosen theme.
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(media)) ++folders;
    EXPECT_EQ(folders, 1u) << "only the chosen theme is copied";
  }
}

// The two shipped themes have the same twenty names and sizes, and differ.
TEST(FullRunTest, TheShippedThemesShareNamesAndSizes) {
  const fs::path media(TABLESMITH_MEDIA_FOLDER);
  // ListThemes returns the folder names in this order.
  EXPECT_EQ(ListThemes(media), (std::vector<std::string>{"Theme1", "Theme2"}));
  // A PNG's width and height are the big-endian words at bytes 16 and 20.
  for (std::string_view image : kThemeImages) {
    const std::string one = test::ReadBytes(media / "Theme1" / image);
    const std::string two = test::ReadBytes(media / "Theme2" / image);
    // These eight bytes hold width and height, so the images' sizes match while their whole bytes
    // must differ.
    EXPECT_EQ(one.substr(16, 8), two.substr(16, 8)) << image;
    EXPECT_NE(one, two) << image;
  }
}

}  // namespace
}  // namespace tablesmith
