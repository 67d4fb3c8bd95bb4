#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "generator/ScreenLayout.h"

namespace tablesmith {

// The themes in a theme media folder: the names of its sub-folders that hold
// all twenty theme images, sorted.
std::vector<std::string> ListThemes(const std::filesystem::path& mediaFolder);

struct ImageSize {
  std::uint32_t width = 0, height = 0;
};

// The size that a PNG file's header gives, or nothing when the file cannot be
// read or is not a PNG.
std::optional<ImageSize> ReadPngSize(const std::filesystem::path& file);

// The proportions of the six button images of a theme folder; a button whose
// image cannot be read counts as square.
ButtonShapes ReadButtonShapes(const std::filesystem::path& themeFolder);

// Every theme of the media folder with its button shapes.
ThemeShapes LoadThemes(const std::filesystem::path& mediaFolder);

// The folder of a theme's images inside the media folder.
std::filesystem::path ThemeFolder(const std::filesystem::path& mediaFolder,
                                  const std::string& theme);

// Why a run cannot copy the theme that THEME names, if it cannot: THEME must
// be the plain name of a theme folder of the media folder, since the run
// copies media/<THEME> and the generated code loads its images from there.
std::optional<std::string> ThemeFolderProblem(const std::string& theme,
                                              const std::filesystem::path& mediaFolder);

}  // namespace tablesmith
