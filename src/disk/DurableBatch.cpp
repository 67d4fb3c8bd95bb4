#include "disk/DurableBatch.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#ifdef __linux__
#include <fcntl.h>
#include <unistd.h>
#endif

namespace tablesmith {
namespace {

// Flushes every file of the file system that holds `folder` in one call.
std::optional<std::string> SyncFileSystem(const std::filesystem::path& folder) {
#ifdef __linux__
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return "cannot open the folder " + folder.string() + ": " + std::strerror(errno);
  std::optional<std::string> error;
  if (::syncfs(fd) != 0) {
    error = "cannot flush the files to disk: " + std::string(std::strerror(errno));
  }
  ::close(fd);
  return error;
#else
  (void)folder;  // each file was flushed as it was closed
  return std::nullopt;
#endif
}

}  // namespace

bool HasFileSystemSync() {
#ifdef __linux__
  return true;
#else
  return false;
#endif
}

DurableBatch::DurableBatch(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::optional<std::string> DurableBatch::Add(std::unique_ptr<AtomicFile> file) {
  if (auto error = file->Close(!HasFileSystemSync())) return error;
  files_.push_back(std::move(file));
  return std::nullopt;
}

std::vector<std::optional<std::string>> DurableBatch::Commit() {
  std::vector<std::optional<std::string>> outcomes(files_.size());
  if (files_.empty()) return outcomes;
  if (auto error = SyncFileSystem(folder_)) {
    // Nothing unflushed may replace a file: every target keeps its old bytes.
    std::fill(outcomes.begin(), outcomes.end(), error);
    return outcomes;
  }
  std::vector<std::filesystem::path> folders;
  for (std::size_t i = 0; i < files_.size(); ++i) {
    outcomes[i] = files_[i]->Publish();
    const std::filesystem::path folder = files_[i]->target().parent_path();
    if (std::find(folders.begin(), folders.end(), folder) == folders.end()) {
      folders.push_back(folder);
    }
  }
  // The renames are durable once their folders are synced. A journalling
  // file system commits every pending rename with the first folder sync, so
  // the others cost little; a second file-system flush would also wait for
  // whatever other programs have written meanwhile.
  for (const auto& folder : folders) {
    auto error = SyncFolder(folder);
    if (!error) continue;
    for (std::size_t i = 0; i < files_.size(); ++i) {
      if (!outcomes[i]) outcomes[i] = error;
    }
  }
  files_.clear();
  return outcomes;
}

}  // namespace tablesmith
