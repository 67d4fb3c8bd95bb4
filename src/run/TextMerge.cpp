/*
 * Merges three versions of a text with libgit2's file merge when the build has the library;
 * otherwise it reports that it cannot. Each call holds a library reference, wraps the base, yours
 * and generated bytes as inputs that share the file name, and labels the two sides. When conflicts
 * remain and the generated text uses CRLF, carriage returns are added to the conflict marker
 * lines.
 */
#include "run/TextMerge.h"

#ifdef TABLESMITH_HAVE_LIBGIT2
#include <git2.h>
#endif

namespace tablesmith {

#ifdef TABLESMITH_HAVE_LIBGIT2
namespace {

// libgit2 keeps global state (allocators, thread-local errors) that must be
// set up before its first use and is counted, so each merge holds a reference.
class LibraryUse {
 public:
  // Every init is paired with a shutdown in the destructor. The library counts these calls, so
  // merges that overlap each keep it set up.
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
  // The input gets 0100644, git's mode for a regular, non-executable file.
  input.mode = 0100644;
  return input;
}

bool IsMarkerLine(std::string_view line) {
  // A marker is exactly seven characters, either alone or followed by a space. For example,
  // "<<<<<<< a.txt (yours)" matches and "=======x" does not. "|||||||" opens a base section.
  for (std::string_view marker : {"<<<<<<<", "=======", ">>>>>>>", "|||||||"}) {
    if (line.substr(0, marker.size()) == marker &&
        (line.size() == marker.size() || line[marker.size()] == ' ')) {
      return true;
    }
  }
  return false;
}

// The library ends its marker lines with a bare line feed.
std::string MarkersWithCrLf(std::string_view merged) {
  std::string out;
  out.reserve(merged.size() + 64);
  while (!merged.empty()) {
    const std::size_t end = merged.find('\n');
    std::string_view line = merged.substr(0, end);
    out += line;
    if (end == std::string_view::npos) break;
    // For example, "=======\n" becomes "=======\r\n", while a marker line already ending in '\r'
    // is left alone. Ordinary lines keep the ending they had. A final line with no '\n' is copied
    // by the break above, with no ending added.
    if (IsMarkerLine(line) && (line.empty() || line.back() != '\r')) out += '\r';
    out += '\n';
    merged.remove_prefix(end + 1);
  }
  return out;
}

}  // namespace

MergeResult MergeThreeWays(std::string_view base, std::string_view yours,
                           std::string_view generated, const std::string& fileName) {
  LibraryUse library;
  const git_merge_file_input ancestor = Input(base, fileName);
  const git_merge_file_input ours = Input(yours, fileName);
  const git_merge_file_input theirs = Input(generated, fileName);
  git_merge_file_options options;
  git_merge_file_options_init(&options, GIT_MERGE_FILE_OPTIONS_VERSION);
  const std::string ourLabel = fileName + " (yours)";
  const std::string theirLabel = fileName + " (new generation)";
  options.our_label = ourLabel.c_str();
  options.their_label = theirLabel.c_str();
  options.favor = GIT_MERGE_FILE_FAVOR_NORMAL;

  git_merge_file_result result = {};
  MergeResult merge;
  // On failure, the message comes from libgit2's last error, or a fixed sentence when there is
  // none. The bytes and clean flag keep MergeResult's defaults.
  if (git_merge_file(&result, &ancestor, &ours, &theirs, &options) != 0) {
    const git_error* error = git_error_last();
    merge.error = error && error->message ? error->message : "the merge failed";
    return merge;
  }
  // result.ptr can be null for an empty merge, so the view falls back to an empty string.
  const std::string_view merged(result.ptr ? result.ptr : "", result.len);
  merge.clean = result.automergeable != 0;
  // A single "\r\n" anywhere in the generated text makes it count as CRLF.
  const bool crLf = generated.find("\r\n") != std::string_view::npos;
  merge.bytes = merge.clean || !crLf ? std::string(merged) : MarkersWithCrLf(merged);
  // The merged view points into library memory, so the result is freed only after its bytes have
  // been copied into merge.bytes.
  git_merge_file_result_free(&result);
  return merge;
}

bool ThreeWayMergeAvailable() { return true; }

#else

MergeResult MergeThreeWays(std::string_view, std::string_view, std::string_view,
                           const std::string&) {
  MergeResult merge;
  merge.error = "this build of Tablesmith cannot merge three ways";
  return merge;
}

bool ThreeWayMergeAvailable() { return false; }

#endif

}  // namespace tablesmith
