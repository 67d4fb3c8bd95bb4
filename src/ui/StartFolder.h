#pragma once

#include <filesystem>
#include <vector>

namespace tablesmith::ui {

// The folder in the home folder that the wizard opens when it has no project
// folder to go back to; scripts/run.sh starts the wizard there as well.
inline constexpr const char* kDefaultProjectsFolderName = "Tablesmith";

// What the wizard knows, as it starts, about where to open its project.
struct StartPlace {
  std::filesystem::path workingFolder;
  std::filesystem::path homeFolder;
  std::vector<std::filesystem::path> recentFolders;  // most recent first
  bool lastProjectAsked = false;  // --last-project-folder (the desktop entry's start)
};

// The project folder the wizard opens as it starts. Started in a folder
// other than the home folder, it works there, as a command typed in a
// terminal does. Asked for the last project, or started in the home folder
// itself (where a desktop menu starts programs), it opens the most recent
// project folder that still exists, or else <home>/Tablesmith, which the
// caller makes when it is missing. The home folder itself is never chosen:
// the field store and the settings file would land among the user's own
// files.
std::filesystem::path ChooseStartFolder(const StartPlace& place);

}  // namespace tablesmith::ui
