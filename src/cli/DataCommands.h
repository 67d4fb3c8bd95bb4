#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "data/DataMigration.h"
#include "model/FieldDefinition.h"
#include "model/ProjectSettings.h"
#include "run/ExtraOutput.h"

namespace tablesmith {

// The command line's data commands. Input that cannot be taken throws
// DataError (exit 2; nothing stored or written); a failing store throws
// FieldStoreError (exit 1).

// `fields import FILE [--format csv|json] [--replace]`: adds the file's
// definitions to the store in one transaction. `format` empty: by extension.
// Returns the IDs the definitions got.
std::vector<std::int32_t> ImportDefinitions(const std::string& storeFile, const std::string& file,
                                            const std::string& format, bool replace,
                                            std::ostream& out);

// `generate --records FILE`: the data file with the initial records.
// Its warnings (columns that name no field) go to `warnings`.
ExtraOutput InitialRecordsOutput(const std::string& csvFile, const ProjectSettings& settings,
                                 const FieldList& fields, std::vector<std::string>& warnings);

// The fields a data file was written with, from the field history of an
// output folder (`--from-output DIR`): the list numbered `listNumber`
// (`--from-list N`), or with 0 the newest list that reads the whole file.
// Prints to `note` which list was taken. Throws DataError naming the file
// when no list reads it, two disagree, or the folder records no list.
FieldList FieldsFromHistory(const std::string& dataFile, const std::string& outputFolder,
                            int listNumber, std::ostream& note);

// `records history --from-output DIR`: each recorded field list, oldest
// first: its number, date and fields with their types.
void PrintFieldHistory(const std::string& outputFolder, std::ostream& out);

// `records export DATAFILE`: prints the data file's records as CSV, read with
// the fields of the store named `storeFile`.
void ExportRecords(const std::string& dataFile, const std::string& storeFile,
                   const FieldList& fields, std::ostream& out);

// `records migrate DATAFILE`: converts the data file, written for
// `oldFields`, to `newFields`, keeping the old file beside it (DATAFILE.bak or
// the next free name), and prints what changed and every loss. A value that
// does not convert, or a file that does not match the old fields, throws
// DataError (nothing written). Returns the reason when the file could not be
// written.
std::optional<std::string> MigrateDataFile(const std::string& dataFile, const FieldList& oldFields,
                                           const FieldList& newFields,
                                           const MigrationOptions& options, std::ostream& out);

}  // namespace tablesmith
