/*
 * Walks a '/'-separated path inside an output folder one part at a time and reports the first part
 * that is a link or, at the end, a FIFO, device or socket. OutputPathProblem turns that finding
 * into a sentence, and OutputPathProblems gathers the sentences for many paths without repeats. On
 * POSIX systems each part is examined with fstatat from a descriptor on the folder above it, then
 * opened with O_NOFOLLOW, so the check stays in the folders it examined. On Windows it calls
 * symlink_status on the joined path.
 */
#include "disk/OutputPathCheck.h"

#include <algorithm>
#include <cerrno>
#include <set>
#include <string_view>
#include <system_error>

#include "model/PathText.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tablesmith {
namespace {

std::string LinkSentence(const std::filesystem::path& folder, const std::string& prefix) {
  return PathToUtf8(folder / PathFromUtf8(prefix)) +
         " is a link; a run never reads, writes or removes through a link, so nothing was "
         "written: remove the link or choose another output folder";
}

std::string SpecialSentence(const std::filesystem::path& folder, const std::string& prefix,
                            std::string_view kind) {
  return PathToUtf8(folder / PathFromUtf8(prefix)) + " is " + std::string(kind) +
         ", not a regular file; nothing was written: remove it or choose another output folder";
}

// Splits on '/' and drops empty pieces: "a//b/" gives a and b, and an empty path gives none, which
// leaves FirstUnsafePart nothing to check.
std::vector<std::string> Parts(const std::string& relative) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= relative.size()) {
    const std::size_t end = std::min(relative.find('/', start), relative.size());
    if (end > start) parts.push_back(relative.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

#ifndef _WIN32

// Closes a descriptor when it goes out of scope.
class Descriptor {
 public:
  // Owns one descriptor; Reset closes the old one before taking the next, so the walk holds at
  // most one folder open.
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  void Reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }
  int Get() const { return fd_; }

 private:
  int fd_;
};

// Empty for regular files and folders, which the caller treats as not special.
std::string_view SpecialKind(mode_t mode) {
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return {};
}

#endif

}  // namespace

std::optional<UnsafePathPart> FirstUnsafePart(const std::filesystem::path& folder,
                                              const std::string& relative) {
  constexpr std::string_view kLink = "a link";
  const auto unsafe = [](const std::string& prefix, std::string_view kind) {
    return UnsafePathPart{prefix, std::string(kind)};
  };
  const std::vector<std::string> parts = Parts(relative);
  std::string prefix;
#ifdef _WIN32
  std::filesystem::path at = folder;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    prefix += (i ? "/" : "") + parts[i];
    at /= PathFromUtf8(parts[i]);
    std::error_code error;
    const auto status = std::filesystem::symlink_status(at, error);
    // An error or a missing part ends the walk as safe, as a missing part does on POSIX.
    if (error || status.type() == std::filesystem::file_type::not_found) return std::nullopt;
    if (status.type() == std::filesystem::file_type::symlink) return unsafe(prefix, kLink);
    if (status.type() != std::filesystem::file_type::directory) {
      // Only the last part is checked for being special; a non-folder earlier in the path is left
      // for the write to report.
      if (i + 1 == parts.size() && status.type() != std::filesystem::file_type::regular) {
        return unsafe(prefix, "a special file");
      }
      return std::nullopt;
    }
  }
  return std::nullopt;
#else
  Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.Get() < 0) return std::nullopt;  // made by the run, or reported when it writes
  for (std::size_t i = 0; i < parts.size(); ++i) {
    prefix += (i ? "/" : "") + parts[i];
    struct stat status {};
    if (::fstatat(dir.Get(), parts[i].c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
      return std::nullopt;  // not there yet: the run makes it
    }
    if (S_ISLNK(status.st_mode)) return unsafe(prefix, kLink);
    // The last part may be a regular file or even a folder; only FIFOs, devices and sockets are
    // refused.
    if (i + 1 == parts.size()) {
      const std::string_view kind = SpecialKind(status.st_mode);
      if (!kind.empty()) return unsafe(prefix, kind);
      return std::nullopt;
    }
    if (!S_ISDIR(status.st_mode)) return std::nullopt;  // a file in the way is reported on write
    // The next folder is opened from the descriptor just examined, without following links, so the
    // next fstatat looks inside that same folder even if its name changes in between.
    dir.Reset(
        ::openat(dir.Get(), parts[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (dir.Get() < 0) {
      if (errno == ELOOP) return unsafe(prefix, kLink);  // replaced since the look
      return std::nullopt;
    }
  }
  return std::nullopt;
#endif
}

std::optional<std::string> OutputPathProblem(const std::filesystem::path& folder,
                                             const std::string& relative) {
  const std::optional<UnsafePathPart> part = FirstUnsafePart(folder, relative);
  if (!part) return std::nullopt;
  // The wording is chosen by the kind text, which for a link is kLink in FirstUnsafePart.
  if (part->kind == "a link") return LinkSentence(folder, part->prefix);
  return SpecialSentence(folder, part->prefix, part->kind);
}

std::vector<std::string> OutputPathProblems(const std::filesystem::path& folder,
                                            const std::vector<std::string>& relatives) {
  std::vector<std::string> problems;
  std::set<std::string> reported;
  for (const std::string& relative : relatives) {
    if (auto problem = OutputPathProblem(folder, relative)) {
      // Several paths under one linked folder give the same sentence; the set keeps only the
      // first, in the order of the paths.
      if (reported.insert(*problem).second) problems.push_back(std::move(*problem));
    }
  }
  return problems;
}

}  // namespace tablesmith
