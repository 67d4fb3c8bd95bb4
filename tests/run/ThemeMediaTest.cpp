/*
 * Checks the theme-media functions against temporary folders filled with copies of the shipped
 * theme images from TABLESMITH_MEDIA_FOLDER. The first test covers which folders count as themes
 * and how a bad THEME value is reported. The second reads image sizes from PNG files and turns
 * them into button shapes. The third adds a project's own themes folder, which is searched beside
 * the shipped one and checked image by image.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "run/OutputPlan.h"
#include "run/ThemeMedia.h"
#include "support/TestSupport.h"

using namespace tablesmith;
namespace fs = std::filesystem;

TEST(ThemeMediaTest, ThemeIsAFolderWithAllTwentyImages) {
  test::TempDir media;
  for (const char* theme : {"Theme1", "Theme2", "Half"}) {
    fs::create_directories(media / theme);
    for (std::string_view image : kThemeImages) {
      // Leaving out a single image makes Half incomplete, so it must be neither listed nor loaded.
      if (std::string(theme) == "Half" && image == "ok.png") continue;
      fs::copy_file(fs::path(TABLESMITH_MEDIA_FOLDER) / "Theme1" / image,
                    media / theme / std::string(image));
    }
  }
  // A plain file at the top of the media folder must not count as a theme.
  test::WriteBytes(media / "notes.txt", "not a theme");
  EXPECT_EQ(ListThemes(media.path()), (std::vector<std::string>{"Theme1", "Theme2"}));
  // A media folder that does not exist gives an empty list rather than an error.
  EXPECT_TRUE(ListThemes(media / "missing").empty());
  EXPECT_EQ(LoadThemes(media.path()).size(), 2u);

  // A run copies media/<THEME>: a plain name of a theme folder, nothing else.
  EXPECT_EQ(ThemeFolderProblem("Theme2", media.path()), std::nullopt);
  // Each value is wrong in another way: an unknown name, empty, the dot names, a path that leaves
  // the folder, a trailing slash and a file. Every message must quote the value and list the
  // themes there are.
  for (const char* bad : {"Theme9", "", ".", "..", "../Theme1", "Theme1/", "notes.txt"}) {
    const auto problem = ThemeFolderProblem(bad, media.path());
    ASSERT_TRUE(problem) << bad;
    EXPECT_NE(problem->find("THEME \"" + std::string(bad) + "\""), std::string::npos) << *problem;
    EXPECT_NE(problem->find("Theme1, Theme2."), std::string::npos) << *problem;
  }
}

TEST(ThemeMediaTest, PngSizeComesFromTheHeader) {
  const auto ok = ReadPngSize(fs::path(TABLESMITH_MEDIA_FOLDER) / "Theme1" / "ok.png");
  ASSERT_TRUE(ok);
  EXPECT_GT(ok->width, 0u);
  EXPECT_GT(ok->height, 0u);
  const ButtonShapes shapes = ReadButtonShapes(fs::path(TABLESMITH_MEDIA_FOLDER) / "Theme1");
  // The shape of a button is the width of its image divided by its height.
  EXPECT_DOUBLE_EQ(shapes.ok, double(ok->width) / ok->height);

  test::TempDir dir;
  // The first file does not start with the PNG signature; the second holds only four bytes, too
  // few to carry a size.
  test::WriteBytes(dir / "fake.png", "GIF89a, not a PNG at all.....");
  test::WriteBytes(dir / "short.png", "\x89PNG");
  EXPECT_FALSE(ReadPngSize(dir / "fake.png"));
  EXPECT_FALSE(ReadPngSize(dir / "short.png"));
  EXPECT_FALSE(ReadPngSize(dir / "missing.png"));
  EXPECT_DOUBLE_EQ(ReadButtonShapes(dir.path()).cancel, 1.0) << "unreadable counts as square";
}

// A project's own themes folder: complete themes are found beside the shipped
// ones (and used in place of a shipped one of the same name); every missing,
// foreign or wrongly sized image is named.
TEST(ThemeMediaTest, OwnThemesAreFoundBesideTheShippedOnesAndBadImagesNamed) {
  const fs::path media = TABLESMITH_MEDIA_FOLDER;
  test::TempDir own;
  // Each own theme gets all twenty images copied from Theme2, so it starts out complete.
  const auto copyTheme = [&](const std::string& name) {
    fs::create_directories(own / name);
    for (std::string_view image : kThemeImages) {
      fs::copy_file(media / "Theme2" / image, own / name / std::string(image));
    }
  };
  copyTheme("Mine");
  copyTheme("Theme1");  // restyles the shipped Theme1
  copyTheme("Broken");
  fs::remove(own / "Broken" / "ok.png");
  test::WriteBytes(own / "Broken" / "cancel.png", "not a PNG");
  fs::copy_file(media / "Theme1" / "closeicon.png", own / "Mine" / "close.png",
                fs::copy_options::overwrite_existing);  // 24 x 24 where 90 x 30 belongs

  // Theme1 is listed once although it is both shipped and own.
  EXPECT_EQ(ListThemes(media, own.path()), (std::vector<std::string>{"Mine", "Theme1", "Theme2"}));
  EXPECT_EQ(ThemeFolder(media, "Mine", own.path()), own / "Mine");
  EXPECT_EQ(ThemeFolder(media, "Theme1", own.path()), own / "Theme1");
  EXPECT_EQ(ThemeFolder(media, "Theme2", own.path()), media / "Theme2");
  EXPECT_EQ(ThemeFolderProblem("Mine", media, own.path()), std::nullopt);
  // Without the own folder Mine is unknown, so a problem is reported.
  EXPECT_TRUE(ThemeFolderProblem("Mine", media));

  const auto problems = OwnThemeProblems(own.path(), media);
  const auto told = [&](const std::string& file, const std::string& what) {
    return std::any_of(problems.begin(), problems.end(), [&](const std::string& p) {
      // make_preferred turns the separators into the platform's own, as the messages print them.
      return p.find((own / file).make_preferred().string()) != std::string::npos &&
             p.find(what) != std::string::npos;
    });
  };
  EXPECT_TRUE(told("Broken/ok.png", "is missing"));
  EXPECT_TRUE(told("Broken/cancel.png", "is not a PNG image"));
  EXPECT_TRUE(told("Mine/close.png", "is 24 x 24 pixels; it must be 90 x 30"));
  // Theme1 and the rest of Mine are complete and rightly sized, so these three are the only
  // problems.
  EXPECT_EQ(problems.size(), 3u) << ::testing::PrintToString(problems);
}
