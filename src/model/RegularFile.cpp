/*
 * Reads a whole regular file into memory under a byte limit, telling a missing file apart from one
 * that exists but is refused. On Windows the file's kind comes from std::filesystem status before
 * it is opened with _wfopen. Elsewhere the file is opened first with open and then checked with
 * fstat on the same descriptor. Both paths read in 64 KiB chunks and recheck the limit as bytes
 * arrive. LimitText and TooLarge turn the limit into the text of error messages.
 */
#include "model/RegularFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tablesmith {
namespace {

// For example, a limit of 1 << 20 gives "it is larger than 1 MiB, the limit for this file".
std::string TooLarge(std::uint64_t limit) {
  return "it is larger than " + LimitText(limit) + ", the limit for this file";
}

#ifndef _WIN32

// Only reached once S_ISREG has failed, so the last return covers any kind not tested here.
std::string KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "it is a folder";
  if (S_ISFIFO(mode)) return "it is a FIFO, not a regular file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a regular file";
  if (S_ISSOCK(mode)) return "it is a socket, not a regular file";
  return "it is not a regular file";
}

#endif

}  // namespace

std::string LimitText(std::uint64_t limit) {
  // Picks the largest unit that divides the limit exactly: 256 << 20 is not a whole number of GiB,
  // so it becomes "256 MiB". A limit of 1500000 divides by neither unit and stays "1500000 bytes",
  // and 0 gives "0 bytes".
  if (limit >= (std::uint64_t{1} << 30) && limit % (std::uint64_t{1} << 30) == 0) {
    return std::to_string(limit >> 30) + " GiB";
  }
  if (limit >= (std::uint64_t{1} << 20) && limit % (std::uint64_t{1} << 20) == 0) {
    return std::to_string(limit >> 20) + " MiB";
  }
  return std::to_string(limit) + " bytes";
}

RegularFileRead ReadRegularFile(const std::filesystem::path& file, std::uint64_t limit,
                                bool followLink) {
  RegularFileRead result;
#ifdef _WIN32
  std::error_code error;
  const auto status = followLink ? std::filesystem::status(file, error)
                                 : std::filesystem::symlink_status(file, error);
  // Tested before `error` because status sets the error code for a missing path too, and a missing
  // file is reported only through `missing`.
  if (status.type() == std::filesystem::file_type::not_found) {
    result.missing = true;
    return result;
  }
  if (error) return {false, std::nullopt, error.message()};
  // With followLink false, symlink_status describes the link itself, and the link is refused
  // rather than read through.
  if (status.type() == std::filesystem::file_type::symlink)
    return {false, std::nullopt, "it is a link"};
  if (status.type() == std::filesystem::file_type::directory) {
    return {false, std::nullopt, "it is a folder"};
  }
  if (status.type() != std::filesystem::file_type::regular) {
    return {false, std::nullopt, "it is not a regular file"};
  }
  std::FILE* in = ::_wfopen(file.c_str(), L"rb");
  if (!in) return {false, std::nullopt, std::strerror(errno)};
  std::string bytes;
  char chunk[64 * 1024];
  std::size_t count = 0;
  bool tooLarge = false;
  // Stops at the first chunk that would pass the limit, so a file of exactly `limit` bytes is
  // accepted and memory never holds more than the limit.
  while ((count = std::fread(chunk, 1, sizeof chunk, in)) > 0) {
    if (bytes.size() + count > limit) {
      tooLarge = true;
      break;
    }
    bytes.append(chunk, count);
  }
  const bool failed = std::ferror(in) != 0;
  // errno is saved before fclose, which may change it.
  const int readErrno = errno;
  std::fclose(in);
  if (tooLarge) return {false, std::nullopt, TooLarge(limit)};
  if (failed) return {false, std::nullopt, std::strerror(readErrno)};
  result.bytes = std::move(bytes);
  return result;
#else
  // Opened without blocking (a FIFO would otherwise wait for a writer) and
  // checked with fstat on the descriptor, so the check and the read concern
  // the same file.
  int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
  // With O_NOFOLLOW, open fails with ELOOP on a final link, and that failure is reported as a
  // link.
  if (!followLink) flags |= O_NOFOLLOW;
  const int fd = ::open(file.c_str(), flags);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) {  // ENOTDIR: a file where a folder would be
      result.missing = true;
      return result;
    }
    if (errno == ELOOP && !followLink) return {false, std::nullopt, "it is a link"};
    return {false, std::nullopt, std::strerror(errno)};
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    const int statErrno = errno;
    ::close(fd);
    return {false, std::nullopt, std::strerror(statErrno)};
  }
  if (!S_ISREG(status.st_mode)) {
    ::close(fd);
    return {false, std::nullopt, KindOf(status.st_mode)};
  }
  // The size from fstat refuses an oversized file before any byte is read, and the reserve then
  // allocates the expected size once.
  if (static_cast<std::uint64_t>(status.st_size) > limit) {
    ::close(fd);
    return {false, std::nullopt, TooLarge(limit)};
  }
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(status.st_size));
  char chunk[64 * 1024];
  for (;;) {
    const ssize_t count = ::read(fd, chunk, sizeof chunk);
    if (count == 0) break;
    if (count < 0) {
      // EINTR means a signal interrupted the read before any data arrived, so the read is retried.
      if (errno == EINTR) continue;
      const int readErrno = errno;
      ::close(fd);
      return {false, std::nullopt, std::strerror(readErrno)};
    }
    // The file may grow while it is read.
    if (bytes.size() + static_cast<std::size_t>(count) > limit) {
      ::close(fd);
      return {false, std::nullopt, TooLarge(limit)};
    }
    bytes.append(chunk, static_cast<std::size_t>(count));
  }
  ::close(fd);
  result.bytes = std::move(bytes);
  return result;
#endif
}

}  // namespace tablesmith
