/*
 * Finds the themes beside the program and checks a THEME setting against them. ShippedThemes keeps
 * the media folder's sub-folders that hold every file in kThemeImages, sorted by name. CheckTheme
 * accepts a plain name whose folder exists under the media folder; otherwise it builds a message
 * that lists ShippedThemes' result.
 */
#include "run/Themes.h"

#include <algorithm>
#include <system_error>

#include "run/OutputPlan.h"

namespace tablesmith {

std::vector<std::string> ShippedThemes(const std::filesystem::path& mediaFolder) {
  std::vector<std::string> themes;
  std::error_code error;
  // With an error code, the iterator ends at once when the folder cannot be opened, so a missing
  // media folder yields an empty list instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(mediaFolder, error)) {
    if (!entry.is_directory(error)) continue;
    const bool complete = std::all_of(kThemeImages.begin(), kThemeImages.end(), [&](auto image) {
      return std::filesystem::is_regular_file(entry.path() / image, error);
    });
    if (complete) themes.push_back(entry.path().filename().string());
  }
  std::sort(themes.begin(), themes.end());
  return themes;
}

std::filesystem::path ThemeFolder(const std::filesystem::path& mediaFolder,
                                  const std::string& theme) {
  return mediaFolder / theme;
}

std::optional<std::string> CheckTheme(const std::string& theme,
                                      const std::filesystem::path& mediaFolder) {
  // A name such as "a/b", "..\x" or "C:" is refused, so the joined path stays one level inside the
  // media folder.
  const bool plainName = !theme.empty() && theme != "." && theme != ".." &&
                         theme.find_first_of("/\\:") == std::string::npos;
  std::error_code error;
  if (plainName && std::filesystem::is_directory(ThemeFolder(mediaFolder, theme), error)) {
    return std::nullopt;
  }
  std::string shipped;
  for (const std::string& name : ShippedThemes(mediaFolder)) {
    shipped += (shipped.empty() ? "" : ", ") + name;
  }
  return "THEME \"" + theme + "\" names no theme in " + mediaFolder.string() +
         "; the generated program loads its images from media/<THEME>. Choose one of: " +
         (shipped.empty() ? std::string("(none found)") : shipped) + ".";
}

}  // namespace tablesmith
