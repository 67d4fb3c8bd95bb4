#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace tablesmith {

// The name of the lock file that a run holds in its output folder.
inline constexpr const char* kOutputLockFile = ".tablesmith.lock";

// How long a run waits for another run into the same folder to finish.
inline constexpr std::chrono::milliseconds kOutputLockWait{3000};

// Keeps two runs from writing into one output folder at the same time: the
// holder has an advisory lock on a lock file in the folder (flock on POSIX
// systems, LockFileEx on Windows). The file is removed when the lock is let
// go; a waiter that locked a file removed meanwhile tries again.
class OutputFolderLock {
 public:
  OutputFolderLock() = default;
  ~OutputFolderLock();  // lets go of the lock
  OutputFolderLock(const OutputFolderLock&) = delete;
  OutputFolderLock& operator=(const OutputFolderLock&) = delete;

  // Takes the lock, waiting up to `wait` while another process holds it.
  // Returns a sentence naming the folder when it could not be taken.
  std::optional<std::string> Acquire(const std::filesystem::path& folder,
                                     std::chrono::milliseconds wait = kOutputLockWait);
  void Release();
  bool held() const { return held_; }

 private:
  std::filesystem::path file_;
  bool held_ = false;
#ifdef _WIN32
  void* handle_ = nullptr;
#else
  int fd_ = -1;
#endif
};

}  // namespace tablesmith
