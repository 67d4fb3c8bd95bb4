#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

#include "generator/LineWriter.h"
#include "model/ProjectSettings.h"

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

// The clock of the generated files' headers: SOURCE_DATE_EPOCH of the
// environment when set, else the local time.
Clock HeaderClock(const CliEnvironment& environment);

// Makes the environment's working folder the current folder while it lives,
// so that relative names mean, and messages quote, what the user typed; puts
// the earlier folder back when it goes. One command line runs at a time.
class WorkingFolderScope {
 public:
  explicit WorkingFolderScope(const std::filesystem::path& folder);
  ~WorkingFolderScope();
  WorkingFolderScope(const WorkingFolderScope&) = delete;
  WorkingFolderScope& operator=(const WorkingFolderScope&) = delete;

  // Why the folder could not be entered, if it could not.
  const std::optional<std::string>& problem() const { return problem_; }

 private:
  std::filesystem::path previous_;
  std::optional<std::string> problem_;
};

}  // namespace tablesmith
