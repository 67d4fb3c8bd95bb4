/*
 * Checks how a definition's FIELDTYPE text becomes a FieldType. TypeOf and HasKnownType read a
 * stored definition, and TypeNamed is an exact lookup. Every kFieldTypes row must round-trip
 * through TypeNamed and TypeWord, and TypeWordList must join the words in row order.
 */
#include "model/FieldType.h"

#include <gtest/gtest.h>

#include "model/FieldDefinition.h"

namespace tablesmith {
namespace {

TEST(FieldTypeTest, TypeOfIgnoresTrailingSpacesOnlyAndCountsCapitals) {
  struct Case {
    const char* text;
    FieldType type;
  };
  // Only trailing spaces are ignored: "Float   " is Float. A leading space, a trailing tab, other
  // capitals, a prefix such as "Str" or an extension such as "IntegerX" give None, as do empty and
  // blank text.
  const Case cases[] = {
      {"String", FieldType::String},  {"Integer", FieldType::Integer}, {"Float", FieldType::Float},
      {"Float   ", FieldType::Float}, {"", FieldType::None},           {"   ", FieldType::None},
      {"integer", FieldType::None},   {"FLOAT", FieldType::None},      {" Float", FieldType::None},
      {"Float\t", FieldType::None},   {"Date", FieldType::None},       {"Str", FieldType::None},
      {"IntegerX", FieldType::None},
  };
  for (const Case& c : cases) {
    FieldDefinition field;
    field.FIELDTYPE = c.text;
    EXPECT_EQ(TypeOf(field), c.type) << '"' << c.text << '"';
    EXPECT_EQ(HasKnownType(field), c.type != FieldType::None) << '"' << c.text << '"';
  }
  // The exact lookup, as a definition is checked before it is stored.
  EXPECT_EQ(TypeNamed("Float"), FieldType::Float);
  // Unlike TypeOf, TypeNamed does not drop the trailing space, so "Float " gives None.
  EXPECT_EQ(TypeNamed("Float "), FieldType::None);
}

TEST(FieldTypeTest, EveryRowIsFoundByItsWordAndNamedInMessages) {
  for (const FieldTypeInfo& info : kFieldTypes) {
    EXPECT_EQ(TypeNamed(info.word), info.type) << info.word;
    EXPECT_EQ(TypeWord(info.type), info.word);
    EXPECT_NE(ValueKindOf(info.type), ValueKind::None) << info.word;
  }
  EXPECT_EQ(TypeWord(FieldType::None), "");
  EXPECT_EQ(ValueKindOf(FieldType::None), ValueKind::None);
  EXPECT_EQ(TypeWordList(" or "), "String, Integer or Float");
  EXPECT_EQ(TypeWordList(", "), "String, Integer, Float");
}

}  // namespace
}  // namespace tablesmith
