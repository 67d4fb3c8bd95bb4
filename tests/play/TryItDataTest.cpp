// The data folder a program plays in between tries: converted across field
// changes, refused rather than read with the wrong layout, never a link.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/DataFile.h"
#include "play/TryItData.h"
#include "support/TestSupport.h"

namespace tablesmith::test {
namespace {

namespace fs = std::filesystem;
using Kind = PlayDataState::Kind;

// Each test saves its records under these fields; "level" starts as a String so that a later
// retype to Integer has text like "high" that cannot become a number.
const FieldList kBefore = {F("id", "Integer"), F("name", "String"), F("level", "String")};

// Writes file.db directly with WriteDataFile, without going through PreparePlayData, so what the
// folder notes about its fields is left as the last PreparePlayData call set it.
void WriteRecords(const fs::path& folder, const FieldList& fields, std::vector<Record> records) {
  WriteBytes(folder / "file.db", WriteDataFile({StoredFields(fields), std::move(records)}));
}

TEST(TryItDataTest, AFieldChangeConvertsOrRefusesTheSavedRecords) {
  TempDir dir;
  const fs::path folder = dir / "data";
  // The folder is not created beforehand; with nothing saved yet, preparing it reports Fits.
  ASSERT_EQ(PreparePlayData(folder, "file.db", kBefore).kind, Kind::Fits);
  WriteRecords(
      folder, kBefore,
      {{1, std::string("Ann"), std::string("12")}, {2, std::string("Bob"), std::string("high")}});
  EXPECT_EQ(PreparePlayData(folder, "file.db", kBefore).kind, Kind::Fits);

  const FieldList retyped = {F("id", "Integer"), F("name", "String"), F("level", "Integer")};
  // Retyping "level" to Integer: "12" would convert but "high" would not, so without permission to
  // convert the saved records are refused and the report quotes the value that fails.
  const PlayDataState refused = PreparePlayData(folder, "file.db", retyped);
  EXPECT_EQ(refused.kind, Kind::Refused);
  EXPECT_NE(refused.report.find("\"high\""), std::string::npos) << refused.report;
  EXPECT_FALSE(fs::exists(folder / "file.db.bak")) << "nothing written when refused";

  // With the fourth argument true, conversion goes ahead: a .bak copy is kept, "12" becomes 12 and
  // "high", which has no number, becomes 0.
  const PlayDataState converted = PreparePlayData(folder, "file.db", retyped, true);
  EXPECT_EQ(converted.kind, Kind::Converted) << converted.report;
  EXPECT_TRUE(fs::exists(folder / "file.db.bak"));
  EXPECT_EQ(ReadDataFile(ReadBytes(folder / "file.db"), retyped).records,
            (std::vector<Record>{{1, std::string("Ann"), 12}, {2, std::string("Bob"), 0}}));
  // The folder now notes the new fields: the next start finds them fitting.
  EXPECT_EQ(PreparePlayData(folder, "file.db", retyped).kind, Kind::Fits);
}

TEST(TryItDataTest, RecordsOfUnknownFieldsAreNeverReadWithTheWrongLayout) {
  TempDir dir;
  const fs::path folder = dir / "old";  // a folder from before fields were noted
  fs::create_directories(folder);
  WriteRecords(folder, kBefore, {{1, std::string("Ann"), std::string("12")}});
  const FieldList other = {F("id", "Integer"), F("score", "Float")};
  // This folder holds records but notes no fields, so a field list whose layout differs is
  // reported Unreadable rather than decoded with the wrong layout.
  EXPECT_EQ(PreparePlayData(folder, "file.db", other).kind, Kind::Unreadable);
  // The bytes decode exactly with the fields they were written with, so that list is accepted.
  EXPECT_EQ(PreparePlayData(folder, "file.db", kBefore).kind, Kind::Fits);
}

#ifndef _WIN32
TEST(TryItDataTest, AFolderThatIsALinkIsRefusedAndNeverResetThroughIt) {
  TempDir dir;
  fs::create_directories(dir / "elsewhere");
  WriteBytes(dir / "elsewhere" / "keep.txt", "mine");
  fs::create_directory_symlink(dir / "elsewhere", dir / "data");
  // "data" is a directory link to "elsewhere"; preparing it is refused as Unreadable.
  EXPECT_EQ(PreparePlayData(dir / "data", "file.db", kBefore).kind, Kind::Unreadable);
  // The reset's result holds a value for a linked folder, and the check below shows the link's
  // target kept its file.
  EXPECT_TRUE(ResetPlayDataFolder(dir / "data").has_value());
  EXPECT_EQ(ReadBytes(dir / "elsewhere" / "keep.txt"), "mine");
}
#endif

}  // namespace
}  // namespace tablesmith::test
