#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "model/ProjectSettings.h"
#include "model/SettingsFile.h"

namespace tablesmith {

// Writes the settings and the project folder's entries as FormatSettingsFile lines, through a
// temporary file that is renamed over the target, so that a failed save keeps the old file. Returns
// the reason on failure.
std::optional<std::string> WriteSettingsFile(const std::filesystem::path& file,
                                             const ProjectSettings& settings,
                                             const ProjectFileEntries& entries = {});

}  // namespace tablesmith
