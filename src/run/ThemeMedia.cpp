/*
 * Finds themes, which are folders holding every image in kThemeImages, under the shipped media
 * folder and an optional folder of the user's own themes. It reads PNG sizes from the file
 * headers, turns them into width-to-height ratios for the six buttons, and checks a THEME name and
 * the user's own theme images. A complete own theme takes the place of a shipped theme with the
 * same name. ListThemes feeds LoadThemes and the list of choices in ThemeFolderProblem.
 */
#include "run/ThemeMedia.h"

#include <algorithm>
#include <array>
#include <fstream>

#include "model/PathText.h"
#include "run/OutputPlan.h"

namespace tablesmith {
namespace {

// Reads four bytes, most significant first. For example, 00 00 01 F4 gives 500.
std::uint32_t BigEndian(const unsigned char* bytes) {
  return std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 |
         std::uint32_t(bytes[2]) << 8 | std::uint32_t(bytes[3]);
}

bool HoldsEveryImage(const std::filesystem::path& folder) {
  std::error_code error;
  // The error code is shared and not inspected: an image whose status cannot be read counts as
  // missing.
  return std::all_of(kThemeImages.begin(), kThemeImages.end(), [&](std::string_view image) {
    return std::filesystem::is_regular_file(folder / image, error);
  });
}

}  // namespace

std::vector<std::string> ListThemes(const std::filesystem::path& mediaFolder,
                                    const std::filesystem::path& ownThemes) {
  std::vector<std::string> themes;
  // An empty root is skipped. A root that cannot be opened gives an error and an end iterator, so
  // it adds nothing.
  for (const std::filesystem::path& root : {mediaFolder, ownThemes}) {
    if (root.empty()) continue;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(root, error)) {
      if (entry.is_directory(error) && HoldsEveryImage(entry.path())) {
        themes.push_back(PathToUtf8(entry.path().filename()));
      }
    }
  }
  // Sorting and then std::unique lists a theme found under both roots only once.
  std::sort(themes.begin(), themes.end());
  themes.erase(std::unique(themes.begin(), themes.end()), themes.end());
  return themes;
}

std::optional<ImageSize> ReadPngSize(const std::filesystem::path& file) {
  // The eight-byte signature, then the IHDR chunk: length, "IHDR", width, height.
  static constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P',  'N',  'G',
                                                              '\r', '\n', 0x1a, '\n'};
  // The 24 bytes hold the signature (0–7), the chunk length (8–11), the chunk type (12–15), the
  // width (16–19) and the height (20–23). A file shorter than this fails the read and gives
  // nullopt.
  std::array<unsigned char, 24> header{};
  std::ifstream in(file, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) return std::nullopt;
  if (!std::equal(kSignature.begin(), kSignature.end(), header.begin())) return std::nullopt;
  if (std::string_view(reinterpret_cast<const char*>(&header[12]), 4) != "IHDR") {
    return std::nullopt;
  }
  return ImageSize{BigEndian(&header[16]), BigEndian(&header[20])};
}

ButtonShapes ReadButtonShapes(const std::filesystem::path& themeFolder) {
  auto shape = [&](const char* image) {
    const auto size = ReadPngSize(themeFolder / image);
    // The ratio is width over height; for example, a 120 x 40 image gives 3.0. An unreadable image
    // or a height of zero gives 1.0.
    return size && size->height > 0 ? double(size->width) / size->height : 1.0;
  };
  return {shape("insert.png"), shape("change.png"), shape("delete.png"),
          shape("close.png"),  shape("ok.png"),     shape("cancel.png")};
}

ThemeShapes LoadThemes(const std::filesystem::path& mediaFolder,
                       const std::filesystem::path& ownThemes) {
  ThemeShapes themes;
  for (const std::string& theme : ListThemes(mediaFolder, ownThemes)) {
    // The folder comes from ThemeFolder, so a complete own theme is measured instead of the
    // shipped one.
    themes.emplace(theme, ReadButtonShapes(ThemeFolder(mediaFolder, theme, ownThemes)));
  }
  return themes;
}

std::filesystem::path ThemeFolder(const std::filesystem::path& mediaFolder,
                                  const std::string& theme,
                                  const std::filesystem::path& ownThemes) {
  // An own folder is used only when it holds every image. Otherwise the path falls back to the
  // media folder, whether or not that folder exists.
  if (!ownThemes.empty()) {
    const std::filesystem::path own = ownThemes / PathFromUtf8(theme);
    if (HoldsEveryImage(own)) return own;
  }
  return mediaFolder / PathFromUtf8(theme);
}

std::optional<std::string> ThemeFolderProblem(const std::string& theme,
                                              const std::filesystem::path& mediaFolder,
                                              const std::filesystem::path& ownThemes) {
  // Rejecting empty names, ".", "..", slashes, backslashes and colons keeps the theme one folder
  // level below the roots.
  const bool plainName = !theme.empty() && theme != "." && theme != ".." &&
                         theme.find_first_of("/\\:") == std::string::npos;
  std::error_code error;
  // Only the folder's existence is checked here, not whether it holds every image.
  if (plainName &&
      std::filesystem::is_directory(ThemeFolder(mediaFolder, theme, ownThemes), error)) {
    return std::nullopt;
  }
  std::string themes;
  for (const std::string& name : ListThemes(mediaFolder, ownThemes)) {
    themes += (themes.empty() ? "" : ", ") + name;
  }
  return "THEME \"" + theme + "\" names no theme in " + PathToUtf8(mediaFolder) +
         (ownThemes.empty() ? "" : " or " + PathToUtf8(ownThemes)) +
         "; the generated program loads its images from media/<THEME>. Choose one of: " +
         (themes.empty() ? std::string("(none found)") : themes) + ".";
}

std::vector<std::string> OwnThemeProblems(const std::filesystem::path& ownThemes,
                                          const std::filesystem::path& mediaFolder) {
  std::vector<std::string> problems;
  std::error_code error;
  // The expected sizes come from the shipped default theme.
  const std::filesystem::path reference = mediaFolder / std::string(kDefaultTheme);
  std::vector<std::filesystem::path> themes;
  // Every subfolder is checked, including incomplete ones that ListThemes would skip, so each
  // missing image is reported. Sorting the paths fixes the order of the messages.
  for (const auto& entry : std::filesystem::directory_iterator(ownThemes, error)) {
    if (entry.is_directory(error)) themes.push_back(entry.path());
  }
  std::sort(themes.begin(), themes.end());
  for (const std::filesystem::path& theme : themes) {
    for (std::string_view name : kThemeImages) {
      const std::filesystem::path image = theme / std::string(name);
      const std::string shown = PathToUtf8(image);
      if (!std::filesystem::is_regular_file(image, error)) {
        problems.push_back("The theme image " + shown + " is missing.");
        continue;
      }
      const auto size = ReadPngSize(image);
      if (!size) {
        problems.push_back("The theme image " + shown + " is not a PNG image.");
        continue;
      }
      const auto expected = ReadPngSize(reference / std::string(name));
      // When the reference image cannot be read, the size is not compared.
      if (expected && (size->width != expected->width || size->height != expected->height)) {
        problems.push_back("The theme image " + shown + " is " + std::to_string(size->width) +
                           " x " + std::to_string(size->height) + " pixels; it must be " +
                           std::to_string(expected->width) + " x " +
                           std::to_string(expected->height) + ", as in the shipped themes.");
      }
    }
  }
  return problems;
}

}  // namespace tablesmith
