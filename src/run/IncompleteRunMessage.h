#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace tablesmith {

// Why a run did not write all it should have.
struct RunShortfall {
  // The one failure that kept a group of files from being tried at all (a
  // folder that cannot be created or written, another run holding the
  // folder), and how many files it kept back.
  std::optional<std::string> rootCause;
  std::size_t filesNotAttempted = 0;
  // Every other failure, one sentence each with its reason.
  std::vector<std::string> failures;
  // Files that were written but need the user's look (a merge that left
  // conflicts, a new version put beside the user's): the run did not do all
  // it set out to do.
  std::vector<std::string> attention;
};

// The heading of the message of an incomplete run.
inline constexpr const char* kIncompleteRunHeading = "The project was not written completely.";

// The final message of a run that did not write everything: the heading, the
// output folder, the root cause once with the count of files it kept back,
// then each remaining failure, then each file that needs attention. Lines are separated by CR LF,
// as in the message of a complete run.
std::string IncompleteRunMessage(const std::string& outputFolder, const RunShortfall& shortfall);

// The sentence that front ends show when a run found the marker of an
// earlier run into the folder that never completed.
std::string InterruptedRunNotice(const std::string& folder);

}  // namespace tablesmith
