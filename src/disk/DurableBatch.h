#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "disk/AtomicFile.h"

namespace tablesmith {

// True where one call flushes a whole file system (Linux's syncfs), so that a
// batch needs one flush instead of one per file.
bool HasFileSystemSync();

// Many files put on disk together, durably and with one flush: every file is
// first written to its temporary name; Commit flushes them all at once (the
// whole file system where the platform can, otherwise file by file as each is
// closed), then renames each over its target and syncs the folders. After a
// crash or power loss each target holds either its complete old or its
// complete new bytes.
class DurableBatch {
 public:
  // `folder` is any folder on the file system the files go to.
  explicit DurableBatch(std::filesystem::path folder);

  // Takes a file that was opened and written; closes it. Returns the reason
  // when the file could not be finished (it then takes no further part).
  std::optional<std::string> Add(std::unique_ptr<AtomicFile> file);

  // Flushes, renames and syncs. Returns one entry per added file, in the
  // order added: nothing when the file reached its target, else the reason.
  std::vector<std::optional<std::string>> Commit();

 private:
  std::filesystem::path folder_;
  std::vector<std::unique_ptr<AtomicFile>> files_;
};

}  // namespace tablesmith
