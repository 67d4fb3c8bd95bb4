#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tablesmith {

// The one crossing between the core's UTF-8 text and file system paths. A
// path made straight from a std::string (or turned back with .string()) goes
// through the system code page on Windows, which loses every character
// outside it; these convert from and to UTF-8 on every system. Every path that
// comes from the user, a setting or the store passes through here.
std::filesystem::path PathFromUtf8(std::string_view text);
std::string PathToUtf8(const std::filesystem::path& path);
// The same with '/' between the parts on every system, as messages show
// names inside the output folder.
std::string GenericPathToUtf8(const std::filesystem::path& path);

// A folder name as a person types it, made the folder it means: a leading
// "~", alone or before a separator, stands for `home` (as a shell reads it;
// kept when there is no home), and a relative name is taken from `base` (left
// relative when `base` is empty). An empty name stays empty.
std::string TypedFolderName(std::string_view text, const std::filesystem::path& base,
                            const char* home);

#ifdef _WIN32
// A text of the Windows wide-character calls (arguments, error texts) in UTF-8.
std::string Utf8FromWide(std::wstring_view text);
#endif

}  // namespace tablesmith
