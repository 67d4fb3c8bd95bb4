#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "generator/ScreenLayout.h"

namespace tablesmith {

// The folder, inside a project folder, that holds the project's own themes:
// <project folder>/themes/<NAME>/ with the twenty images each.
inline constexpr const char* kOwnThemesFolderName = "themes";

// The themes in a theme media folder: the names of its sub-folders that hold
// all twenty theme images, sorted. With `ownThemes` (a project's themes
// folder), its themes are listed too; a name found in both is listed once.
std::vector<std::string> ListThemes(const std::filesystem::path& mediaFolder,
                                    const std::filesystem::path& ownThemes = {});

struct ImageSize {
  std::uint32_t width = 0, height = 0;
};

// The size that a PNG file's header gives, or nothing when the file cannot be
// read or is not a PNG.
std::optional<ImageSize> ReadPngSize(const std::filesystem::path& file);

// The proportions of the six button images of a theme folder; a button whose
// image cannot be read counts as square.
ButtonShapes ReadButtonShapes(const std::filesystem::path& themeFolder);

// Every theme of the media folder (and of `ownThemes`) with its button shapes.
ThemeShapes LoadThemes(const std::filesystem::path& mediaFolder,
                       const std::filesystem::path& ownThemes = {});

// The folder of a theme's images: the project's own theme of that name when
// `ownThemes` holds a complete one (a project may restyle a shipped theme),
// else the one inside the media folder.
std::filesystem::path ThemeFolder(const std::filesystem::path& mediaFolder,
                                  const std::string& theme,
                                  const std::filesystem::path& ownThemes = {});

// Why a run cannot copy the theme that THEME names, if it cannot: THEME must
// be the plain name of a theme folder of the media folder (or of `ownThemes`),
// since the run copies it to media/<THEME> and the generated code loads its
// images from there.
std::optional<std::string> ThemeFolderProblem(const std::string& theme,
                                              const std::filesystem::path& mediaFolder,
                                              const std::filesystem::path& ownThemes = {});

// What is wrong with the themes of a project's themes folder, one sentence
// per image, naming its file: an image that is missing, is no PNG, or has
// another size than the same image of the shipped default theme in
// `mediaFolder` (the generated program places its sprites for those sizes).
std::vector<std::string> OwnThemeProblems(const std::filesystem::path& ownThemes,
                                          const std::filesystem::path& mediaFolder);

}  // namespace tablesmith
