/*
 * Checks the project file generator, whose header is written as key-file comments. One test
 * matches the whole default file, header included, against a golden file and then checks its
 * 79-line body. The others compare bodies line by line with the golden body. They show that only
 * an edition of exactly AGK Studio (trailing blanks aside) lists startup.scene at two fixed
 * positions. They also show that prefixes rename the listed files, while the project name, title
 * and fields change nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "generator/Generators.h"
#include "support/GeneratorTestSupport.h"

namespace tablesmith {
namespace {

// Where the startup file is listed, counted in lines after the header.
constexpr std::size_t kProjectEntry9 = 61;
// Index of the FILE_NAME_9 entry. Both indexes hold for every edition because the edition test
// first requires the same line count as the golden body.
constexpr std::size_t kFilesEntry9 = 74;

// The lines after the header comment block, which must open the file as
// key-file comments.
test::Lines Body(const ProjectSettings& settings, const FieldList& fields = {}) {
  // CommentStyle::KeyFile tells BodyOf to skip a header written as key-file comments.
  return test::BodyOf(WriteProjectFile, settings, fields, CommentStyle::KeyFile);
}

// The golden file holds the whole file, header included; this is its body.
test::Lines GoldenBody() {
  const auto whole = test::ReadGolden("project_default.agk.txt");
  // std::min keeps the start iterator inside the vector when the golden file is shorter than the
  // header, giving an empty body instead of an out-of-range iterator.
  return {whole.begin() + std::min(test::kHeaderLines, whole.size()), whole.end()};
}

bool Contains(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(WriteProjectFileTest, DefaultsGiveTheWholeFile) {
  LineWriter writer(test::FixedClock);
  WriteProjectFile(ProjectSettings{}, {}, writer);
  EXPECT_TRUE(test::MatchesGolden(writer.Lines(), "project_default.agk.txt"));

  const auto body = Body(ProjectSettings{});
  ASSERT_EQ(body.size(), 79u);

  // A second empty line after the header's own, and an empty last line.
  EXPECT_EQ(body[0], "");
  EXPECT_EQ(body[1], "[apk_settings]");
  EXPECT_EQ(body[77], "[watchvariables]");
  EXPECT_EQ(body[78], "");
  // Each default prefix keeps its trailing underscore inside the file name, so an empty-named form
  // file is just the prefix plus .inc, as in form_.inc.
  for (const char* line :
       {"FILE_1=prg_fileutils.inc;-1", "FILE_2=form_.inc;-1", "FILE_3=form_input.inc;-1",
        "FILE_4=list_.inc;-1", "FILE_5=list_input.inc;-1", "FILE_7=mespopup_.inc;-1",
        "FILE_8=mespopup_input.inc;-1", "FILE_10=prg_globals.inc;-1"}) {
    EXPECT_TRUE(Contains(body, line)) << line;
  }
  EXPECT_EQ(body[kProjectEntry9], "FILE_9=startup.scene;-1");
  EXPECT_EQ(body[kFilesEntry9], "FILE_NAME_9=0;startup.scene;125;9");
}

TEST(WriteProjectFileTest, OnlyExactStudioListsTheScene) {
  const auto golden = GoldenBody();
  const std::pair<const char*, bool> editions[] = {
      {"AGK Studio", true},  {"AGK Studio   ", true}, {"AGK Classic", false},
      {"agk studio", false}, {" AGK Studio", false},  {"AGK Studio2", false},
      {"", false},
  };
  for (const auto& [edition, studio] : editions) {
    SCOPED_TRACE(std::string("AGKVERSION \"") + edition + "\"");
    ProjectSettings settings;
    settings.AGKVERSION = edition;
    const auto body = Body(settings);
    // The lengths must match before the loop below indexes golden with the same i.
    ASSERT_EQ(body.size(), golden.size());
    const std::string name = studio ? "startup.scene" : "startup.inc";
    EXPECT_EQ(body[kProjectEntry9], "FILE_9=" + name + ";-1");
    EXPECT_EQ(body[kFilesEntry9], "FILE_NAME_9=0;" + name + ";125;9");
    for (std::size_t i = 0; i < body.size(); ++i) {
      // Every line other than the two startup entries must be identical to the golden body for
      // every edition tried.
      if (i != kProjectEntry9 && i != kFilesEntry9) {
        EXPECT_EQ(body[i], golden[i]) << i;
      }
    }
  }
}

TEST(WriteProjectFileTest, PrefixesNameTheFilesAndNothingElseMatters) {
  const auto golden = GoldenBody();
  struct Prefixes {
    std::string program, form, list, message;
  };
  for (const Prefixes& p : {Prefixes{"", "", "", ""}, Prefixes{"P", "Frm", "Lst", "Msg"}}) {
    ProjectSettings settings;
    settings.PROGRAMPREFIX = p.program;
    settings.FORMPREFIX = p.form;
    settings.LISTPREFIX = p.list;
    settings.MESSAGEPREFIX = p.message;
    // The project name and title change as well, showing they never enter the body.
    settings.PROJECTNAME = "Other";
    settings.FHEADER = "Title";
    const auto expected = test::Replaced(
        golden,
        {{"prg_", p.program}, {"form_", p.form}, {"list_", p.list}, {"mespopup_", p.message}});
    EXPECT_EQ(Body(settings, {test::F("id", "Integer")}), expected)
        << "PROGRAMPREFIX \"" << p.program << "\"";
  }

  ProjectSettings empty;
  empty.PROGRAMPREFIX = empty.FORMPREFIX = empty.LISTPREFIX = empty.MESSAGEPREFIX = "";
  const auto body = Body(empty);
  // With every prefix empty, the form file is named just .inc, and the fileutils entry keeps its
  // other values, 0, 55 and 1.
  EXPECT_TRUE(Contains(body, "FILE_2=.inc;-1"));
  EXPECT_TRUE(Contains(body, "FILE_NAME_1=0;fileutils.inc;55;1"));
}

}  // namespace
}  // namespace tablesmith
