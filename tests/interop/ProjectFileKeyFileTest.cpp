// The project file is read by the IDE as a key file. GLib's key-file reader,
// a widely used one that nobody here wrote, must load it as written to disk
// and find every group and source entry.
#include <glib.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "generator/Generators.h"
#include "support/TestSupport.h"

namespace tablesmith {
namespace {

struct KeyFileFree {
  void operator()(GKeyFile* file) const { g_key_file_free(file); }
};
using KeyFilePtr = std::unique_ptr<GKeyFile, KeyFileFree>;

// The project file's bytes as a run writes them.
std::string ProjectFileBytes(const ProjectSettings& settings) {
  LineWriter writer(test::FixedClock);
  WriteProjectFile(settings, {}, writer);
  std::string bytes;
  for (const std::string& line : writer.Lines()) bytes += FormatLineForDisk(line);
  return bytes;
}

std::vector<std::string> Strings(gchar** list) {
  std::vector<std::string> result;
  for (gchar** item = list; item && *item; ++item) result.emplace_back(*item);
  g_strfreev(list);
  return result;
}

TEST(ProjectFileKeyFileTest, LoadsWithItsGroupsAndSourcesInBothEditions) {
  for (const char* edition : {"AGK Studio", "AGK Classic"}) {
    SCOPED_TRACE(edition);
    ProjectSettings settings;
    settings.AGKVERSION = edition;
    const std::string bytes = ProjectFileBytes(settings);

    KeyFilePtr file(g_key_file_new());
    GError* error = nullptr;
    const gboolean loaded =
        g_key_file_load_from_data(file.get(), bytes.data(), bytes.size(), G_KEY_FILE_NONE, &error);
    ASSERT_TRUE(loaded) << (error ? error->message : "unknown error");

    EXPECT_EQ(Strings(g_key_file_get_groups(file.get(), nullptr)),
              (std::vector<std::string>{"apk_settings", "ipa_settings", "html5_settings",
                                        "projectfiles", "files", "watchvariables"}));
    const std::vector<std::string> sources =
        Strings(g_key_file_get_keys(file.get(), "projectfiles", nullptr, nullptr));
    ASSERT_EQ(sources.size(), 11u);
    for (std::size_t i = 0; i < sources.size(); ++i) {
      EXPECT_EQ(sources[i], "FILE_" + std::to_string(i));
    }
    gchar* startup = g_key_file_get_value(file.get(), "projectfiles", "FILE_9", nullptr);
    ASSERT_NE(startup, nullptr);
    EXPECT_STREQ(startup,
                 std::string(edition) == "AGK Studio" ? "startup.scene;-1" : "startup.inc;-1");
    g_free(startup);
  }
}

}  // namespace
}  // namespace tablesmith
