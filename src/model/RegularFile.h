#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace tablesmith {

// Size limits of the files the programs read whole. A file beyond its limit is
// refused with a clear error instead of filling memory.
inline constexpr std::uint64_t kSettingsFileLimit = std::uint64_t{1} << 20;   // 1 MiB
inline constexpr std::uint64_t kRecordsFileLimit = std::uint64_t{256} << 20;  // CSV, data file
inline constexpr std::uint64_t kOutputFileLimit = std::uint64_t{1} << 30;     // 1 GiB
inline constexpr std::uint64_t kRunRecordLimit = std::uint64_t{4} << 30;      // 4 GiB

// The bytes of a regular file, read whole. `missing` is set (and nothing
// else) when there is no file of that name; `error` says why a file that is
// there was not read: a folder, a FIFO, a device or a socket (opened without
// waiting, so a FIFO never blocks), a link when links are not followed, or a
// file beyond `limit` bytes.
struct RegularFileRead {
  bool missing = false;
  std::optional<std::string> bytes;
  std::optional<std::string> error;
};
RegularFileRead ReadRegularFile(const std::filesystem::path& file, std::uint64_t limit,
                                bool followLink = true);

// "1 MiB", "256 MiB", "1 GiB": a limit for messages.
std::string LimitText(std::uint64_t limit);

}  // namespace tablesmith
