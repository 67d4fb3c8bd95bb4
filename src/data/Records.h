#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "model/FieldDefinition.h"

namespace tablesmith {

// The generated program keeps a value only for fields of type Integer, Float
// or String; a field of another type (or none) has no member value in its
// data file. These are the "stored fields", in store order.
bool IsStoredField(const FieldDefinition& field);
FieldList StoredFields(const FieldList& fields);

// One value of a record: a 32-bit signed Integer, a 32-bit Float or a UTF-8
// String, by its field's type.
using RecordValue = std::variant<std::int32_t, float, std::string>;

// A record: one value per stored field, in store order.
using Record = std::vector<RecordValue>;

// The records of a table, with the stored fields their values belong to.
struct RecordTable {
  FieldList fields;  // the stored fields
  std::vector<Record> records;
};

// A value as CSV and the list show it: Integer in decimal, Float as the
// shortest decimal text that reads back as the same float, String as it is.
std::string ValueText(const RecordValue& value);

// A value as the generated program's Str() writes it: Integer in decimal,
// Float with `floatDecimals` decimals (Str's default six), String as it is.
std::string AgkStrText(const RecordValue& value, int floatDecimals = 6);

// The value a field starts at when nothing gives it one: 0 or "".
RecordValue EmptyValueOf(const FieldDefinition& field);

// The value that stands for the record's number in the first field, by that
// field's type (the program keeps the record number there).
RecordValue RecordNumberValue(const FieldDefinition& field, std::int32_t number);

}  // namespace tablesmith
