#include "disk/FileBytes.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace tablesmith {

FileContent ReadFileIfPresent(const std::filesystem::path& file) {
  std::error_code error;
  const auto status = std::filesystem::symlink_status(file, error);
  if (status.type() == std::filesystem::file_type::not_found) return {};
  if (error) return {std::nullopt, error.message()};
  if (std::filesystem::is_directory(file, error)) return {std::nullopt, "it is a folder"};
#ifdef _WIN32
  std::FILE* in = ::_wfopen(file.c_str(), L"rb");
#else
  std::FILE* in = std::fopen(file.c_str(), "rb");
#endif
  if (!in) return {std::nullopt, std::strerror(errno)};
  std::string bytes;
  const auto size = std::filesystem::file_size(file, error);
  if (!error) bytes.reserve(static_cast<std::size_t>(size));
  char chunk[64 * 1024];
  std::size_t count = 0;
  while ((count = std::fread(chunk, 1, sizeof chunk, in)) > 0) bytes.append(chunk, count);
  const bool failed = std::ferror(in) != 0;
  const int readErrno = errno;
  std::fclose(in);
  if (failed) return {std::nullopt, std::strerror(readErrno)};
  return {std::move(bytes), std::nullopt};
}

}  // namespace tablesmith
