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
#include "run/RunReport.h"

namespace tablesmith {

// The final message of a run, before any list of failures.
std::string FinalMessage(const ProjectSettings& settings);

// Writes the complete project into OUTPUTFOLDER in one go: PrepareRun, then
// ApplyRun under the policy of `options`. The check's findings do not stop
// it; a front end that heeds them prepares and applies itself.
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
