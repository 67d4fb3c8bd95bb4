#include "disk/FileLock.h"

#include <cerrno>
#include <cstring>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tablesmith {
namespace {

constexpr std::chrono::milliseconds kRetryPause{25};

}  // namespace

FileLock::~FileLock() { Release(); }

#ifdef _WIN32

std::optional<LockRefusal> FileLock::Acquire(const std::filesystem::path& file,
                                             std::chrono::milliseconds wait) {
  Release();
  file_ = file;
  const auto deadline = std::chrono::steady_clock::now() + wait;
  while (true) {
    HANDLE handle = ::CreateFileW(file_.c_str(), GENERIC_READ | GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      return LockRefusal{false, "error " + std::to_string(::GetLastError())};
    }
    OVERLAPPED whole{};
    if (::LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                     &whole)) {
      handle_ = handle;
      held_ = true;
      return std::nullopt;
    }
    ::CloseHandle(handle);
    if (std::chrono::steady_clock::now() >= deadline) return LockRefusal{true, {}};
    std::this_thread::sleep_for(kRetryPause);
  }
}

void FileLock::Release() {
  if (!held_) return;
  OVERLAPPED whole{};
  ::UnlockFileEx(static_cast<HANDLE>(handle_), 0, 1, 0, &whole);
  ::CloseHandle(static_cast<HANDLE>(handle_));
  ::DeleteFileW(file_.c_str());  // fails harmlessly while a waiter has it open
  handle_ = nullptr;
  held_ = false;
}

#else

std::optional<LockRefusal> FileLock::Acquire(const std::filesystem::path& file,
                                             std::chrono::milliseconds wait) {
  Release();
  file_ = file;
  const auto deadline = std::chrono::steady_clock::now() + wait;
  while (true) {
    const int fd = ::open(file_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return LockRefusal{false, std::strerror(errno)};
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      // The previous holder removes the file as it lets go; a lock on the
      // removed file guards nothing, so it only counts if the name still
      // leads to the file that was locked.
      struct stat locked {
      }, named{};
      if (::fstat(fd, &locked) == 0 && ::lstat(file_.c_str(), &named) == 0 &&
          locked.st_dev == named.st_dev && locked.st_ino == named.st_ino) {
        fd_ = fd;
        held_ = true;
        return std::nullopt;
      }
      ::close(fd);
      continue;
    }
    const int reason = errno;
    ::close(fd);
    if (reason != EWOULDBLOCK) return LockRefusal{false, std::strerror(reason)};
    if (std::chrono::steady_clock::now() >= deadline) return LockRefusal{true, {}};
    std::this_thread::sleep_for(kRetryPause);
  }
}

void FileLock::Release() {
  if (!held_) return;
  ::unlink(file_.c_str());  // while still locked, so no one locks the old file and keeps it
  ::close(fd_);
  fd_ = -1;
  held_ = false;
}

#endif

}  // namespace tablesmith
