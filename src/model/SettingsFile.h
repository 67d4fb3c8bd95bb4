#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/ProjectSettings.h"

namespace tablesmith {

// The settings file of a project folder, beside its field store. The wizard
// keeps its settings there; the command line reads it when no --settings
// file is given.
inline constexpr const char* kSettingsFileName = "tablesmith.INI";

// What a settings file may hold besides the settings: entries of the project
// folder that no generated file reads.
struct ProjectFileEntries {
  // The wizard's "Initial records" CSV file, relative to the settings file's
  // folder with '/' between folders (or absolute when it lies on another
  // drive); empty for none.
  std::string initialRecords;

  bool operator==(const ProjectFileEntries&) const = default;
};

// The name of the initial records' line: INITIALRECORDS=records/start.csv.
inline constexpr std::string_view kInitialRecordsKey = "INITIALRECORDS";

// Reads a file of NAME=VALUE lines (the form that FormatSettings writes and
// run/SettingsFileWriter saves) into
// the settings. Blank lines, comment lines (";" or "#") and [section] lines
// are skipped; the name may be surrounded by blanks, the value is taken
// exactly as written after "=". A line that cannot be taken is reported and
// skipped, so its setting keeps the value it had; the other lines are still
// read. Returns one message per such line, naming the file and the line
// number, or one message when the file cannot be read at all. The project
// folder's entries go to `entries` when given and are skipped otherwise.
std::vector<std::string> ReadSettingsFile(const std::filesystem::path& file,
                                          ProjectSettings& settings,
                                          ProjectFileEntries* entries = nullptr);

// "unknown setting ..." for a name that no setting has, with the nearest
// setting name when the name looks like a slip of it.
std::string UnknownSettingMessage(std::string_view name);

// Checks and stores one value by the setting's name.
std::optional<std::string> AssignByName(ProjectSettings& settings, std::string_view name,
                                        std::string_view value);

// The settings as NAME=VALUE lines, one per setting, in their defining order.
std::string FormatSettings(const ProjectSettings& settings);

// A whole settings file: FormatSettings, then a line per project folder entry
// that is set, so that a file without such entries is FormatSettings alone.
std::string FormatSettingsFile(const ProjectSettings& settings, const ProjectFileEntries& entries);

}  // namespace tablesmith
