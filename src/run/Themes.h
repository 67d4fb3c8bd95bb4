#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tablesmith {

// The themes the program ships: the folders of the media folder that hold all
// twenty theme images, by name, sorted. THEME names one of them.
std::vector<std::string> ShippedThemes(const std::filesystem::path& mediaFolder);

// The folder of a theme's images inside the media folder.
std::filesystem::path ThemeFolder(const std::filesystem::path& mediaFolder,
                                  const std::string& theme);

// Why THEME cannot be copied into a project, if it cannot: it must be the
// plain name of a theme folder beside the program, since the generated code
// loads its images from media/<THEME>.
std::optional<std::string> CheckTheme(const std::string& theme,
                                      const std::filesystem::path& mediaFolder);

}  // namespace tablesmith
