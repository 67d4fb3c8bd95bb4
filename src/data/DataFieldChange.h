#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "model/FieldChanges.h"
#include "model/ProjectSettings.h"

namespace tablesmith {

// The data file that a project's program reads at its first start
// (OUTPUTFOLDER/media/<TABLENAME>), when it was written for other fields than
// the program about to be generated: the new program would read its records
// as garbage.
struct DataFieldChange {
  std::string relativePath;    // "media/<TABLENAME>"
  std::filesystem::path file;  // OUTPUTFOLDER/media/<TABLENAME>
  std::string oldBytes;        // the file as it was read
  FieldList recordedFields;    // the fields it was written with
  std::string writtenWith;     // which recorded list those are: "field list 2 (...)"
  int writtenWithList = 0;     // its number
  std::vector<FieldChange> changes;
  // Why no recorded field list tells how to read the file (none reads it
  // whole, or two disagree); recordedFields and changes are then empty.
  std::optional<std::string> unreadable;
  // The file reads whole both with the run's fields and as the recorded list
  // of this number: only the user can tell which it holds.
  int ambiguousWithList = 0;
};

// Nothing when the output folder records no field list, has no data file, or
// its data file already has the layout of `fields`. The file is read with the
// recorded list numbered `fromList` when one is given; else with the list a
// run or migration noted it was written with, while it holds the noted bytes;
// else with the newest of the run's fields and the recorded lists that reads
// it whole.
std::optional<DataFieldChange> FindDataFieldChange(const ProjectSettings& settings,
                                                   const FieldList& fields, int fromList = 0);

// The fields of the last run into OUTPUTFOLDER, or nothing when it has no
// readable run record.
std::optional<FieldList> RecordedFields(const std::string& outputFolder);

// Several lines: the data file, then each change on a line of its own
// beginning with two blanks (or why the file cannot be read).
std::string DescribeDataFieldChange(const DataFieldChange& change);

// Why copies made on devices need converting too; one sentence.
inline constexpr const char* kDeviceCopiesNote =
    "Copies of the data file that the program saved in AGK's write folder on the devices it ran "
    "on were written for earlier fields too: convert each with `records migrate FILE "
    "--from-output DIR`, which finds the fields it was written with in the output folder's "
    "field history.";

}  // namespace tablesmith
