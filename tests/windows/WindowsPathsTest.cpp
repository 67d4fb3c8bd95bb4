// Windows rules for names: every user or store path is taken as UTF-8, never
// through the system code page, and the default output folder is on drive C.
#include <gtest/gtest.h>

#include <filesystem>

#include "model/PathText.h"
#include "model/ProjectSettings.h"
#include "support/CliRunner.h"
#include "support/TestSupport.h"

namespace tablesmith {
namespace {

namespace fs = std::filesystem;

// Letters outside every single-byte code page, so that a conversion through
// the code page cannot keep them.
const std::string kName =
    "\xCE\xA9mega-\xE6\x97\xA5\xE6\x9C\xAC-\xC3\xA9t\xC3\xA9";  // Ωmega-日本-été

test::CliResult Cli(const fs::path& folder, const std::vector<std::string>& args) {
  return test::RunCliProgramIn(TABLESMITH_CLI_PATH, folder, args);
}

TEST(WindowsPathsTest, Utf8TextAndWidePathsConvertBothWays) {
  const fs::path path = PathFromUtf8(kName);
  EXPECT_EQ(path.wstring(), L"\u03A9mega-\u65E5\u672C-\u00E9t\u00E9");
  EXPECT_EQ(PathToUtf8(path), kName);
  EXPECT_EQ(Utf8FromWide(L"\u03A9"), "\xCE\xA9");
}

TEST(WindowsPathsTest, StoreOutputFolderAndSettingsFileMayHaveNonAsciiNames) {
  test::TempDir dir;
  const fs::path folder = dir.path() / PathFromUtf8(kName);  // also the working folder
  fs::create_directories(folder);
  const std::string store = PathToUtf8(folder / PathFromUtf8(kName + ".sqlite"));
  const std::string settingsFile = kName + ".ini";
  const std::string output = PathToUtf8(folder / PathFromUtf8(kName + "-out"));
  test::WriteBytes(folder / PathFromUtf8(settingsFile),
                   "PROJECTNAME=" + kName + "\r\nFHEADER=" + kName + "\r\n");

  auto added = Cli(folder, {"fields", "add", "--store", store, "--description", kName, "--name",
                            "id", "--type", "Integer"});
  ASSERT_EQ(added.exit, 0) << added.err;
  EXPECT_TRUE(fs::exists(PathFromUtf8(store)));
  const auto listed = Cli(folder, {"fields", "list", "--store", store, "--format", "csv"});
  EXPECT_EQ(listed.out, "ID,FIELD_DESCRPTION,FIELDNAME,FIELDTYPE\n1," + kName + ",id,Integer\n");

  const auto generated = Cli(folder, {"generate", "--store", store, "--settings", settingsFile,
                                      "--output", output, "--force"});
  ASSERT_EQ(generated.exit, 0) << generated.out << generated.err;
  EXPECT_NE(generated.out.find(output), std::string::npos) << generated.out;
  const fs::path outputPath = PathFromUtf8(output);
  EXPECT_TRUE(fs::exists(outputPath / "media" / "Theme1" / "upimage.png"));
  EXPECT_TRUE(fs::exists(outputPath / PathFromUtf8(kName + ".agk")));
  EXPECT_NE(test::ReadBytes(outputPath / "main.agc").find(kName), std::string::npos)
      << "FHEADER of the settings file reaches the output in UTF-8";

  // Without --store, the store of the (non-ASCII) working folder is used.
  ASSERT_EQ(Cli(folder, {"fields", "add", "--description", "d", "--name", "n", "--type", ""}).exit,
            0);
  EXPECT_TRUE(fs::exists(folder / "DBFIELDS.sqlite"));

  const auto missing = Cli(folder, {"settings", "--settings", kName + "-missing.ini"});
  EXPECT_EQ(missing.exit, 2);
  EXPECT_NE(missing.err.find(kName + "-missing.ini"), std::string::npos)
      << "the message names the file in UTF-8: " << missing.err;
}

TEST(WindowsPathsTest, TheDefaultOutputFolderIsOnDriveC) {
  EXPECT_EQ(ProjectSettings{}.OUTPUTFOLDER, "c:\\Tablesmith_output");
  test::TempDir dir;
  const auto printed = Cli(dir.path(), {"settings"});
  EXPECT_NE(printed.out.find("OUTPUTFOLDER=c:\\Tablesmith_output\n"), std::string::npos)
      << printed.out;
}

}  // namespace
}  // namespace tablesmith
