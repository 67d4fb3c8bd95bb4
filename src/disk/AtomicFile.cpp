#include "disk/AtomicFile.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <random>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "disk/RenameOver.h"
#include "model/PathText.h"

namespace tablesmith {
namespace {

std::string LastSystemError() { return std::strerror(errno); }

// Opens an existing file for reading by its full name; on Windows through the
// wide-character call so that names outside the system code page work.
std::FILE* OpenForReading(const std::filesystem::path& path) {
#ifdef _WIN32
  return ::_wfopen(path.c_str(), L"rb");
#else
  return std::fopen(path.c_str(), "rb");
#endif
}

// A fresh name beside `target` that starts with `prefix` and ends in 16
// random hexadecimal digits: of a fixed, short length, not derived from the
// target's name, so that a target whose name is as long as the file system
// allows still has room for its temporary file.
std::filesystem::path TemporaryName(const std::filesystem::path& target,
                                    const std::string& prefix) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::random_device random;
  std::string name = prefix;
  name += '-';
  for (int i = 0; i < 2; ++i) {
    unsigned value = random();
    for (int k = 0; k < 8; ++k, value >>= 4) name += kDigits[value & 0xF];
  }
  return target.parent_path() / name;
}

// Removes the files of `folder` whose names `stale` picks (links themselves,
// never what they lead to; folders are left).
template <typename Picker>
void RemoveFilesNamed(const std::filesystem::path& folder, Picker stale) {
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    if (!stale(PathToUtf8(it->path().filename()))) continue;
    std::error_code ignored;
    if (it->is_directory(ignored) && !it->is_symlink(ignored)) continue;
    std::filesystem::remove(it->path(), ignored);
  }
}

// Creates `path` exclusively, never through an existing link; returns a
// descriptor or -1 with errno set.
int CreateExclusive(const std::filesystem::path& path) {
#ifdef _WIN32
  int fd = -1;
  // CREATE_NEW semantics: an existing name, link or not, makes it fail.
  errno = ::_wsopen_s(&fd, path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _SH_DENYRW,
                      _S_IREAD | _S_IWRITE);
  return fd;
#else
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
#endif
}

// Gives the new file the permission bits of the regular file it replaces.
void KeepPermissions(int fd, const std::filesystem::path& target) {
#ifdef _WIN32
  (void)fd;
  (void)target;  // Windows keeps no permission bits worth carrying over
#else
  struct stat existing {};
  if (::lstat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
    ::fchmod(fd, existing.st_mode & 0777);
  }
#endif
}

int SyncDescriptor(int fd) {
#ifdef _WIN32
  return ::_commit(fd);
#else
  return ::fsync(fd);
#endif
}

}  // namespace

std::string TemporaryPrefixOf(const std::filesystem::path& owner) {
  // FNV-1a of the owner's name: short, and the same in every process.
  std::uint32_t hash = 2166136261u;
  for (const char c : PathToUtf8(owner.filename())) {
    hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  }
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string prefix(kTemporaryMark);
  prefix += '-';
  for (int k = 7; k >= 0; --k) prefix += kDigits[(hash >> (4 * k)) & 0xF];
  return prefix;
}

AtomicFile::AtomicFile(std::filesystem::path target, const std::filesystem::path& owner)
    : target_(std::move(target)),
      prefix_(owner.empty() ? std::string(kTemporaryMark) : TemporaryPrefixOf(owner)) {}

AtomicFile::~AtomicFile() {
  if (file_) std::fclose(file_);
  if (!published_ && !temporary_.empty()) {
    std::error_code ignored;
    std::filesystem::remove(temporary_, ignored);
  }
}

std::optional<std::string> AtomicFile::Open() {
  for (int attempt = 0; attempt < 16; ++attempt) {
    const std::filesystem::path candidate = TemporaryName(target_, prefix_);
    const int fd = CreateExclusive(candidate);
    if (fd < 0) {
      if (errno == EEXIST) continue;  // another writer's name: draw again
      return LastSystemError();
    }
    temporary_ = candidate;
    KeepPermissions(fd, target_);
#ifdef _WIN32
    file_ = ::_fdopen(fd, "wb");
#else
    file_ = ::fdopen(fd, "wb");
#endif
    if (!file_) {
      const std::string reason = LastSystemError();
#ifdef _WIN32
      ::_close(fd);
#else
      ::close(fd);
#endif
      return reason;
    }
    return std::nullopt;
  }
  return "no unused temporary name could be found";
}

void AtomicFile::Write(std::string_view bytes) {
  if (error_ || !file_ || bytes.empty()) return;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) error_ = LastSystemError();
}

std::optional<std::string> AtomicFile::Close(bool sync) {
  if (!file_) return error_ ? error_ : std::optional<std::string>("the file was not opened");
  if (!error_ && std::fflush(file_) != 0) error_ = LastSystemError();
#ifdef _WIN32
  const int fd = ::_fileno(file_);
#else
  const int fd = ::fileno(file_);
#endif
  if (!error_ && sync && SyncDescriptor(fd) != 0) error_ = LastSystemError();
  if (std::fclose(file_) != 0 && !error_) error_ = LastSystemError();
  file_ = nullptr;
  closed_ = !error_;
  return error_;
}

std::optional<std::string> AtomicFile::Publish() {
  if (!closed_) return error_ ? error_ : std::optional<std::string>("the file was not closed");
  if (auto renameError = RenameOver(temporary_, target_)) return renameError;
  published_ = true;
  return std::nullopt;
}

std::optional<std::string> AtomicFile::Commit() {
  if (auto error = Close(true)) return error;
  if (auto error = Publish()) return error;
  return SyncFolder(target_.parent_path());
}

std::optional<std::string> CopyInto(const std::filesystem::path& source, AtomicFile& out) {
  std::FILE* in = OpenForReading(source);
  if (!in) return "cannot read " + PathToUtf8(source) + ": " + LastSystemError();
  std::vector<char> chunk(64 * 1024);
  std::optional<std::string> readError;
  while (true) {
    const std::size_t count = std::fread(chunk.data(), 1, chunk.size(), in);
    out.Write(std::string_view(chunk.data(), count));
    if (count < chunk.size()) {
      if (std::ferror(in))
        readError = "cannot read " + PathToUtf8(source) + ": " + LastSystemError();
      break;
    }
  }
  std::fclose(in);
  return readError;
}

std::optional<std::string> CopyFileAtomically(const std::filesystem::path& source,
                                              const std::filesystem::path& target) {
  AtomicFile out(target);
  if (auto error = out.Open()) return error;
  if (auto error = CopyInto(source, out)) return error;
  return out.Commit();
}

std::optional<std::string> SyncFolder(const std::filesystem::path& folder) {
#ifdef _WIN32
  (void)folder;  // NTFS journals its folder entries; there is no folder flush to call
  return std::nullopt;
#else
  const std::filesystem::path path = folder.empty() ? std::filesystem::path(".") : folder;
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return "cannot open the folder " + PathToUtf8(path) + ": " + LastSystemError();
  std::optional<std::string> error;
  if (::fsync(fd) != 0)
    error = "cannot sync the folder " + PathToUtf8(path) + ": " + LastSystemError();
  ::close(fd);
  return error;
#endif
}

void RemoveStaleTemporaryFiles(const std::filesystem::path& folder) {
  RemoveFilesNamed(folder, [](const std::string& name) {
    return name.find(kTemporaryMark) != std::string::npos;
  });
}

void RemoveStaleTemporaryFilesOf(const std::filesystem::path& owner) {
  const std::string prefix = TemporaryPrefixOf(owner) + '-';
  RemoveFilesNamed(owner.parent_path().empty() ? std::filesystem::path(".") : owner.parent_path(),
                   [&](const std::string& name) { return name.rfind(prefix, 0) == 0; });
}

}  // namespace tablesmith
