#include "run/ThemeMedia.h"

#include <algorithm>
#include <array>
#include <fstream>

#include "model/PathText.h"
#include "run/OutputPlan.h"

namespace tablesmith {
namespace {

std::uint32_t BigEndian(const unsigned char* bytes) {
  return std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 |
         std::uint32_t(bytes[2]) << 8 | std::uint32_t(bytes[3]);
}

bool HoldsEveryImage(const std::filesystem::path& folder) {
  std::error_code error;
  return std::all_of(kThemeImages.begin(), kThemeImages.end(), [&](std::string_view image) {
    return std::filesystem::is_regular_file(folder / image, error);
  });
}

}  // namespace

std::vector<std::string> ListThemes(const std::filesystem::path& mediaFolder) {
  std::vector<std::string> themes;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(mediaFolder, error)) {
    if (entry.is_directory(error) && HoldsEveryImage(entry.path())) {
      themes.push_back(PathToUtf8(entry.path().filename()));
    }
  }
  std::sort(themes.begin(), themes.end());
  return themes;
}

std::optional<ImageSize> ReadPngSize(const std::filesystem::path& file) {
  // The eight-byte signature, then the IHDR chunk: length, "IHDR", width, height.
  static constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P',  'N',  'G',
                                                              '\r', '\n', 0x1a, '\n'};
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
    return size && size->height > 0 ? double(size->width) / size->height : 1.0;
  };
  return {shape("insert.png"), shape("change.png"), shape("delete.png"),
          shape("close.png"),  shape("ok.png"),     shape("cancel.png")};
}

ThemeShapes LoadThemes(const std::filesystem::path& mediaFolder) {
  ThemeShapes themes;
  for (const std::string& theme : ListThemes(mediaFolder)) {
    themes.emplace(theme, ReadButtonShapes(ThemeFolder(mediaFolder, theme)));
  }
  return themes;
}

std::filesystem::path ThemeFolder(const std::filesystem::path& mediaFolder,
                                  const std::string& theme) {
  return mediaFolder / PathFromUtf8(theme);
}

std::optional<std::string> ThemeFolderProblem(const std::string& theme,
                                              const std::filesystem::path& mediaFolder) {
  const bool plainName = !theme.empty() && theme != "." && theme != ".." &&
                         theme.find_first_of("/\\:") == std::string::npos;
  std::error_code error;
  if (plainName && std::filesystem::is_directory(ThemeFolder(mediaFolder, theme), error)) {
    return std::nullopt;
  }
  std::string themes;
  for (const std::string& name : ListThemes(mediaFolder)) {
    themes += (themes.empty() ? "" : ", ") + name;
  }
  return "THEME \"" + theme + "\" names no theme in " + PathToUtf8(mediaFolder) +
         "; the generated program loads its images from media/<THEME>. Choose one of: " +
         (themes.empty() ? std::string("(none found)") : themes) + ".";
}

}  // namespace tablesmith
