#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "model/FieldChanges.h"
#include "model/ProjectSettings.h"

namespace tablesmith {

// The data file that a project's program reads at its first start, when the
// fields changed since the run that wrote the output folder: its records were
// written for the recorded fields, and the new program would read them as
// garbage.
struct DataFieldChange {
  std::string relativePath;    // "media/<TABLENAME>"
  std::filesystem::path file;  // OUTPUTFOLDER/media/<TABLENAME>
  FieldList recordedFields;    // the fields of the last run into the folder
  std::vector<FieldChange> changes;
};

// Nothing when the output folder has no readable run record, no data file,
// or the fields holding values are the same as recorded.
std::optional<DataFieldChange> FindDataFieldChange(const ProjectSettings& settings,
                                                   const FieldList& fields);

// The fields of the last run into OUTPUTFOLDER, or nothing when it has no
// readable run record.
std::optional<FieldList> RecordedFields(const std::string& outputFolder);

// Several lines: the data file, then each change on a line of its own
// beginning with two blanks.
std::string DescribeDataFieldChange(const DataFieldChange& change);

// Why copies made on devices need converting too; one sentence.
inline constexpr const char* kDeviceCopiesNote =
    "Copies of the data file that the program saved in AGK's write folder on the devices it ran "
    "on were written for the old fields too and need `records migrate`: convert them with "
    "--from-output while the output folder still records the old fields, or later with "
    "--from-fields and a file listing the old fields.";

}  // namespace tablesmith
