#pragma once

#include <filesystem>
#include <string>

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
};

// Reads the records CSV file for the table (see ReadRecordsCsv) and converts
// it to the generated program's data file. Throws DataError whose message
// begins with the CSV file's name, or names TABLENAME when that is not a
// plain file name. Nothing is written.
InitialDataFile MakeInitialDataFile(const std::filesystem::path& csvFile,
                                    const ProjectSettings& settings, const FieldList& fields);

}  // namespace tablesmith
