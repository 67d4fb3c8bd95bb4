/*
 * Checks that ShippedThemes offers only media subfolders holding every theme image, and that
 * CheckTheme rejects any other THEME value with a message naming it and the themes there are.
 */
#include "run/Themes.h"

#include <gtest/gtest.h>

#include "run/OutputPlan.h"
#include "support/TestSupport.h"

namespace tablesmith {
namespace {

namespace fs = std::filesystem;

// A theme is a folder with all twenty images; anything less is not offered.
TEST(ThemesTest, ShippedThemesAreTheCompleteThemeFoldersByName) {
  test::TempDir media;
  for (const char* theme : {"Zebra", "Theme1", "Partial"}) {
    fs::create_directories(media / theme);
    // The bytes are not a real image, since listing only looks for the files.
    for (auto image : kThemeImages) test::WriteBytes(media / theme / std::string(image), "png");
  }
  fs::remove(media / "Partial" / "ok.png");
  test::WriteBytes(media / "stray.png", "png");
  // Partial lacks ok.png and stray.png is a file, so both are left out.
  EXPECT_EQ(ShippedThemes(media.path()), (std::vector<std::string>{"Theme1", "Zebra"}));
  EXPECT_TRUE(ShippedThemes(media / "missing").empty());

  EXPECT_EQ(CheckTheme("Zebra", media.path()), std::nullopt);
  for (const char* bad : {"Theme9", "", ".", "..", "../Theme1", "Theme1/", "stray.png"}) {
    const auto problem = CheckTheme(bad, media.path());
    ASSERT_TRUE(problem) << bad;
    EXPECT_NE(problem->find("THEME \"" + std::string(bad) + "\""), std::string::npos) << *problem;
    EXPECT_NE(problem->find("Theme1, Zebra"), std::string::npos) << *problem;
  }
}

}  // namespace
}  // namespace tablesmith
