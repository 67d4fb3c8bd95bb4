#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "generator/Generators.h"
#include "support/GeneratorTestSupport.h"

namespace tablesmith {
namespace {

using test::kHeaderLines;
using test::WithId;

// The lines after the header comment block, as built (trailing spaces kept).
std::vector<std::string> Body(const ProjectSettings& settings, const FieldList& fields) {
  return test::BodyOf(WriteFormInc, settings, fields);
}

// Three fields whose IDs do not follow their order: the first of the list is
// the one with the highest ID.
FieldList ThreeFields() {
  return {WithId(test::F("id", "Integer", "Record no"), 9),
          WithId(test::F("name", "String", "Name"), 2),
          WithId(test::F("price", "Float", "Price \"net\""), 5)};
}

std::size_t CountContaining(const std::vector<std::string>& lines, const std::string& part) {
  std::size_t count = 0;
  for (const auto& line : lines) count += line.find(part) != std::string::npos ? 1 : 0;
  return count;
}

// tests/data/form_three_fields.inc.txt holds the lines after the header as
// built for ThreeFields() and the default prefixes: the first edit box at the
// top of the background, each further one below the box before it, then the
// buttons, one label per field and the cleanup. To remake it after a
// deliberate change: TABLESMITH_UPDATE_GOLDEN=1 WriteFormIncTest, then read
// the diff line by line before committing it.
TEST(WriteFormIncTest, DefaultPrefixesGiveTheGoldenLines) {
  EXPECT_TRUE(
      test::MatchesGolden(Body(ProjectSettings{}, ThreeFields()), "form_three_fields.inc.txt"));
}

TEST(WriteFormIncTest, PrefixesAreInsertedAsStoredEvenWhenEmpty) {
  struct Case {
    std::string form, program;
  };
  for (const Case& c : {Case{"", ""}, Case{"F", "P"}, Case{"Ed_", "app_"}}) {
    ProjectSettings settings;
    settings.FORMPREFIX = c.form;
    settings.PROGRAMPREFIX = c.program;
    settings.LISTPREFIX = "unused_list_";
    settings.MESSAGEPREFIX = "unused_popup_";
    const auto expected = test::Replaced(test::ReadGolden("form_three_fields.inc.txt"),
                                         {{"form_", c.form}, {"prg_", c.program}});
    EXPECT_EQ(Body(settings, ThreeFields()), expected)
        << "FORMPREFIX \"" << c.form << "\", PROGRAMPREFIX \"" << c.program << "\"";
  }

  ProjectSettings empty;
  empty.FORMPREFIX = "";
  const auto body = Body(empty, {});
  EXPECT_EQ(body[3], "function   setup()");
  EXPECT_EQ(body.back(), "endfunction");
  EXPECT_EQ(body[body.size() - 18], "function   cleanup()");
}

// Whatever the number of fields: the first field's box alone carries the row
// gap and the border size, every field gets one box, one label and both
// deletes, and the background is stretched to the last box only when there is
// one to name (with no fields the OK button follows the comment directly).
TEST(WriteFormIncTest, EveryFieldGetsItsBoxLabelAndDeletes) {
  for (std::size_t count : {0u, 1u, 2u, 5u}) {
    FieldList fields;
    for (std::size_t i = 0; i < count; ++i) {
      fields.push_back(test::F("f" + std::to_string(i), i % 2 ? "String" : ""));
    }
    const auto body = Body(ProjectSettings{}, fields);
    SCOPED_TRACE(std::to_string(count) + " fields");
    const std::size_t once = count > 0 ? 1u : 0u;
    EXPECT_EQ(CountContaining(body, "    ls = 5"), once);
    EXPECT_EQ(CountContaining(body, "SetEditBoxBorderSize("), once);
    EXPECT_EQ(CountContaining(body, "_edit_ID,100,"), once);
    EXPECT_EQ(CountContaining(body, "_edit_ID,200,"), count - once);
    EXPECT_EQ(CountContaining(body, "getEditboxy("), once);
    for (const auto& field : fields) {
      const std::string box = "form_" + field.FIELDNAME + "_edit_ID";
      const std::string label = "form_" + field.FIELDNAME + "_txt_ID";
      EXPECT_EQ(CountContaining(body, "      " + box + " = CreateEditBox()"), 1u);
      EXPECT_EQ(CountContaining(body, "      " + label + " = Createtext("), 1u);
      EXPECT_EQ(CountContaining(body, "DeleteEditBox(" + box + ")"), 1u);
      EXPECT_EQ(CountContaining(body, "Deletetext(" + label + ")"), 1u);
    }
    if (count > 0) {
      const std::string last = "getEditboxy(form_" + fields.back().FIELDNAME + "_edit_ID)";
      EXPECT_EQ(CountContaining(body, last), 1u);
    } else {
      const auto resize = std::find(body.begin(), body.end(),
                                    "// reize the bg windown after all controls has been placed");
      ASSERT_GE(std::distance(resize, body.end()), 3);
      EXPECT_EQ(resize[1], "    ");
      EXPECT_EQ(resize[2], "    SetSpriteSize(form_okbtn_img_ID,-1,prg_scrollbarwidth)");
    }
  }
}

// Long names are written whole wherever they appear: the file for them is the
// file for short names with each short name replaced by the long one.
TEST(WriteFormIncTest, TwentyCharacterNamesAreWrittenWholeEverywhere) {
  const std::string first = "customer_number_long";
  const std::string last = "customer_name_longer";
  ASSERT_EQ(first.size(), 20u);
  ASSERT_EQ(last.size(), 20u);
  const auto withNames = [](const std::string& a, const std::string& b) {
    return Body(ProjectSettings{}, {test::F(a, "Integer", "Number"), test::F(b, "String", "Name")});
  };
  const auto shortNames = withNames("F1", "F2");
  const auto longNames = withNames(first, last);
  EXPECT_EQ(longNames, test::Replaced(shortNames, {{"F1", first}, {"F2", last}}));
  EXPECT_EQ(CountContaining(longNames, "GetEditBoxY(form_" + first + "_edit_ID)"), 1u)
      << "the second box sits below the first";
}

TEST(WriteFormIncTest, EachRunNamesOnlyItsOwnFields) {
  const FieldList earlier = {test::F("earlier_field", "Integer")};
  for (const FieldList& fields : {FieldList{}, FieldList{test::F("only", "String")},
                                  FieldList{test::F("a", "Integer"), test::F("b", "Float")}}) {
    const auto alone = Body(ProjectSettings{}, fields);
    LineWriter writer(test::FixedClock);
    WriteFormInc(ProjectSettings{}, earlier, writer);
    writer.StartFile();
    WriteFormInc(ProjectSettings{}, fields, writer);
    EXPECT_EQ(std::vector<std::string>(writer.Lines().begin() + kHeaderLines, writer.Lines().end()),
              alone);
    EXPECT_EQ(CountContaining(alone, "earlier_field"), 0u);
  }
}

TEST(WriteFormIncTest, NamesAndDescriptionsAreNotAltered) {
  FieldDefinition odd = test::F("My Field", "", "say \"hi\" \\ ");
  const auto body = Body(ProjectSettings{}, {odd});
  EXPECT_EQ(CountContaining(body, "      form_My Field_edit_ID = CreateEditBox()"), 1u);
  EXPECT_EQ(CountContaining(body, "      form_My Field_txt_ID = Createtext(\"say \"hi\" \\ \")"),
            1u);
}

}  // namespace
}  // namespace tablesmith
