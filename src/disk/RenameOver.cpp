#include "disk/RenameOver.h"

#include <system_error>

#ifdef _WIN32
#include <windows.h>

#include <chrono>
#include <thread>

#include "model/PathText.h"
#endif

namespace tablesmith {

#ifdef _WIN32

namespace {

// How long a replace refused by another program's open handle is retried:
// virus scanners and indexers hold a new file only briefly.
constexpr auto kRefusedRetryTime = std::chrono::milliseconds(1000);
constexpr auto kRefusedRetryPause = std::chrono::milliseconds(50);

constexpr DWORD kReplaceFlags = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;

std::string WindowsErrorText(DWORD code) {
  wchar_t* buffer = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::wstring text = length ? std::wstring(buffer, length) : std::wstring();
  if (buffer) LocalFree(buffer);
  while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L'.' ||
                           text.back() == L' ')) {
    text.pop_back();
  }
  if (text.empty()) return "Windows error " + std::to_string(code);
  return Utf8FromWide(text);
}

bool RefusedByAnotherHandle(DWORD code) {
  return code == ERROR_SHARING_VIOLATION || code == ERROR_ACCESS_DENIED ||
         code == ERROR_LOCK_VIOLATION;
}

bool IsFolder(const std::filesystem::path& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Puts `source` in place of a `target` that another program holds open: the
// old file moves aside under a name of its own, the new one takes the name,
// and the old one is deleted (Windows removes it when its reader closes it).
// Returns false, with Windows' error code kept, when the old file cannot move.
bool ReplaceAside(const std::filesystem::path& source, const std::filesystem::path& target) {
  std::filesystem::path aside = source;
  aside += L".old";
  if (!MoveFileExW(target.c_str(), aside.c_str(), MOVEFILE_WRITE_THROUGH)) return false;
  if (!MoveFileExW(source.c_str(), target.c_str(), kReplaceFlags)) {
    const DWORD code = GetLastError();
    MoveFileExW(aside.c_str(), target.c_str(), kReplaceFlags);  // put the old file back
    SetLastError(code);
    return false;
  }
  SetFileAttributesW(aside.c_str(), FILE_ATTRIBUTE_NORMAL);  // a read-only file deletes too
  DeleteFileW(aside.c_str());
  return true;
}

}  // namespace

std::optional<std::string> RenameOver(const std::filesystem::path& source,
                                      const std::filesystem::path& target) {
  const auto giveUp = std::chrono::steady_clock::now() + kRefusedRetryTime;
  while (true) {
    if (MoveFileExW(source.c_str(), target.c_str(), kReplaceFlags)) return std::nullopt;
    DWORD code = GetLastError();
    if (!RefusedByAnotherHandle(code) || IsFolder(target)) return WindowsErrorText(code);
    if (ReplaceAside(source, target)) return std::nullopt;
    code = GetLastError();
    if (!RefusedByAnotherHandle(code)) return WindowsErrorText(code);
    if (std::chrono::steady_clock::now() >= giveUp) {
      return WindowsErrorText(code) +
             ": another program has the file open and does not let it be replaced; close it "
             "there and run again";
    }
    std::this_thread::sleep_for(kRefusedRetryPause);
  }
}

#else

std::optional<std::string> RenameOver(const std::filesystem::path& source,
                                      const std::filesystem::path& target) {
  std::error_code error;
  std::filesystem::rename(source, target, error);
  if (error) return error.message();
  return std::nullopt;
}

#endif

}  // namespace tablesmith
