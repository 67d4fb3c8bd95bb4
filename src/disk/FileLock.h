#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace tablesmith {

// Why a FileLock was not taken.
struct LockRefusal {
  bool busy = false;   // another process held it for the whole wait
  std::string reason;  // otherwise: the operating system's reason
};

// An advisory lock on a lock file, held by one process at a time (flock on
// POSIX systems, LockFileEx on Windows). The lock file is created when
// missing and removed when the lock is let go; a waiter that locked a file
// removed meanwhile tries again, so two holders never overlap. A process
// that is killed lets go at once (the system drops its locks) and leaves at
// most the empty lock file, which the next holder takes over.
class FileLock {
 public:
  FileLock() = default;
  ~FileLock();  // lets go of the lock
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Takes the lock on `file`, waiting up to `wait` while another process
  // holds it. Returns why it was not taken.
  std::optional<LockRefusal> Acquire(const std::filesystem::path& file,
                                     std::chrono::milliseconds wait);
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
