/*
 * Builds the running process's CliEnvironment and derives from any CliEnvironment what a run
 * needs: default settings, names resolved against the working folder, the own-themes folder and
 * the RunEnvironment. Each read of HOME or SOURCE_DATE_EPOCH goes through the environment's
 * variable function, so a test's environment replaces the process's own. RunEnvironmentOf builds
 * on OwnThemesOf, which builds on InWorkingFolder.
 */
#include "cli/CliEnvironment.h"

#include <cstdlib>
#include <iostream>

#include "model/PathText.h"
#include "run/MediaFolder.h"
#include "run/RunEnvironment.h"
#include "run/ThemeMedia.h"

namespace tablesmith {

CliEnvironment ProcessCliEnvironment() {
  return {FindMediaFolder(CurrentExecutable()),
          {},
          std::cin,
          std::cout,
          std::cerr,
          [](const char* name) -> std::optional<std::string> {
            const char* value = std::getenv(name);
            return value ? std::optional<std::string>(value) : std::nullopt;
          }};
}

ProjectSettings DefaultSettings(const CliEnvironment& environment) {
  ProjectSettings settings;
  const auto home = environment.variable("HOME");
  settings.OUTPUTFOLDER = DefaultOutputFolderFor(home ? home->c_str() : nullptr);
  return settings;
}

std::string InWorkingFolder(const CliEnvironment& environment, const std::string& name) {
  if (name.empty() || environment.workingFolder.empty()) return name;
  const std::filesystem::path path = PathFromUtf8(name);
  // A name with only a root name, such as "C:x" on Windows, is not absolute but is still left as
  // typed rather than joined onto the working folder.
  if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) return name;
  return PathToUtf8(environment.workingFolder / path);
}

std::string TypedFolderIn(const CliEnvironment& environment, const std::string& name) {
  const auto home = environment.variable("HOME");
  return TypedFolderName(name, environment.workingFolder, home ? home->c_str() : nullptr);
}

std::filesystem::path OwnThemesOf(const CliEnvironment& environment) {
  const std::filesystem::path folder =
      PathFromUtf8(InWorkingFolder(environment, kOwnThemesFolderName));
  // The error_code overloads never throw; a missing or unreadable folder makes is_directory false
  // and so gives an empty path.
  std::error_code error;
  return std::filesystem::is_directory(folder, error) ? std::filesystem::absolute(folder, error)
                                                      : std::filesystem::path{};
}

RunEnvironment RunEnvironmentOf(const CliEnvironment& environment) {
  RunEnvironment run{environment.mediaFolder};
  run.ownThemes = OwnThemesOf(environment);
  const auto epoch = environment.variable("SOURCE_DATE_EPOCH");
  PinClockToSourceDateEpoch(run, epoch ? epoch->c_str() : nullptr);
  return run;
}

}  // namespace tablesmith
