/*
 * Rewrites a records CSV for the current fields and, for a file on disk, replaces it only when the
 * old text does not already read cleanly. MigrateRecordsCsv matches header cells to stored fields,
 * drops unmatched columns and turns each failing cell into its field's nearest value, noting each
 * change. UpdateRecordsCsvFile checks that the rewritten text reads as records before writing,
 * then passes the old and new bytes to ReplaceKeepingBackup.
 */
#include "data/RecordsCsvMigration.h"

#include <variant>

#include "data/Csv.h"
#include "data/DataError.h"
#include "data/DataMigration.h"
#include "data/InitialRecords.h"
#include "data/RecordsCsv.h"
#include "disk/DataFileReplacement.h"
#include "model/InputText.h"
#include "model/PathText.h"
#include "model/Utf8.h"

namespace tablesmith {

RecordsCsvMigration MigrateRecordsCsv(std::string_view text, const FieldList& fields) {
  const std::vector<CsvRow> rows = ParseCsv(text);
  if (rows.empty()) throw DataError("the file is empty; row 1 must name the table's fields");
  const CsvRow& header = rows.front();
  const FieldList stored = StoredFields(fields);
  RecordsCsvMigration migration;

  // The column of each stored field, if the file has one.
  std::vector<std::optional<std::size_t>> columns;
  for (const FieldDefinition& field : stored) {
    std::optional<std::size_t> column;
    for (std::size_t c = 0; c < header.cells.size(); ++c) {
      // There is no break, so when two header cells name the same field, the last one becomes its
      // column and the earlier one is reported as dropped below.
      if (SameIgnoringCase(header.cells[c], field.FIELDNAME)) column = c;
    }
    columns.push_back(column);
  }
  for (std::size_t c = 0; c < header.cells.size(); ++c) {
    bool kept = false;
    for (const auto& column : columns) kept = kept || column == c;
    // Empty header cells are dropped without a note. For example, header Id,Name,Old against
    // stored Id and Name notes column 3 as dropped.
    if (!kept && !header.cells[c].empty()) {
      migration.changes.push_back("column " + std::to_string(c + 1) + " " +
                                  QuotedExcerpt(header.cells[c]) +
                                  " names no field holding a value: dropped");
    }
  }

  const bool oneColumn = stored.size() == 1;
  for (std::size_t f = 0; f < stored.size(); ++f) {
    migration.text += (f ? "," : "") + CsvCell(stored[f].FIELDNAME, oneColumn);
  }
  migration.text += "\n";
  for (std::size_t r = 1; r < rows.size(); ++r) {
    const CsvRow& row = rows[r];
    for (std::size_t f = 0; f < stored.size(); ++f) {
      const FieldDefinition& field = stored[f];
      const std::optional<std::size_t>& column = columns[f];
      // A field without a column, or a row shorter than the header, gives an empty cell.
      std::string cell = column && *column < row.cells.size() ? row.cells[*column] : "";
      const bool numberLeftEmpty = f == 0 && cell.empty();
      // Cells of fields without a column are written empty without parsing, and an empty first
      // cell stays empty so that reading fills in the record number.
      if (column && !numberLeftEmpty) {
        auto parsed = ParseValue(field, cell);
        if (const auto* reason = std::get_if<std::string>(&parsed)) {
          const std::string nearest = ValueText(NearestValue(RecordValue{cell}, field));
          migration.changes.push_back("row " + std::to_string(row.number) + ", column " +
                                      field.FIELDNAME + " (" + field.FIELDTYPE + "): " + *reason +
                                      "; " + nearest + " written");
          cell = nearest;
        }
      }
      migration.text += (f ? "," : "") + CsvCell(cell, oneColumn);
    }
    migration.text += "\n";
  }
  return migration;
}

RecordsCsvUpdate UpdateRecordsCsvFile(const std::filesystem::path& file, const FieldList& fields) {
  const std::string old = ReadFileBytes(file);
  RecordsCsvMigration migration;
  try {
    migration = MigrateRecordsCsv(old, fields);
    ReadRecordsCsv(migration.text, fields);  // what it made reads as initial records
  } catch (const DataError& error) {
    // A failed conversion and a failed check of its result both end here, before anything is
    // written.
    throw DataError(PathToUtf8(file) + ": " + error.what() + "; nothing was written");
  }
  RecordsCsvUpdate update;
  update.changes = std::move(migration.changes);
  std::vector<std::string> warnings;
  try {
    // Only a read error or a warning, such as an ignored column, makes a rewrite needed.
    ReadRecordsCsv(old, fields, &warnings);
    if (warnings.empty()) return update;  // it reads as it is: left alone
  } catch (const DataError&) {
  }
  Replacement replaced = ReplaceKeepingBackup(file, old, migration.text);
  if (replaced.error) throw DataError(*replaced.error);
  update.backup = std::move(replaced.backup);
  return update;
}

}  // namespace tablesmith
