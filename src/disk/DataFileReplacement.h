#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tablesmith {

// The name the old bytes of `file` are kept under: FILE.bak, else the first
// free one of FILE.bak2, FILE.bak3, ...
std::filesystem::path FreeBackupPath(const std::filesystem::path& file);

struct Replacement {
  std::filesystem::path backup;      // where the old bytes are kept
  std::optional<std::string> error;  // why the file was not replaced
};

// The lock file a replacement of `file` holds: ".NAME.lock" beside it.
std::filesystem::path DataFileLock(const std::filesystem::path& file);

// Puts `newBytes` in the place of `file`, whose content must still be
// `oldBytes` (read earlier): the old bytes are first written to
// FreeBackupPath(file), then the new bytes are renamed over the file, each
// through AtomicFile. It holds a FileLock on DataFileLock(file) meanwhile and
// first removes the temporary files that a replacement of the same file
// killed while writing left behind. On an error the file keeps its old
// bytes; the message names the file and the reason.
Replacement ReplaceKeepingBackup(const std::filesystem::path& file, std::string_view oldBytes,
                                 std::string_view newBytes);

}  // namespace tablesmith
