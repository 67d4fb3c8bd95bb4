#include "regen/TextMerge.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

// The merge engine: the xdiff files of libgit2's source, built with the
// program and called with the settings that libgit2's own file merge uses.
extern "C" {
#include "git-xdiff.h"
#include "xdiff.h"
}

namespace tablesmith {
namespace {

// What the engine gives: the merged bytes (markers ending in a bare line
// feed) and whether no region conflicted.
struct EngineResult {
  std::string bytes;
  bool clean = false;
};

// libgit2's file merge treats a text with a NUL byte in its first 8000 bytes
// as binary and gives no merged text at all; such a file is not merged, nor
// is a text beyond the engine's limit of 1 GiB.
bool LooksBinaryToTheMerge(std::string_view bytes) {
  return bytes.size() > (std::size_t{1} << 30) ||
         bytes.substr(0, 8000).find('\0') != std::string_view::npos;
}

mmfile_t File(std::string_view bytes) {
  return {const_cast<char*>(bytes.data()), static_cast<long>(bytes.size())};
}

// As git_merge_file sets xdiff up: the zealous level, no favoured side, the
// plain marker style of seven characters, the two labels.
std::optional<std::string> Merge(std::string_view base, std::string_view yours,
                                 std::string_view generated, const std::string& fileName,
                                 const std::string& ourLabel, const std::string& theirLabel,
                                 EngineResult& out) {
  xmparam_t parameters;
  std::memset(&parameters, 0, sizeof parameters);
  parameters.level = XDL_MERGE_ZEALOUS;
  parameters.marker_size = DEFAULT_CONFLICT_MARKER_SIZE;
  parameters.ancestor = fileName.c_str();
  parameters.file1 = ourLabel.c_str();
  parameters.file2 = theirLabel.c_str();
  mmfile_t ancestor = File(base), ours = File(yours), theirs = File(generated);
  mmbuffer_t merged = {nullptr, 0};
  const int conflicts = xdl_merge(&ancestor, &ours, &theirs, &parameters, &merged);
  if (conflicts < 0) return "failed to merge files";
  out.bytes.assign(merged.ptr ? merged.ptr : "", static_cast<std::size_t>(merged.size));
  out.clean = conflicts == 0;
  std::free(merged.ptr);
  return std::nullopt;
}

bool IsMarkerLine(std::string_view line) {
  for (std::string_view marker : {"<<<<<<<", "=======", ">>>>>>>", "|||||||"}) {
    if (line.substr(0, marker.size()) == marker &&
        (line.size() == marker.size() || line[marker.size()] == ' ')) {
      return true;
    }
  }
  return false;
}

// The engine ends its marker lines with a bare line feed.
std::string MarkersWithCrLf(std::string_view merged) {
  std::string out;
  out.reserve(merged.size() + 64);
  while (!merged.empty()) {
    const std::size_t end = merged.find('\n');
    std::string_view line = merged.substr(0, end);
    out += line;
    if (end == std::string_view::npos) break;
    if (IsMarkerLine(line) && (line.empty() || line.back() != '\r')) out += '\r';
    out += '\n';
    merged.remove_prefix(end + 1);
  }
  return out;
}

}  // namespace

MergeResult MergeThreeWays(std::string_view base, std::string_view yours,
                           std::string_view generated, const std::string& fileName) {
  MergeResult merge;
  if (LooksBinaryToTheMerge(base) || LooksBinaryToTheMerge(yours) ||
      LooksBinaryToTheMerge(generated)) {
    merge.error = "it holds a NUL byte or is over 1 GiB, so it is not text that can be merged";
    return merge;
  }
  EngineResult result;
  if (auto error = Merge(base, yours, generated, fileName, fileName + " (yours)",
                         fileName + " (new generation)", result)) {
    merge.error = std::move(error);
    return merge;
  }
  merge.clean = result.clean;
  const bool crLf = generated.find("\r\n") != std::string_view::npos;
  merge.bytes = merge.clean || !crLf ? std::move(result.bytes) : MarkersWithCrLf(result.bytes);
  return merge;
}

namespace {

// The position just past the first line that starts with the seven-character
// marker (then a blank or the line's end), at or after `from`; npos if none.
std::size_t PastMarkerLine(std::string_view text, std::string_view marker, std::size_t from) {
  for (std::size_t start = from; start < text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = text.substr(start, end - start);
    if (line.substr(0, marker.size()) == marker &&
        (line.size() == marker.size() || line[marker.size()] == ' ' ||
         line[marker.size()] == '\r')) {
      return end;
    }
    start = end + 1;
  }
  return std::string_view::npos;
}

}  // namespace

bool HoldsConflictMarkers(std::string_view text) {
  const std::size_t opened = PastMarkerLine(text, "<<<<<<<", 0);
  return opened != std::string_view::npos &&
         PastMarkerLine(text, ">>>>>>>", opened) != std::string_view::npos;
}

}  // namespace tablesmith
