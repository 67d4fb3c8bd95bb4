#pragma once

#include <filesystem>
#include <ostream>
#include <string>

#include "check/Finding.h"
#include "model/FieldDefinition.h"
#include "model/ProjectSettings.h"
#include "run/RunEnvironment.h"
#include "run/RunFindings.h"

namespace tablesmith {

// The check of `check` and `generate`: the same findings as the wizard's
// problems list, against the themes of the run environment and the fields
// recorded in OUTPUTFOLDER.
RunFindings CheckFromCli(const ProjectSettings& settings, const FieldList& fields,
                         const RunEnvironment& environment);

// The compile errors of the program in an output folder, as the files are
// on disk (the user's edits included): one error finding each, naming the
// file, line and column and quoting the line.
Findings CheckOutputFiles(const std::filesystem::path& folder);

// One finding per line, "error: " or "warning: " first.
std::string FormatFindingsText(const Findings& findings);

// What `check` prints as text: FormatFindingsText, or "No problems." when
// there are none.
std::string FormatCheckText(const Findings& findings);

// An array of objects with the keys severity, setting (or null), field (an
// ID, or null) and message.
std::string FormatFindingsJson(const Findings& findings);

}  // namespace tablesmith
