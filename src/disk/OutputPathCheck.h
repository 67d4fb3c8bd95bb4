#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tablesmith {

// The first part of `relative` ('/' between folders) inside `folder` that no
// read or write may go through: a link (any part), or a FIFO, a device or a
// socket (the last part). `prefix` is the path up to that part, `kind` says
// what it is ("a link", "a FIFO", ...). Each part is looked at from the folder
// above it, opened without following links, so a link cannot move the check
// elsewhere. Nothing when the path is safe, including when some part of it
// does not exist yet.
struct UnsafePathPart {
  std::string prefix;
  std::string kind;
};
std::optional<UnsafePathPart> FirstUnsafePart(const std::filesystem::path& folder,
                                              const std::string& relative);

// Why a run must not use `relative` ('/' between folders) inside `folder`:
// one of its parts is a link (the run would read, write or remove outside the
// folder through it), or the file itself is a FIFO, a device or a socket.
// Each part is looked at from the folder above it, opened without following
// links, so a link cannot move the check elsewhere. Nothing when the path is
// safe, including when some part of it does not exist yet.
std::optional<std::string> OutputPathProblem(const std::filesystem::path& folder,
                                             const std::string& relative);

// The problems of several paths, each problem once.
std::vector<std::string> OutputPathProblems(const std::filesystem::path& folder,
                                            const std::vector<std::string>& relatives);

}  // namespace tablesmith
