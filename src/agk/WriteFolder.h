#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "model/RegularFile.h"

namespace tablesmith::agk {

// The most one file of the program (in the write folder or the media folder)
// may hold, read or written whole.
inline constexpr std::uint64_t kProgramFileLimit = kRecordsFileLimit;

// A file name as the program gives it, in the form the player looks it up
// ('/' between folders), or why it is refused: a name must stay inside its
// folder, so a `..` part, an absolute path, a drive or device (any `:`) and
// control characters are refused.
struct ProgramFileName {
  std::string relative;
  std::optional<std::string> problem;
};
ProgramFileName CheckFileName(const std::string& name);

// Reads a file of `folder` by its checked name, never through a link or a
// special file and at most `limit` bytes.
RegularFileRead ReadInsideFolder(const std::filesystem::path& folder, const std::string& relative,
                                 std::uint64_t limit);

// AGK's write folder on disk, through the safe-file layer: nothing is read or
// written through a link or a special file (a FIFO, a device), reads stop at
// kProgramFileLimit, and a file is written whole under a temporary name of
// its own (unique per write, created without following links) and then
// renamed over its place, so that no half-written file is left and plays
// sharing a folder never share a temporary file.
class WriteFolder {
 public:
  WriteFolder() = default;  // none: nothing is there, nothing can be written
  explicit WriteFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}

  bool IsSet() const { return !folder_.empty(); }

  // A file by its checked name (ProgramFileName::relative).
  RegularFileRead Read(const std::string& relative) const;
  // Writes a whole file by its checked name; the reason when it could not.
  std::optional<std::string> Write(const std::string& relative, std::string_view bytes) const;

 private:
  std::filesystem::path folder_;
};

}  // namespace tablesmith::agk
