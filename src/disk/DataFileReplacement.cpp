#include "disk/DataFileReplacement.h"

#include <system_error>

#include "disk/AtomicFile.h"
#include "disk/FileBytes.h"
#include "disk/FileLock.h"
#include "model/PathText.h"

namespace tablesmith {
namespace {

// How long a replacement waits for another one of the same file.
constexpr std::chrono::milliseconds kDataFileLockWait{10000};

// Writes a file for the data file `owner` (itself or its copy), so that what
// a killed writer leaves is known as the data file's.
std::optional<std::string> WriteWhole(const std::filesystem::path& target, std::string_view bytes,
                                      const std::filesystem::path& owner) {
  AtomicFile file(target, owner);
  if (auto error = file.Open()) return error;
  file.Write(bytes);
  return file.Commit();
}

}  // namespace

std::filesystem::path DataFileLock(const std::filesystem::path& file) {
  std::filesystem::path lock = file.parent_path();
  lock /= "." + PathToUtf8(file.filename()) + ".lock";
  return lock;
}

std::filesystem::path FreeBackupPath(const std::filesystem::path& file) {
  std::filesystem::path candidate = file;
  candidate += ".bak";
  for (int n = 2;; ++n) {
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, error))) {
      return candidate;
    }
    candidate = file;
    candidate += ".bak" + std::to_string(n);
  }
}

Replacement ReplaceKeepingBackup(const std::filesystem::path& file, std::string_view oldBytes,
                                 std::string_view newBytes) {
  Replacement result;
  // One replacement of the file at a time: under the lock, temporary files of
  // this data file can only be a killed replacement's, and are removed.
  FileLock lock;
  if (const auto refusal = lock.Acquire(DataFileLock(file), kDataFileLockWait)) {
    result.error = "The data file " + PathToUtf8(file) +
                   (refusal->busy ? " is being replaced by another program"
                                  : " cannot be locked (" + refusal->reason + ")") +
                   "; it was left as it is";
    return result;
  }
  RemoveStaleTemporaryFilesOf(file);
  const FileContent now = ReadFileIfPresent(file);
  if (now.error || !now.bytes || *now.bytes != oldBytes) {
    result.error = "The data file " + PathToUtf8(file) +
                   (now.error ? " cannot be read again: " + *now.error
                              : " changed while it was converted; it was left as it is now");
    return result;
  }
  result.backup = FreeBackupPath(file);
  if (auto error = WriteWhole(result.backup, oldBytes, file)) {
    result.error = "The copy of the data file " + PathToUtf8(result.backup) +
                   " could not be written (" + *error + "), so " + PathToUtf8(file) +
                   " was left as it was";
    return result;
  }
  if (auto error = WriteWhole(file, newBytes, file)) {
    result.error = "The data file " + PathToUtf8(file) + " could not be replaced (" + *error +
                   "); it holds its old records, also kept in " + PathToUtf8(result.backup);
  }
  return result;
}

}  // namespace tablesmith
