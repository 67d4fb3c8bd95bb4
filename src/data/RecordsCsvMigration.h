#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/FieldDefinition.h"

namespace tablesmith {

// A records CSV written for earlier fields, rewritten for `fields`: the
// header names the fields holding values in store order, a column of a field
// without one is empty, a column of a removed field is dropped, and a value
// that no longer converts to its field's type becomes its nearest value (a
// whole number for a decimal, 0 for a text that is no number). Cells that
// convert are kept as written; an empty record number stays empty.
struct RecordsCsvMigration {
  std::string text;
  std::vector<std::string> changes;  // one sentence per dropped column or changed value
};
RecordsCsvMigration MigrateRecordsCsv(std::string_view text, const FieldList& fields);

// `records migrate-csv FILE`, the wizard's "Update the file": rewrites the
// file for `fields`, keeping the old one beside it as FILE.bak (or the next
// free name). Returns what changed (empty `backup`: the file already fitted
// and was left as it was); throws DataError naming the file when it cannot be
// read or rewritten.
struct RecordsCsvUpdate {
  std::filesystem::path backup;
  std::vector<std::string> changes;
};
RecordsCsvUpdate UpdateRecordsCsvFile(const std::filesystem::path& file, const FieldList& fields);

}  // namespace tablesmith
