#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tablesmith {

struct MergeResult {
  std::string bytes;                 // the merged text; with conflict markers when not clean
  bool clean = false;                // true when no region needed the user's attention
  std::optional<std::string> error;  // the merge could not be made at all
};

// Merges three ways with libgit2's file merge: `base` is what the last run
// wrote, `yours` the file as the user left it, `generated` this run's text.
// Changes on one side only are taken; a region changed on both sides is
// written between the usual conflict markers. Marker lines end in CR LF when
// the file's lines do, so the file keeps one line ending. A text holding a NUL
// byte is not merged (error), so that the run keeps the user's file and writes
// the new version beside it.
MergeResult MergeThreeWays(std::string_view base, std::string_view yours,
                           std::string_view generated, const std::string& fileName);

// True when the text still holds the conflict markers of an earlier merge: a
// line that starts with "<<<<<<<" and a later one that starts with ">>>>>>>"
// (each followed by a blank or the line's end). Merging such a text again
// would nest the markers.
bool HoldsConflictMarkers(std::string_view text);

}  // namespace tablesmith
