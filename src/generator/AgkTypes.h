#pragma once

#include <string_view>

#include "model/FieldType.h"

namespace tablesmith {

// The AGK words that the generated program uses for a member of each field
// type: one row per type, so that a field loop writes one line per field with
// these words as variables in place of an if/else chain per type. The rows
// are keyed by the model's FieldType but kept here, beside the generators,
// since they are pieces of generated code that no other layer reads.
struct AgkTypeWords {
  FieldType type = FieldType::None;
  std::string_view read;        // the file command that reads a value: ReadInteger
  std::string_view write;       // the file command that writes a value: WriteInteger
  std::string_view demoValue;   // what the demonstration file holds for every record
  std::string_view emptyValue;  // what a removed last record is cleared to
  // Edit-box text to a value, around the text: val( ... ); nothing for a String.
  std::string_view parse;
  std::string_view parseEnd;
  // A value to edit-box text, around the value: Str( ... ); nothing for a String.
  std::string_view show;
  std::string_view showEnd;
};

// In the order of the members above.
inline constexpr AgkTypeWords kAgkTypes[] = {
    {FieldType::Integer, "ReadInteger", "WriteInteger", "i", "0", "val(", ")", "Str(", ")"},
    {FieldType::String, "ReadString", "WriteString", "\"Demo Field\"", "\"\"", "", "", "", ""},
    {FieldType::Float, "ReadFloat", "WriteFloat", "0", "0", "valfloat(", ")", "str(", ")"},
};

// The row of the type, or null for FieldType::None: the generated program
// keeps no value for a field without a known type.
constexpr const AgkTypeWords* AgkWordsOf(FieldType type) {
  for (const AgkTypeWords& words : kAgkTypes) {
    if (words.type == type) return &words;
  }
  return nullptr;
}

// A type of the model's table without its AGK words would be generated
// without its read and write lines.
// (Compared by type, not through AgkWordsOf's pointer: a sanitized build
// does not take a pointer comparison as a constant expression.)
constexpr bool EveryFieldTypeHasAgkWords() {
  for (const FieldTypeInfo& info : kFieldTypes) {
    bool found = false;
    for (const AgkTypeWords& words : kAgkTypes) found = found || words.type == info.type;
    if (!found) return false;
  }
  return true;
}
static_assert(EveryFieldTypeHasAgkWords(), "a field type has no row in kAgkTypes");

}  // namespace tablesmith
