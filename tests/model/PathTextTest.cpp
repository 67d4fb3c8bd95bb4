#include "model/PathText.h"

#include <gtest/gtest.h>

namespace tablesmith {
namespace {

TEST(PathTextTest, TypedFolderNamesMeanWhatAShellWouldFind) {
  const std::filesystem::path project = PathFromUtf8("/work/project");
  struct Case {
    const char* typed;
    const char* home;
    std::string expected;
  };
  const Case cases[] = {
      {"~/AGK/Inventory", "/home/ann", PathToUtf8(PathFromUtf8("/home/ann/AGK/Inventory"))},
      {"~", "/home/ann", "/home/ann"},
      {"AGK/Inventory", "/home/ann", PathToUtf8(project / "AGK/Inventory")},
      {"/srv/out", "/home/ann", "/srv/out"},
      // Only a "~" that starts the name and ends its first part is the home.
      {"~ann/out", "/home/ann", PathToUtf8(project / "~ann/out")},
      {"out~/x", "/home/ann", PathToUtf8(project / "out~/x")},
      // Without a home folder the name is taken as it is, from the project.
      {"~/out", nullptr, PathToUtf8(project / "~/out")},
      {"", "/home/ann", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TypedFolderName(c.typed, project, c.home), c.expected) << c.typed;
  }
  // No base: a relative name stays relative.
  EXPECT_EQ(TypedFolderName("out", {}, "/home/ann"), "out");
}

}  // namespace
}  // namespace tablesmith
