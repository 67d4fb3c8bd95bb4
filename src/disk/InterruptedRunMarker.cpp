/*
 * Keeps a marker file in an output folder while a run writes: it is placed through an AtomicFile
 * before any output and removed after, so its presence later shows a run stopped part way.
 */
#include "disk/InterruptedRunMarker.h"

#include <system_error>

#include "disk/AtomicFile.h"
#include "model/PathText.h"

namespace tablesmith {
namespace {

constexpr std::string_view kMarkerText =
    "A Tablesmith run into this folder started and did not complete.\n";

}  // namespace

bool PreviousRunInterrupted(const std::filesystem::path& folder) {
  std::error_code error;
  // Uses symlink_status, so a link with the marker's name counts as present; an error reads as
  // absent.
  return std::filesystem::exists(std::filesystem::symlink_status(folder / kRunMarkerFile, error));
}

std::optional<std::string> PlaceRunMarker(const std::filesystem::path& folder, bool sync) {
  const std::filesystem::path marker = folder / kRunMarkerFile;
  std::error_code error;
  std::filesystem::remove(marker, error);  // a marker (or anything) left there before
  AtomicFile file(marker);
  if (auto reason = file.Open()) return reason;
  file.Write(kMarkerText);
  if (auto reason = file.Close(sync)) return reason;
  if (auto reason = file.Publish()) return reason;
  // Syncing the folder makes the marker's name durable, not only its bytes.
  return sync ? SyncFolder(folder) : std::nullopt;
}

std::optional<std::string> RemoveRunMarker(const std::filesystem::path& folder, bool sync) {
  std::error_code error;
  std::filesystem::remove(folder / kRunMarkerFile, error);
  // A marker that is already gone is no error, since remove reports a missing file by returning
  // false.
  if (error) return error.message();
  return sync ? SyncFolder(folder) : std::nullopt;
}

}  // namespace tablesmith
