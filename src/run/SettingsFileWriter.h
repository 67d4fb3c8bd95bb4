#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "model/ProjectSettings.h"
#include "model/SettingsFile.h"
#include "model/SettingsFileEdit.h"

namespace tablesmith {

// Every save of a settings file holds a FileLock on this file beside it
// (".tablesmith.INI.lock" for "tablesmith.INI"), so that saves from the
// wizard and the command line never overlap.
std::filesystem::path SettingsLockFile(const std::filesystem::path& file);

// Writes the settings and the project folder's entries as FormatSettingsFile lines, under the
// file's lock, through a temporary file that is renamed over the target, so that a failed save
// keeps the old file. Returns the reason on failure.
std::optional<std::string> WriteSettingsFile(const std::filesystem::path& file,
                                             const ProjectSettings& settings,
                                             const ProjectFileEntries& entries = {});

// Makes the changes in a settings file (see EditSettingsText), creating the
// file when there is none: read, changed and written under the file's lock,
// so that concurrent changes never undo one another, and through a temporary
// file renamed over it, so that the file holds either its old or its new text. Returns the reason,
// naming the file, on failure.
std::optional<std::string> UpdateSettingsFile(const std::filesystem::path& file,
                                              const std::vector<SettingsChange>& changes);

// The settings file's bytes as they are on disk (nothing when there is no
// file), to tell later whether another program changed it; `unreadable` is
// set when a file is there but cannot be read.
std::optional<std::string> SettingsFileBytes(const std::filesystem::path& file,
                                             bool* unreadable = nullptr);

}  // namespace tablesmith
