#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tablesmith {

// The marker that a run keeps in its output folder while it writes.
inline constexpr const char* kRunMarkerFile = ".tablesmith-run-incomplete";

// True when the folder holds the marker of a run that never completed (it was
// killed, or the machine went down): the folder may then mix the files of
// that run with older ones.
bool PreviousRunInterrupted(const std::filesystem::path& folder);

// Places the marker as a run starts. With `sync` it is flushed to disk at
// once; without, the caller's later file-system flush takes it along, before
// any file of the run replaces an older one. Returns the reason on failure.
std::optional<std::string> PlaceRunMarker(const std::filesystem::path& folder, bool sync);

// Removes the marker as the run completes; with `sync` the removal is made
// durable at once. Without, it becomes durable with the system's next
// write-back: a crash just after a complete run then leaves the marker and
// the next run warns once without need, never the other way round.
std::optional<std::string> RemoveRunMarker(const std::filesystem::path& folder, bool sync);

}  // namespace tablesmith
