#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "model/ProjectSettings.h"

namespace tablesmith {

// A file that a run writes besides the generated ones, such as the data file
// with the user's initial records: its place inside OUTPUTFOLDER, its bytes,
// and the setting its name comes from (for messages).
struct ExtraOutput {
  std::filesystem::path relativePath;
  std::string bytes;
  std::string namedBy;
};

// The output folder's data file (media/<TABLENAME>) when the fields changed:
// converted along with the program, under the run's lock, or kept as it is.
struct DataFileDecision {
  std::string relativePath;  // media/<TABLENAME>
  std::string oldBytes;      // the file as it was read when the user decided
  // The converted file, put in place with the old bytes kept as .bak; none:
  // the file stays as it is.
  std::optional<std::string> newBytes;
  // The file holds the run's fields (converted, or as the user said of a
  // file that reads both ways): the field history notes it, so that later
  // runs read it with them.
  bool holdsRunFields = false;
};

// The extra that is the folder's data file (the initial records), or null.
const ExtraOutput* DataFileExtra(const ProjectSettings& settings,
                                 const std::vector<ExtraOutput>& extras);

// Checks before anything is written that each extra file stays inside
// OUTPUTFOLDER and does not take the place of the theme folder media/<theme>
// or its images. Returns one sentence per problem.
std::vector<std::string> CheckExtraOutputs(const std::vector<ExtraOutput>& extras,
                                           const std::string& theme);

}  // namespace tablesmith
