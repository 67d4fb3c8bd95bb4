#pragma once

#include <filesystem>

namespace tablesmith {

// The media folder (one folder per theme) beside the program: next to the
// executable in the build tree, or under share/tablesmith when installed.
std::filesystem::path FindMediaFolder(const std::filesystem::path& executable);

// The path of the running executable (empty when it cannot be told).
std::filesystem::path CurrentExecutable();

}  // namespace tablesmith
