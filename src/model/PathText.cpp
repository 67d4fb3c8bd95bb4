/*
 * Converts between UTF-8 strings and filesystem paths through std::u8string, which holds UTF-8 on
 * every system, and expands a folder name as a person types it.
 */
#include "model/PathText.h"

namespace tablesmith {

std::filesystem::path PathFromUtf8(std::string_view text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string PathToUtf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

std::string GenericPathToUtf8(const std::filesystem::path& path) {
  const std::u8string text = path.generic_u8string();
  return std::string(text.begin(), text.end());
}

#ifdef _WIN32
std::string Utf8FromWide(std::wstring_view text) {
  return PathToUtf8(std::filesystem::path(std::wstring(text)));
}
#endif

std::string TypedFolderName(std::string_view text, const std::filesystem::path& base,
                            const char* home) {
  if (text.empty()) return std::string(text);
  std::string name(text);
  const bool homeFirst = name[0] == '~' && (name.size() == 1 || name[1] == '/' || name[1] == '\\');
  if (homeFirst && home && *home) name = std::string(home) + name.substr(1);
  const std::filesystem::path path = PathFromUtf8(name);
  // A name with a root or a drive is kept as it stands. Otherwise "data" with base /home/a becomes
  // /home/a/data, and "~/x" with home /home/a has already become /home/a/x before this test.
  if (base.empty() || path.is_absolute() || path.has_root_name() || path.has_root_directory()) {
    return name;
  }
  return PathToUtf8(base / path);
}

}  // namespace tablesmith
