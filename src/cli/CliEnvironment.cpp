#include "cli/CliEnvironment.h"

#include <cstdlib>
#include <iostream>

#include "model/PathText.h"
#include "run/MediaFolder.h"
#include "run/RunEnvironment.h"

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

Clock HeaderClock(const CliEnvironment& environment) {
  return [epoch = environment.variable("SOURCE_DATE_EPOCH")] {
    return HeaderClockFor(epoch ? epoch->c_str() : nullptr);
  };
}

WorkingFolderScope::WorkingFolderScope(const std::filesystem::path& folder) {
  if (folder.empty()) return;
  std::error_code error;
  previous_ = std::filesystem::current_path(error);
  if (!error) std::filesystem::current_path(folder, error);
  if (error) {
    problem_ =
        "the working folder " + PathToUtf8(folder) + " cannot be entered: " + error.message();
    previous_.clear();
  }
}

WorkingFolderScope::~WorkingFolderScope() {
  std::error_code ignored;
  if (!previous_.empty()) std::filesystem::current_path(previous_, ignored);
}

}  // namespace tablesmith
