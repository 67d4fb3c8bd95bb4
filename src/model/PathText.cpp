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

}  // namespace tablesmith
