/*
 * Finds the running program's path and, from it, the folder of theme media, trying build-tree,
 * installed and working-directory locations in turn.
 */
#include "run/MediaFolder.h"

#include <system_error>

#ifdef _WIN32
#include <windows.h>
#endif

namespace tablesmith {

std::filesystem::path CurrentExecutable() {
  std::error_code error;
#ifdef _WIN32
  wchar_t buffer[MAX_PATH * 4];
  // GetModuleFileNameW returns 0 on failure, which gives the empty path.
  const DWORD length = GetModuleFileNameW(nullptr, buffer, MAX_PATH * 4);
  return length ? std::filesystem::path(std::wstring(buffer, length)) : std::filesystem::path{};
#else
  // Where /proc/self/exe cannot be read, the error is set and the empty path is returned.
  auto path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path{} : path;
#endif
}

std::filesystem::path FindMediaFolder(const std::filesystem::path& executable) {
  const std::filesystem::path relative("media");
  const std::filesystem::path besideProgram = executable.parent_path() / relative;
  const std::filesystem::path candidates[] = {
      besideProgram,
      executable.parent_path().parent_path() / "share" / "tablesmith" / relative,
#ifdef TABLESMITH_INSTALL_DATADIR
      std::filesystem::path(TABLESMITH_INSTALL_DATADIR) / relative,
#endif
      relative,
  };
  std::error_code error;
  // Order is beside the executable, ../share/tablesmith/media, the configured data directory when
  // defined, then media under the working directory; a check that fails counts as no folder.
  for (const auto& candidate : candidates) {
    if (std::filesystem::is_directory(candidate, error)) return candidate;
  }
  return besideProgram;
}

}  // namespace tablesmith
