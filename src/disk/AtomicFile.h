#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tablesmith {

// What every temporary name of a run contains; a run removes files whose
// names contain it (left behind by a killed run) before it writes.
inline constexpr std::string_view kTemporaryMark = ".tablesmith-tmp";

// A file written under a temporary name in its target folder and renamed over
// the target only when every write succeeded, so a failure or a crash never
// leaves a half-written file under the target's name.
//
// The temporary name is unique and the file is created exclusively without
// following a link, so a planted link or a concurrent writer can neither
// redirect nor share it. A file that replaces an existing one keeps that
// file's permission bits; a new file gets the usual ones (umask applied).
//
// With an `owner` (a file in the target's folder), the temporary name tells
// whose file it is (TemporaryPrefixOf), so that the owner's next writer can
// remove what a killed one left (RemoveStaleTemporaryFilesOf) without
// touching other writers' files in the folder.
class AtomicFile {
 public:
  explicit AtomicFile(std::filesystem::path target, const std::filesystem::path& owner = {});
  ~AtomicFile();  // removes the temporary file unless published
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  const std::filesystem::path& target() const { return target_; }

  // Creates the temporary file. Returns the reason on failure.
  std::optional<std::string> Open();
  // Appends bytes; the first failure is kept and reported by Close.
  void Write(std::string_view bytes);
  // Flushes and closes the temporary file; with `sync` it also waits until
  // the bytes are on the disk. Returns the reason on failure.
  std::optional<std::string> Close(bool sync);
  // Renames the closed temporary file over the target.
  std::optional<std::string> Publish();
  // One file on its own: Close with sync, Publish, then sync the folder.
  std::optional<std::string> Commit();

 private:
  std::filesystem::path target_;
  std::string prefix_;  // how the temporary name starts
  std::filesystem::path temporary_;
  std::FILE* file_ = nullptr;
  std::optional<std::string> error_;
  bool closed_ = false;
  bool published_ = false;
};

// Writes the bytes of `source` into an opened AtomicFile. Returns the reason
// on failure.
std::optional<std::string> CopyInto(const std::filesystem::path& source, AtomicFile& out);

// Copies a file through AtomicFile. Returns the reason on failure.
std::optional<std::string> CopyFileAtomically(const std::filesystem::path& source,
                                              const std::filesystem::path& target);

// Makes the folder's entries (new names, renames, removals) durable.
std::optional<std::string> SyncFolder(const std::filesystem::path& folder);

// Removes the temporary files that a killed run left in `folder` (links are
// removed themselves, never followed).
void RemoveStaleTemporaryFiles(const std::filesystem::path& folder);

// How the temporary names of the files written for `owner` start: the mark
// and 8 hexadecimal digits made from the owner's file name.
std::string TemporaryPrefixOf(const std::filesystem::path& owner);

// Removes the temporary files written for `owner` that a killed process left
// beside it. The caller makes sure no one else is writing for `owner` now.
void RemoveStaleTemporaryFilesOf(const std::filesystem::path& owner);

}  // namespace tablesmith
