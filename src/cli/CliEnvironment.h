#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

#include "generator/LineWriter.h"
#include "model/ProjectSettings.h"
#include "run/RunEnvironment.h"

namespace tablesmith {

// What tablesmith-cli takes from the process that runs it. The program hands
// over its own (ProcessCliEnvironment); a test hands over folders, streams and
// variables of its own and runs the command line inside the test process.
struct CliEnvironment {
  std::filesystem::path mediaFolder;  // one folder of twenty images per theme
  // The folder that relative names (the store, --settings, --output, ...) and
  // the settings file tablesmith.INI are found in; empty: the current folder.
  std::filesystem::path workingFolder;
  std::istream& in;  // answers to the questions of --on-conflict ask
  std::ostream& out;
  std::ostream& err;
  // The value of an environment variable (HOME, SOURCE_DATE_EPOCH), or
  // nothing when it is not set.
  std::function<std::optional<std::string>(const char* name)> variable;
};

// The running program's: the media folder beside it, the current folder,
// standard input, output and error, and its own environment variables.
CliEnvironment ProcessCliEnvironment();

// The settings before any file or --set: the defaults, with the output folder
// in the environment's home folder.
ProjectSettings DefaultSettings(const CliEnvironment& environment);

// A name the user typed, found in the environment's working folder: a
// relative name is taken from there (unchanged when the working folder is
// the current one, so that messages quote it as typed); an absolute name or
// an empty text stays as it is. The process's current folder never changes.
std::string InWorkingFolder(const CliEnvironment& environment, const std::string& name);

// The working folder's own themes folder, or an empty path when it has none.
// A folder named in the settings, as a shell would read it when typed: a
// leading "~" is HOME; a relative name lies in the working folder.
std::string TypedFolderIn(const CliEnvironment& environment, const std::string& name);
std::filesystem::path OwnThemesOf(const CliEnvironment& environment);

// Where a run of the command line takes its media, its own themes and its
// clock: SOURCE_DATE_EPOCH of the environment, when set, pins every header.
RunEnvironment RunEnvironmentOf(const CliEnvironment& environment);

}  // namespace tablesmith
