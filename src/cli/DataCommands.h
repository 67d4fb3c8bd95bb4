#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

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
ExtraOutput InitialRecordsOutput(const std::string& csvFile, const ProjectSettings& settings,
                                 const FieldList& fields);

// `records export DATAFILE`: prints the data file's records as CSV, read with
// the fields of the store named `storeFile`.
void ExportRecords(const std::string& dataFile, const std::string& storeFile,
                   const FieldList& fields, std::ostream& out);

}  // namespace tablesmith
