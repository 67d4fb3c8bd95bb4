#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "model/FieldDefinition.h"
#include "model/ProjectSettings.h"
#include "run/ExtraOutput.h"
#include "run/RunEnvironment.h"
#include "run/RunObserver.h"
#include "run/RunOptions.h"
#include "run/RunPreview.h"
#include "run/RunReport.h"

namespace tablesmith {

// The final message of a run, before any list of failures.
std::string FinalMessage(const ProjectSettings& settings);

// Writes the complete project into OUTPUTFOLDER: the folders, the images of
// the theme that THEME names (media/<THEME>) and every output file, each by
// its generator. The inputs are checked first and nothing is written when
// they cannot be represented. Every output is made in memory and classed
// against the disk and the folder's run record; then, holding the folder's
// lock and with the folder marked while it writes, only what the plan and the
// policy say is written (as one durable batch), stale files are removed, and
// the run record is written last. The `extras` (such as the data file of
// initial records) are checked with the output names before anything is
// written and classed like the other outputs.
RunReport GenerateProject(const ProjectSettings& settings, const FieldList& fields,
                          const RunEnvironment& environment, RunObserver* observer = nullptr,
                          const std::vector<ExtraOutput>& extras = {},
                          const RunOptions& options = {});

// Puts the lines of one file on disk in the generated-file format, through a
// temporary file, reporting progress per line. Returns the reason on failure.
std::optional<std::string> ExportFile(const std::vector<std::string>& lines,
                                      const std::filesystem::path& target,
                                      RunObserver* observer = nullptr);

}  // namespace tablesmith
