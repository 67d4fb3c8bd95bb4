#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tablesmith {

// The whole content of a file, or nothing when there is no file of that name.
struct FileContent {
  std::optional<std::string> bytes;
  std::optional<std::string> error;  // the file is there but could not be read
};
FileContent ReadFileIfPresent(const std::filesystem::path& file);

}  // namespace tablesmith
