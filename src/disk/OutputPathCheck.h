#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tablesmith {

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
