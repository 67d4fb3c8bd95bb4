/*
 * Turns a records CSV file into the bytes of the generated program's data file. ReadFileBytes
 * loads the file within the records size limit. ReadInitialRecords parses it against the field
 * list and puts the file's name before every warning and error. MakeInitialDataFile checks
 * TABLENAME first, then places the result at media/TABLENAME. CheckInitialRecords runs the same
 * path and catches its DataError, so the check and a run give the same messages.
 */
#include "data/InitialRecords.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "data/DataError.h"
#include "data/DataFile.h"
#include "data/RecordsCsv.h"
#include "model/InputText.h"
#include "model/PathText.h"
#include "model/RegularFile.h"

namespace tablesmith {

std::string ReadFileBytes(const std::filesystem::path& file) {
  RegularFileRead read = ReadRegularFile(file, kRecordsFileLimit);
  // A file that does not exist is reported from the `missing` flag, worded like the other read
  // failures.
  if (read.missing)
    throw DataError(PathToUtf8(file) + ": cannot be read: No such file or directory");
  if (!read.bytes) throw DataError(PathToUtf8(file) + ": cannot be read: " + *read.error);
  return std::move(*read.bytes);
}

InitialDataFile MakeInitialDataFile(const std::filesystem::path& csvFile,
                                    const ProjectSettings& settings, const FieldList& fields) {
  const std::string& name = settings.TABLENAME;
  // TABLENAME is checked before the CSV is read, so a bad name is reported even when the file has
  // faults too.
  if (!IsPlainTableName(name)) {
    throw DataError("TABLENAME " + QuotedExcerpt(name) +
                    " is not a plain file name, so the initial records have no place in the "
                    "media folder; use a name such as file.db");
  }
  InitialRecords records = ReadInitialRecords(csvFile, fields);
  return {std::filesystem::path("media") / PathFromUtf8(name), WriteDataFile(records.table),
          std::move(records.warnings)};
}

InitialRecords ReadInitialRecords(const std::filesystem::path& csvFile, const FieldList& fields) {
  const std::string text = ReadFileBytes(csvFile);
  // The try covers only the parsing, because ReadFileBytes's errors already begin with the file's
  // name and would otherwise name it twice.
  try {
    InitialRecords records;
    records.table = ReadRecordsCsv(text, fields, &records.warnings);
    for (std::string& warning : records.warnings) warning = PathToUtf8(csvFile) + ": " + warning;
    return records;
  } catch (const DataError& error) {
    throw DataError(PathToUtf8(csvFile) + ": " + error.what());
  }
}

InitialRecordsCheck CheckInitialRecords(const std::filesystem::path& csvFile,
                                        const ProjectSettings& settings, const FieldList& fields) {
  try {
    // The data file's bytes are built and dropped; only the warnings are kept.
    return {std::nullopt, MakeInitialDataFile(csvFile, settings, fields).warnings};
  } catch (const DataError& error) {
    return {error.what(), {}};
  }
}

}  // namespace tablesmith
