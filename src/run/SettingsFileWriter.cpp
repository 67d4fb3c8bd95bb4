#include "run/SettingsFileWriter.h"

#include "disk/AtomicFile.h"
#include "disk/FileBytes.h"
#include "disk/FileLock.h"
#include "model/PathText.h"
#include "model/SettingsFile.h"

namespace tablesmith {
namespace {

// How long a save waits for another program's save of the same file.
constexpr std::chrono::milliseconds kSettingsLockWait{10000};

// Takes the settings file's lock; returns a sentence naming the file when it
// could not be taken.
std::optional<std::string> LockSettingsFile(FileLock& lock, const std::filesystem::path& file) {
  const auto refusal = lock.Acquire(SettingsLockFile(file), kSettingsLockWait);
  if (!refusal) return std::nullopt;
  if (refusal->busy) {
    return "another program kept the settings file " + PathToUtf8(file) +
           " locked; nothing was written. Try again when it has finished";
  }
  return "cannot lock the settings file " + PathToUtf8(file) + ": " + refusal->reason;
}

std::optional<std::string> WriteWhole(const std::filesystem::path& file, std::string_view text) {
  AtomicFile out(file);
  if (auto error = out.Open()) return error;
  out.Write(text);
  return out.Commit();
}

}  // namespace

std::filesystem::path SettingsLockFile(const std::filesystem::path& file) {
  std::filesystem::path lock = file.parent_path();
  lock /= "." + PathToUtf8(file.filename()) + ".lock";
  return lock;
}

std::optional<std::string> WriteSettingsFile(const std::filesystem::path& file,
                                             const ProjectSettings& settings,
                                             const ProjectFileEntries& entries) {
  FileLock lock;
  if (auto error = LockSettingsFile(lock, file)) return error;
  return WriteWhole(file, FormatSettingsFile(settings, entries));
}

std::optional<std::string> UpdateSettingsFile(const std::filesystem::path& file,
                                              const std::vector<SettingsChange>& changes) {
  const std::string name = PathToUtf8(file);
  // Read, edit and write under the lock, so that two saves at once both
  // land: the second reads what the first wrote.
  FileLock lock;
  if (auto error = LockSettingsFile(lock, file)) return error;
  const FileContent current = ReadFileIfPresent(file, kSettingsFileLimit);
  if (current.error) return "cannot read the settings file " + name + ": " + *current.error;
  const std::string edited = EditSettingsText(current.bytes.value_or(""), changes);
  if (edited == current.bytes.value_or("")) return std::nullopt;  // nothing to change
  if (auto error = WriteWhole(file, edited)) {
    return "cannot write the settings file " + name + ": " + *error;
  }
  return std::nullopt;
}

std::optional<std::string> SettingsFileBytes(const std::filesystem::path& file, bool* unreadable) {
  FileContent content = ReadFileIfPresent(file);
  if (unreadable) *unreadable = content.error.has_value();
  return std::move(content.bytes);
}

}  // namespace tablesmith
