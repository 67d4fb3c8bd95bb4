#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "data/Records.h"
#include "model/FieldDefinition.h"
#include "model/ProjectSettings.h"

namespace tablesmith {

// The whole bytes of a file. Throws DataError naming the file and the
// system's reason when it cannot be read.
std::string ReadFileBytes(const std::filesystem::path& file);

// The data file with the user's initial records, ready for a run to write:
// `relativePath` is media/TABLENAME inside OUTPUTFOLDER, where the generated
// program's file commands find it at its first start.
struct InitialDataFile {
  std::filesystem::path relativePath;
  std::string bytes;
  // Columns that name no field (see ReadRecordsCsv), each beginning with the
  // CSV file's name.
  std::vector<std::string> warnings;
};

// The records of a records CSV file for the table (see ReadRecordsCsv), with
// its warnings; the messages of both begin with the file's name.
struct InitialRecords {
  RecordTable table;
  std::vector<std::string> warnings;
};
InitialRecords ReadInitialRecords(const std::filesystem::path& csvFile, const FieldList& fields);

// Reads the records CSV file for the table (see ReadRecordsCsv) and converts
// it to the generated program's data file. Throws DataError whose message
// begins with the CSV file's name, or names TABLENAME when that is not a
// plain file name. Nothing is written.
InitialDataFile MakeInitialDataFile(const std::filesystem::path& csvFile,
                                    const ProjectSettings& settings, const FieldList& fields);

// What the project check says of the initial records: why a run would refuse
// them, or the warnings about them. Both front ends show exactly these.
struct InitialRecordsCheck {
  std::optional<std::string> error;
  std::vector<std::string> warnings;
};
InitialRecordsCheck CheckInitialRecords(const std::filesystem::path& csvFile,
                                        const ProjectSettings& settings, const FieldList& fields);

// The heading both front ends give a finding about the initial records.
inline constexpr const char* kInitialRecordsHeading = "Initial records: ";

}  // namespace tablesmith
