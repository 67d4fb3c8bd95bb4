#pragma once

#include <filesystem>
#include <vector>

namespace tablesmith::ui {

// The name of the folder that the wizard opens when it has no project folder
// to go back to: in the home folder, or in the Documents folder on Windows;
// scripts/run.sh starts the wizard in ~/Tablesmith as well.
inline constexpr const char* kDefaultProjectsFolderName = "Tablesmith";

// What the wizard knows, as it starts, about where to open its project.
struct StartPlace {
  std::filesystem::path workingFolder;
  std::filesystem::path homeFolder;
  std::filesystem::path programFolder;  // where the running program lives
  // <home>/Tablesmith; on Windows <Documents>\Tablesmith, where Windows
  // programs keep the user's own files.
  std::filesystem::path defaultFolder;
  std::vector<std::filesystem::path> recentFolders;  // most recent first
  bool lastProjectAsked = false;  // --last-project-folder (the desktop entry's start)
};

// The project folder the wizard opens as it starts. Started in a folder
// other than the home folder and the program's own folder, it works there, as
// a command typed in a terminal does. Asked for the last project, or started
// in the home folder (where a desktop menu starts programs) or in the
// program's folder (where Windows starts a program opened from its folder),
// it opens the most recent project folder that still exists, or else the
// default folder, which the caller makes when it is missing. The home folder
// itself is never chosen: the field store and the settings file would land
// among the user's own files; nor is the program's folder as a starting
// place: an installed program's folder goes away with the program.
std::filesystem::path ChooseStartFolder(const StartPlace& place);

}  // namespace tablesmith::ui
