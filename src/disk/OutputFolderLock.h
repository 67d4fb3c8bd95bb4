#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "disk/FileLock.h"

namespace tablesmith {

// The name of the lock file that a run holds in its output folder.
inline constexpr const char* kOutputLockFile = ".tablesmith.lock";

// How long a run waits for another run into the same folder to finish.
inline constexpr std::chrono::milliseconds kOutputLockWait{3000};

// Keeps two runs from writing into one output folder at the same time: the
// holder has a FileLock on a lock file in the folder.
class OutputFolderLock {
 public:
  // Takes the lock, waiting up to `wait` while another process holds it.
  // Returns a sentence naming the folder when it could not be taken.
  std::optional<std::string> Acquire(const std::filesystem::path& folder,
                                     std::chrono::milliseconds wait = kOutputLockWait);
  void Release() { lock_.Release(); }
  bool held() const { return lock_.held(); }

 private:
  FileLock lock_;
};

}  // namespace tablesmith
