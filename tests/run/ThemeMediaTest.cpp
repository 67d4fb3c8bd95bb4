#include <gtest/gtest.h>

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
      if (std::string(theme) == "Half" && image == "ok.png") continue;
      fs::copy_file(fs::path(TABLESMITH_MEDIA_FOLDER) / "Theme1" / image,
                    media / theme / std::string(image));
    }
  }
  test::WriteBytes(media / "notes.txt", "not a theme");
  EXPECT_EQ(ListThemes(media.path()), (std::vector<std::string>{"Theme1", "Theme2"}));
  EXPECT_TRUE(ListThemes(media / "missing").empty());
  EXPECT_EQ(LoadThemes(media.path()).size(), 2u);

  // A run copies media/<THEME>: a plain name of a theme folder, nothing else.
  EXPECT_EQ(ThemeFolderProblem("Theme2", media.path()), std::nullopt);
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
  EXPECT_DOUBLE_EQ(shapes.ok, double(ok->width) / ok->height);

  test::TempDir dir;
  test::WriteBytes(dir / "fake.png", "GIF89a, not a PNG at all.....");
  test::WriteBytes(dir / "short.png", "\x89PNG");
  EXPECT_FALSE(ReadPngSize(dir / "fake.png"));
  EXPECT_FALSE(ReadPngSize(dir / "short.png"));
  EXPECT_FALSE(ReadPngSize(dir / "missing.png"));
  EXPECT_DOUBLE_EQ(ReadButtonShapes(dir.path()).cancel, 1.0) << "unreadable counts as square";
}
