#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tablesmith {

// Renames `source` over `target`, replacing it: nothing ever sees a mix of
// the two files or a half-written one. On POSIX systems this is rename(). On
// Windows it is MoveFileExW (replace existing, write through); when another
// program holds the old file open, Windows refuses that, so the old file is
// first renamed aside (allowed when the program shares deletion, as many
// readers do) and removed once the new one is in place. A reader that shares
// no deletion blocks the replace: it is retried for a moment, then reported.
// Returns the reason on failure; the old file is then left as it was.
std::optional<std::string> RenameOver(const std::filesystem::path& source,
                                      const std::filesystem::path& target);

}  // namespace tablesmith
