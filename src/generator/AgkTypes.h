#pragma once

#include <string_view>

#include "model/FieldDefinition.h"

namespace tablesmith {

// The AGK words that the generated program uses for a member of each field
// type: one row per type, so that a field loop writes one line per field with
// these words as variables in place of an if/else chain per type.
struct AgkTypeWords {
  std::string_view type;        // the FIELDTYPE word, also the AGK type name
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
    {kTypeInteger, "ReadInteger", "WriteInteger", "i", "0", "val(", ")", "Str(", ")"},
    {kTypeString, "ReadString", "WriteString", "\"Demo Field\"", "\"\"", "", "", "", ""},
    {kTypeFloat, "ReadFloat", "WriteFloat", "0", "0", "valfloat(", ")", "str(", ")"},
};

// The row of the field's type (compared as HasType compares), or null for a
// field of any other type: the generated program keeps no value for it.
inline const AgkTypeWords* AgkTypeOf(const FieldDefinition& field) {
  for (const AgkTypeWords& words : kAgkTypes) {
    if (HasType(field, words.type)) return &words;
  }
  return nullptr;
}

}  // namespace tablesmith
