/*
 * Turns a FileLock refusal on the folder's lock file into a sentence: busy means another run held
 * it, anything else means the folder cannot be written.
 */
#include "disk/OutputFolderLock.h"

#include "model/PathText.h"

namespace tablesmith {

std::optional<std::string> OutputFolderLock::Acquire(const std::filesystem::path& folder,
                                                     std::chrono::milliseconds wait) {
  const auto refusal = lock_.Acquire(folder / kOutputLockFile, wait);
  if (!refusal) return std::nullopt;
  // busy is set only when the whole wait ran out.
  if (refusal->busy) {
    return "Another run is writing into the folder " + PathToUtf8(folder) +
           "; nothing was written. Try again when that run has finished.";
  }
  return "The folder " + PathToUtf8(folder) + " cannot be written: " + refusal->reason;
}

}  // namespace tablesmith
