#pragma once

#include <string>
#include <string_view>

namespace tablesmith {

struct FieldDefinition;

// The field types, as parsed from a definition's FIELDTYPE text. None stands
// for an empty or unknown type: the generated program keeps no value for such
// a field (it has no member value in the data file, the list or the form).
enum class FieldType { None, String, Integer, Float };

// How the generated program holds a field's value: the AGK type of its record
// member. It decides how the value is written to and read from the data file,
// which alternative of a record's value holds it, how it is shown in the list
// and CSV, parsed from a cell, converted from another kind, and which
// generated lines treat it as text or as a number. A field type maps onto one
// kind, so a further type held as one of these needs no code of its own there.
enum class ValueKind { None, Integer, Float, String };

// What every layer knows of one field type. The generated text that uses it
// (the AGK read, write and conversion words) stays in the generator's own row
// of the type (src/generator/AgkTypes.h), so that the model holds no AGK code.
struct FieldTypeInfo {
  FieldType type = FieldType::None;
  // The FIELDTYPE text that names the type (capitals count); also the name of
  // its AGK type and the label of its choice in the wizard's field form.
  std::string_view word;
  ValueKind value = ValueKind::None;
};

// One row per type, in the order the field form offers them and messages
// name them. FIELDTYPE stays this word in every stored file.
inline constexpr FieldTypeInfo kFieldTypes[] = {
    {FieldType::String, "String", ValueKind::String},
    {FieldType::Integer, "Integer", ValueKind::Integer},
    {FieldType::Float, "Float", ValueKind::Float},
};

// The type of a stored FIELDTYPE text: its word with trailing spaces ignored
// (capitals count), None for an empty or unknown text.
FieldType TypeOf(const FieldDefinition& field);

// The type that `word` names exactly (no spaces allowed), None otherwise.
FieldType TypeNamed(std::string_view word);

// The type's row word ("Integer"); empty for None.
std::string_view TypeWord(FieldType type);

// How a value of the type is held; ValueKind::None for FieldType::None.
ValueKind ValueKindOf(FieldType type);
inline ValueKind ValueKindOf(const FieldDefinition& field) { return ValueKindOf(TypeOf(field)); }

// True when the field's type is one of the table's: the generated program
// keeps a value for such a field.
inline bool HasKnownType(const FieldDefinition& field) { return TypeOf(field) != FieldType::None; }

// The type words for a message, joined by ", " and `beforeLast` before the
// last one: TypeWordList(" or ") is "String, Integer or Float".
std::string TypeWordList(std::string_view beforeLast);

}  // namespace tablesmith
