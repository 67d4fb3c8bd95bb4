#pragma once

#include <filesystem>
#include <ostream>
#include <string>

#include "check/Finding.h"
#include "model/FieldDefinition.h"
#include "model/ProjectSettings.h"

namespace tablesmith {

// The findings of the check for the command line: CheckProject against the
// themes of `mediaFolder` and the project's own (`ownThemes`, may be empty),
// with the problems of the project's theme images, and a warning per field
// change since the run recorded in OUTPUTFOLDER. With `withOutputNames`, also
// the output-name problems that make a run refuse to start.
Findings CheckFromCli(const ProjectSettings& settings, const FieldList& fields,
                      const std::filesystem::path& mediaFolder,
                      const std::filesystem::path& ownThemes, bool withOutputNames);

// The working folder's own themes folder, or an empty path when it has none.
std::filesystem::path OwnThemesOfWorkingFolder();

// The compile errors of the program in an output folder, as the files are
// on disk (the user's edits included): one error finding each, naming the
// file, line and column and quoting the line.
Findings CheckOutputFiles(const std::filesystem::path& folder);

// One finding per line, "error: " or "warning: " first.
std::string FormatFindingsText(const Findings& findings);

// An array of objects with the keys severity, setting (or null), field (an
// ID, or null) and message.
std::string FormatFindingsJson(const Findings& findings);

}  // namespace tablesmith
