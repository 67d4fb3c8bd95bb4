/*
 * Reads a file without following links; a missing file yields empty content, not an error.
 */
#include "disk/FileBytes.h"

namespace tablesmith {

FileContent ReadFileIfPresent(const std::filesystem::path& file, std::uint64_t limit) {
  RegularFileRead read = ReadRegularFile(file, limit, /*followLink=*/false);
  if (read.missing) return {};
  return {std::move(read.bytes), std::move(read.error)};
}

}  // namespace tablesmith
