#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "model/RegularFile.h"

namespace tablesmith {

// The whole content of a file, or nothing when there is no file of that name.
struct FileContent {
  std::optional<std::string> bytes;
  std::optional<std::string> error;  // the file is there but could not be read
};
// A link, a folder or a special file is not read but reported; so is a file
// beyond `limit` bytes.
FileContent ReadFileIfPresent(const std::filesystem::path& file,
                              std::uint64_t limit = kOutputFileLimit);

}  // namespace tablesmith
