/*
 * Checks the extra output files before a run and finds the one that is the data file. Each
 * relative path is rejected when it is empty, rooted, has no file name, or has an empty, "." or
 * ".." part. It is also rejected when its first two parts are media and the theme, ignoring case.
 * DataFileExtra matches the generic form of each path against the data file's relative path.
 */
#include "run/ExtraOutput.h"

#include "data/DataFile.h"
#include "model/PathText.h"
#include "model/Utf8.h"

namespace tablesmith {
namespace {

// The generic form with '/' between the parts, as messages show it.
std::string Shown(const std::filesystem::path& path) { return GenericPathToUtf8(path); }

}  // namespace

std::vector<std::string> CheckExtraOutputs(const std::vector<ExtraOutput>& extras,
                                           const std::string& theme) {
  std::vector<std::string> problems;
  for (const ExtraOutput& extra : extras) {
    const std::string name = Shown(extra.relativePath);
    bool leaves = extra.relativePath.empty() || extra.relativePath.has_root_path() ||
                  !extra.relativePath.has_filename();
    std::vector<std::string> parts;
    for (const auto& part : extra.relativePath) {
      const std::string text = PathToUtf8(part);
      // Any such part counts, even one that would stay inside, so "media/../x" is rejected.
      if (text == ".." || text == "." || text.empty()) leaves = true;
      parts.push_back(text);
    }
    if (leaves) {
      problems.push_back(extra.namedBy + " would place " + name +
                         " outside the output folder; use a plain file name");
      // A path outside the folder gets only that one problem.
      continue;
    }
    // The theme folder media/<theme> and its images belong to the run.
    const bool inMedia = parts.size() >= 2 && SameIgnoringCase(parts[0], "media");
    // Ignores case, so "Media/Blue/x.png" with theme "blue" is flagged, as is "media/blue" itself.
    const bool themeFolder = inMedia && SameIgnoringCase(parts[1], theme);
    if (themeFolder) {
      problems.push_back(extra.namedBy + " would place " + name + " where the theme folder media/" +
                         theme + " and its images are; choose another name");
    }
  }
  return problems;
}

const ExtraOutput* DataFileExtra(const ProjectSettings& settings,
                                 const std::vector<ExtraOutput>& extras) {
  const std::string path = DataFileRelativePath(settings);
  for (const ExtraOutput& extra : extras) {
    // The first match wins; the pointer points into `extras` and stays valid only while that
    // vector is unchanged.
    if (SameIgnoringCase(extra.relativePath.generic_string(), path)) return &extra;
  }
  return nullptr;
}

}  // namespace tablesmith
