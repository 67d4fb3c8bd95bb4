#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "model/FieldDefinition.h"

namespace tablesmith {

// The field list in the forms `fields list` prints and `fields import` reads.
// CSV and JSON carry the columns ID, FIELD_DESCRPTION, FIELDNAME, FIELDTYPE,
// and a column (a key) per field option (model/FieldOptions.h): the table and
// CSV print an option's column only when some field has the option set, JSON
// its key only on the objects that set it, so a list without options is
// printed as it was before options existed. Reading takes a file with or
// without the option columns; an empty cell (or null) is an option that is off.

// The field list as an aligned table with a header line.
std::string FormatFieldsTable(const FieldList& fields);
// A header line and one line per definition, quoted as RFC 4180 asks.
std::string FormatFieldsCsv(const FieldList& fields);
// An array of objects with the keys ID, FIELD_DESCRPTION, FIELDNAME, FIELDTYPE
// and the options that are set.
std::string FormatFieldsJson(const FieldList& fields);

enum class DefinitionsFormat { Csv, Json };

// The format a file name asks for: JSON for a name ending in ".json" (any
// case), CSV otherwise.
DefinitionsFormat DefinitionsFormatOf(std::string_view fileName);

// Reads definitions from the CSV form: a header naming the columns (compared
// without case, in any order; ID may be left out) and one row per definition.
// The JSON form is an array of objects with those keys. Every definition is
// checked as `fields add` checks one, and its texts must be UTF-8 without
// control characters. The ID values are not kept: the store numbers the
// definitions in file order when they are added. Throws DataError naming the
// row (or object) and the column at fault; nothing is returned in part.
FieldList ReadFieldsCsv(std::string_view text);
FieldList ReadFieldsJson(std::string_view text);
FieldList ReadFields(std::string_view text, DefinitionsFormat format);

// The definitions of a file, in the format its name asks for. Throws
// DataError whose message begins with the file's name.
FieldList ReadFieldsFile(const std::filesystem::path& file);

// Writes the definitions to `file` in the form its extension names (JSON for
// .json, else CSV), atomically. Returns the reason, naming the file, on
// failure.
std::optional<std::string> WriteDefinitionsFile(const std::filesystem::path& file,
                                                const FieldList& fields);

}  // namespace tablesmith
