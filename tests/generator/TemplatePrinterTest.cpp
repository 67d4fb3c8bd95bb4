/*
 * Tests TemplatePrinter, which expands {{NAME}} variables in a pattern and writes the result to a
 * LineWriter. Values come from the settings and from frames opened by WithField, WithVars and
 * Dedented. Each frame is an object that closes at the end of its scope, and inner frames hide
 * outer ones. Inserted values are never scanned again, and patterns may not end in blanks: Blanks
 * adds them instead. Unknown or unclosed variables throw std::logic_error.
 */
#include "generator/TemplatePrinter.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace tablesmith {
namespace {

using Lines = std::vector<std::string>;

TEST(TemplatePrinterTest, SettingsAndFrameValuesAreInsertedWithoutRescanning) {
  LineWriter writer;
  ProjectSettings settings;
  // A setting that looks like a variable is written literally, and a negative number prints as
  // "-5".
  settings.PROGRAMPREFIX = "{{LISTPREFIX}}";  // user text is never a pattern
  settings.LISTX1 = -5;
  TemplatePrinter out(writer, settings);
  const FieldDefinition field{7, "Desc {{ID}}", "age", "Integer"};

  out.Line("{{PROGRAMPREFIX}}x = {{LISTX1}}");
  {
    auto f = out.WithField(field);
    out.Line("{{ID}}:{{FIELDNAME}} as {{FIELDTYPE}} // {{FIELD_DESCRPTION}}|");
    // The vars frame hides the field's FIELDNAME ("inner"), B's value {{A}} stays literal, and
    // FORMPREFIX falls back to its default "form_".
    auto v = out.WithVars({{"A", "1"}, {"B", "{{A}}"}, {"FIELDNAME", "inner"}});
    out.Line("{{A}}{{B}}{{FORMPREFIX}}{{FIELDNAME}}");
  }
  EXPECT_EQ(writer.Lines(), (Lines{"{{LISTPREFIX}}x = -5", "7:age as Integer // Desc {{ID}}|",
                                   "1{{A}}form_inner"}));
}

TEST(TemplatePrinterTest, FramesCloseAtTheEndOfTheirScope) {
  LineWriter writer;
  TemplatePrinter out(writer, ProjectSettings{});
  {
    auto outer = out.WithVars({{"X", "outer"}});
    {
      auto inner = out.WithVars({{"X", "inner"}});
      out.Line("{{X}}");
    }
    out.Line("{{X}}");
    const FieldDefinition field = test::F("n", "String");
    auto f = out.WithField(field);
    out.Line("{{X}} {{FIELDNAME}}");
  }
  EXPECT_EQ(writer.Lines(), (Lines{"inner", "outer", "outer n"}));
  // Once all frames are closed X is unknown again.
  EXPECT_THROW(out.Line("{{X}}"), std::logic_error) << "the frame is closed";
  EXPECT_THROW(out.Line("{{FIELDNAME}}"), std::logic_error) << "no field outside a field frame";
}

// Each of the three types brings its AGK words; a field of any other type brings none, so a
// pattern that needs them fails instead of writing a wrong line.
TEST(TemplatePrinterTest, FieldFramesCarryTheWordsOfTheFieldsType) {
  const std::string pattern =
      "{{READ}}|{{WRITE}}|{{DEMO_VALUE}}|{{EMPTY_VALUE}}|{{PARSE}}t{{PARSE_END}}|"
      "{{SHOW}}v{{SHOW_END}}";
  struct Case {
    std::string type, expected;
  };
  // Trailing blanks still select Float.
  const Case cases[] = {
      {"Integer", "ReadInteger|WriteInteger|i|0|val(t)|Str(v)"},
      {"String", "ReadString|WriteString|\"Demo Field\"|\"\"|t|v"},
      {"Float  ", "ReadFloat|WriteFloat|0|0|valfloat(t)|str(v)"},
  };
  for (const Case& c : cases) {
    LineWriter writer;
    TemplatePrinter out(writer, ProjectSettings{});
    const FieldDefinition field = test::F("x", c.type);
    auto f = out.WithField(field);
    out.Line(pattern);
    EXPECT_EQ(writer.Lines(), Lines{c.expected}) << "type \"" << c.type << "\"";
  }
  // An empty type, lowercase integer, an unknown type and a leading blank all bring no type words.
  // Only the type-word variables throw; FIELDNAME and FIELDTYPE still work.
  for (const char* type : {"", "integer", "Date", " String"}) {
    LineWriter writer;
    TemplatePrinter out(writer, ProjectSettings{});
    const FieldDefinition field = test::F("x", type);
    auto f = out.WithField(field);
    EXPECT_THROW(out.Line("{{READ}}"), std::logic_error) << "type \"" << type << "\"";
    EXPECT_NO_THROW(out.Line("{{FIELDNAME}} {{FIELDTYPE}}"));
  }
}

TEST(TemplatePrinterTest, TrailingBlanksAreCountedNeverHiddenInAPattern) {
  LineWriter writer;
  TemplatePrinter out(writer, ProjectSettings{});
  const FieldDefinition field = test::F("n", "String ", "ends in a blank ");
  auto f = out.WithField(field);
  // The description already ends in one blank, so Blanks{2} gives three trailing blanks.
  out.Line("x{{FIELD_DESCRPTION}}", Blanks{2});
  out.Line(Blanks{3});
  out.EmptyLine();
  out.Line("{{FIELDTYPE}}");  // a value may end in a blank: it is stored text
  EXPECT_EQ(writer.Lines(), (Lines{"xends in a blank   ", "   ", "", "String "}));
  // A pattern ending in a blank is refused, even one inside a block.
  EXPECT_THROW(out.Line("x "), std::logic_error);
  EXPECT_THROW(out.Block("a\nb \nc\n"), std::logic_error);
}

TEST(TemplatePrinterTest, BlockWritesOneLinePerLineOfText) {
  struct Case {
    std::string text;
    Lines expected;
  };
  // A leading newline is dropped and a final newline only ends the last line, so "\n\nx\n" gives
  // an empty line and x, and an empty text gives no lines.
  const Case cases[] = {
      {"\n[a]\nk={{FORMPREFIX}}\n\n", {"[a]", "k=form_", ""}},  // as a raw string opens
      {"a\nb", {"a", "b"}},
      {"\n\nx\n", {"", "x"}},
      {"", {}},
  };
  for (const Case& c : cases) {
    LineWriter writer;
    TemplatePrinter out(writer, ProjectSettings{});
    out.Block(c.text);
    EXPECT_EQ(writer.Lines(), c.expected) << "block \"" << c.text << "\"";
  }
}

TEST(TemplatePrinterTest, UnknownOrUnclosedVariablesAreRefused) {
  LineWriter writer;
  TemplatePrinter out(writer, ProjectSettings{});
  EXPECT_THROW(out.Line("{{NOSUCH}}"), std::logic_error);
  EXPECT_THROW(out.Line("{{OPEN"), std::logic_error);
  EXPECT_TRUE(writer.Lines().empty()) << "a refused pattern writes nothing";
}

// Lines written for a deeper place move left as a whole, blank lines too; a
// line that would lose text is refused rather than cut.
TEST(TemplatePrinterTest, DedentedFramesMoveLinesLeftAndAddUp) {
  LineWriter writer;
  TemplatePrinter out(writer, ProjectSettings{});
  {
    // Dedented(4) removes four leading columns: eight blanks become four, and a two-blank line
    // becomes empty rather than being refused.
    auto outer = out.Dedented(4);
    out.Line("        If x", Blanks{2});
    out.Line(Blanks{2});
    out.EmptyLine();
    {
      // Dedents add up: 4 + 2 = 6 columns leave six of twelve blanks.
      auto inner = out.Dedented(2);
      out.Line("            {{LISTPREFIX}}y()");
    }
    // "  Else" has only two leading blanks, so removing four would lose text and the line is
    // refused.
    EXPECT_THROW(out.Line("  Else"), std::logic_error);
  }
  // After the frame closes, lines keep their full indentation.
  out.Line("    EndIF");
  EXPECT_EQ(writer.Lines(), (Lines{"    If x  ", "", "", "      list_y()", "    EndIF"}));
}

}  // namespace
}  // namespace tablesmith
