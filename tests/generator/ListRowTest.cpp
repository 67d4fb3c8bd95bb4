#include <gtest/gtest.h>

#include <regex>

#include "generator/Generators.h"
#include "generator/ListRow.h"
#include "model/Utf8.h"
#include "support/TestSupport.h"

namespace tablesmith {
namespace {

using test::F;

// The members that the generated list line reads, in its order, taken from
// the cline line that the file utilities include writes.
std::vector<std::string> MembersInGeneratedLine(const FieldList& fields) {
  LineWriter writer(test::FixedClock);
  writer.StartFile();
  WriteFileUtilsInc(ProjectSettings{}, fields, writer);
  for (const std::string& line : writer.Lines()) {
    if (line.find("listq[i].cline =") == std::string::npos) continue;
    std::vector<std::string> members;
    const std::regex member(R"(prg_db\[i\]\.(\w+))");
    for (std::sregex_iterator it(line.begin(), line.end(), member), end; it != end; ++it) {
      members.push_back((*it)[1]);
    }
    return members;
  }
  ADD_FAILURE() << "no cline line";
  return {};
}

// The preview's sample row and the generated line name the same members in
// the same order, including the case that had drifted apart (id, surname,
// name: the program shows name before surname).
TEST(ListRowTest, PreviewRowAndGeneratedLineShowTheSameMembersInOrder) {
  struct Case {
    FieldList fields;
    std::string row;
  };
  const Case cases[] = {
      {{F("id", "Integer"), F("surname", "String"), F("name", "String")}, "1: name surname: "},
      {{F("id", "Integer"), F("Name", "String"), F("SURNAME", "String")}, "1: Name SURNAME: "},
      {{F("id", "Integer"), F("name", "String"), F("surname", "Integer"), F("age", "Integer")},
       "1: name surname: "},
      {{F("key", "Integer"), F("memo", ""), F("price", "Float"), F("title", "String"),
        F("late", "String")},
       "1: price title: "},
      {{F("id", "Integer")}, "1: : "},
      {{}, "1: : "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SampleListRow(1, c.fields), c.row);
    const std::vector<std::size_t> shown = ListRowMembers(c.fields);
    const std::vector<std::string> generated = MembersInGeneratedLine(c.fields);
    ASSERT_EQ(generated.size(), shown.size()) << c.row;
    for (std::size_t i = 0; i < shown.size(); ++i) {
      // AGK compares member names without case.
      EXPECT_TRUE(SameIgnoringCase(generated[i], c.fields[shown[i]].FIELDNAME)) << c.row;
    }
  }
  EXPECT_EQ(SampleListRow(17, {F("id", "Integer"), F("n", "Float")}), "17: n: ");
}

}  // namespace
}  // namespace tablesmith
