#include "regen/TextMerge.h"

#include <cstdlib>
#include <cstring>

// The merge engine: the system's libgit2 where there is one, otherwise (the
// Windows cross-build) the xdiff files of the same libgit2 source, called
// with the settings that git_merge_file uses, so both give the same bytes.
#if defined(TABLESMITH_HAVE_LIBGIT2)
#include <git2.h>
#elif defined(TABLESMITH_HAVE_XDIFF)
extern "C" {
#include "git-xdiff.h"
#include "xdiff.h"
}
#else
#error "The three-way merge needs libgit2 or its xdiff sources"
#endif

namespace tablesmith {
namespace {

// What the engine gives: the merged bytes (markers ending in a bare line
// feed) and whether no region conflicted.
struct EngineResult {
  std::string bytes;
  bool clean = false;
};

// libgit2 treats a text with a NUL byte in its first 8000 bytes as binary and
// gives no merged text at all; such a file is not merged.
// Nor is a text beyond the engine's limit of 1 GiB.
bool LooksBinaryToTheMerge(std::string_view bytes) {
  return bytes.size() > (std::size_t{1} << 30) ||
         bytes.substr(0, 8000).find('\0') != std::string_view::npos;
}

#if defined(TABLESMITH_HAVE_LIBGIT2)

// libgit2 keeps global state (allocators, thread-local errors) that must be
// set up before its first use and is counted, so each merge holds a reference.
class LibraryUse {
 public:
  LibraryUse() { git_libgit2_init(); }
  ~LibraryUse() { git_libgit2_shutdown(); }
  LibraryUse(const LibraryUse&) = delete;
  LibraryUse& operator=(const LibraryUse&) = delete;
};

git_merge_file_input Input(std::string_view bytes, const std::string& path) {
  git_merge_file_input input;
  git_merge_file_input_init(&input, GIT_MERGE_FILE_INPUT_VERSION);
  input.ptr = bytes.data();
  input.size = bytes.size();
  input.path = path.c_str();
  input.mode = 0100644;
  return input;
}

std::optional<std::string> Merge(std::string_view base, std::string_view yours,
                                 std::string_view generated, const std::string& fileName,
                                 const std::string& ourLabel, const std::string& theirLabel,
                                 EngineResult& out) {
  LibraryUse library;
  const git_merge_file_input ancestor = Input(base, fileName);
  const git_merge_file_input ours = Input(yours, fileName);
  const git_merge_file_input theirs = Input(generated, fileName);
  git_merge_file_options options;
  git_merge_file_options_init(&options, GIT_MERGE_FILE_OPTIONS_VERSION);
  options.our_label = ourLabel.c_str();
  options.their_label = theirLabel.c_str();
  options.favor = GIT_MERGE_FILE_FAVOR_NORMAL;

  git_merge_file_result result = {};
  if (git_merge_file(&result, &ancestor, &ours, &theirs, &options) != 0) {
    const git_error* error = git_error_last();
    return error && error->message ? error->message : "the merge failed";
  }
  out.bytes.assign(result.ptr ? result.ptr : "", result.len);
  out.clean = result.automergeable != 0;
  git_merge_file_result_free(&result);
  return std::nullopt;
}

#else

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

#endif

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

}  // namespace tablesmith
