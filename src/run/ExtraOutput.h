#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tablesmith {

// A file that a run writes besides the generated ones, such as the data file
// with the user's initial records: its place inside OUTPUTFOLDER, its bytes,
// and the setting its name comes from (for messages).
struct ExtraOutput {
  std::filesystem::path relativePath;
  std::string bytes;
  std::string namedBy;
};

// Checks before anything is written that each extra file stays inside
// OUTPUTFOLDER and does not take the place of the theme folder media/<theme>
// or its images. Returns one sentence per problem.
std::vector<std::string> CheckExtraOutputs(const std::vector<ExtraOutput>& extras,
                                           const std::string& theme);

}  // namespace tablesmith
