#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "data/Records.h"

namespace tablesmith {

// Reads the records CSV of `generate --records`: a header row naming the
// table's fields by FIELDNAME (compared without case, in any order, each at
// most once; a column of a field without a storable type may be given but
// must stay empty) and one row per record. The file may have been written
// for earlier fields: a field without a column starts at 0 or "" (the first
// field at the record's number), and a column that names no field is ignored
// with a warning in `warnings`; at least one column must name a field.
// Values convert by the field's type: Integer a decimal 32-bit signed number,
// Float a decimal number that fits a 32-bit float, String UTF-8 text without
// control characters. The first field holds the record number: an empty cell
// there is filled with the record's number (1, 2, 3, ...). At most
// kMaxLoadableRecords records. Throws DataError naming the row (as a
// spreadsheet numbers it, the header being row 1), the column and the value.
RecordTable ReadRecordsCsv(std::string_view text, const FieldList& fields,
                           std::vector<std::string>* warnings = nullptr);

// One value from its text by the field's type, as a records CSV cell is read
// (blanks around a number and a leading '+' are allowed); the reason when the
// text is no value of that type.
std::variant<RecordValue, std::string> ParseValue(const FieldDefinition& field,
                                                  const std::string& cell);

// The records as CSV in the form ReadRecordsCsv reads: a header of the stored
// fields' names and one row per record.
std::string FormatRecordsCsv(const RecordTable& table);

}  // namespace tablesmith
