#include "ui/StartFolder.h"

#include <algorithm>
#include <system_error>

namespace tablesmith::ui {
namespace {

bool IsFolder(const std::filesystem::path& path, const std::filesystem::path& folder) {
  std::error_code error;
  return !folder.empty() && std::filesystem::equivalent(path, folder, error);
}

// A recent folder that can be opened again: absolute (the list lives in a
// file the user may edit), still a folder, and not the home folder, which
// earlier versions put on the list when they were started there.
bool CanReturnTo(const std::filesystem::path& folder, const StartPlace& place) {
  std::error_code error;
  return folder.is_absolute() && std::filesystem::is_directory(folder, error) &&
         !IsFolder(folder, place.homeFolder);
}

}  // namespace

std::filesystem::path ChooseStartFolder(const StartPlace& place) {
  if (!place.lastProjectAsked && !IsFolder(place.workingFolder, place.homeFolder) &&
      !IsFolder(place.workingFolder, place.programFolder)) {
    return place.workingFolder;
  }
  const auto recent = std::find_if(
      place.recentFolders.begin(), place.recentFolders.end(),
      [&place](const std::filesystem::path& folder) { return CanReturnTo(folder, place); });
  if (recent != place.recentFolders.end()) return *recent;
  return place.defaultFolder;
}

}  // namespace tablesmith::ui
