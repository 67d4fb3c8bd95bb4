#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/DataError.h"
#include "data/Records.h"
#include "model/FieldChanges.h"

namespace tablesmith {

struct MigrationOptions {
  // Write the nearest value where a value does not convert exactly (a Float
  // to the nearest Integer, halves away from zero; a text to the number it
  // reads as; 0 for a value with no numeric meaning), and list each such
  // change, instead of refusing the migration.
  bool lossy = false;
  // Values for added fields, by FIELDNAME (compared without case) -> text read
  // as the field's type; added fields without one get 0 or "".
  std::vector<std::pair<std::string, std::string>> defaults;
};

struct Migration {
  RecordTable table;                 // the records under the new fields
  std::string bytes;                 // their data file
  std::vector<FieldChange> changes;  // between the old and the new fields
  // One sentence per value that did not convert exactly and was written as
  // its nearest value (only with MigrationOptions::lossy).
  std::vector<std::string> losses;
};

// A value that does not convert to its field's new type, without
// MigrationOptions::lossy. The message names the record and the field.
class ConversionRefused : public DataError {
 public:
  using DataError::DataError;
};

// Converts a data file written for `oldFields` into one for `newFields`.
// Fields are matched by FIELDNAME without regard to case. A kept field keeps
// its values, converted when its type changed: Integer to Float when the
// float holds it exactly, Float to Integer when it is a whole number in range,
// a number to String as the program's Str() writes it, String to a number
// when the whole text is one in range. An added field gets its default, or 0
// or ""; a removed field's values are dropped. The first field holds the
// record number and is renumbered 1..N. Throws DataError naming the record
// and field of every value that does not convert (ConversionRefused, unless
// lossy), when the bytes do
// not match the old fields, or when the options or field lists are unusable.
Migration MigrateRecords(std::string_view oldBytes, const FieldList& oldFields,
                         const FieldList& newFields, const MigrationOptions& options = {});

// The nearest value of the field's type (what --lossy writes): a number to
// the nearest Integer (halves away from zero, beyond the range to its end)
// or Float, a text to the number it reads as; 0 for a value with no numeric
// meaning.
RecordValue NearestValue(const RecordValue& value, const FieldDefinition& to);

// What a migration of `dataFile` did, for the person: the record count and
// the copy of the old file, then each field change and each loss, one a line.
std::string DescribeMigration(const std::string& dataFile, const Migration& migration,
                              const std::string& backup);

// Puts a migration's bytes in the place of the data file `file`, which must
// still hold `oldBytes` (read before): the old bytes are kept beside it as
// FILE.bak (or the next free name), the new ones written atomically. Returns
// where the old bytes are kept, or the reason the file was left as it was.
struct WrittenMigration {
  std::filesystem::path backup;
  std::optional<std::string> error;
};
WrittenMigration WriteMigratedDataFile(const std::filesystem::path& file, std::string_view oldBytes,
                                       const Migration& migration);

}  // namespace tablesmith
