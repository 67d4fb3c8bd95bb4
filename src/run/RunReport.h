#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "regen/ConflictPolicy.h"
#include "regen/RegenerationPlan.h"
#include "run/IncompleteRunMessage.h"

namespace tablesmith {

// What a run did, for the front end to show.
struct RunReport {
  enum class Outcome {
    Done,        // every folder, image and file was written
    Incomplete,  // the run went through, but something could not be written or
                 // needs the user's look (`attention`)
    Refused,     // the settings would break the output; nothing was written
  };
  Outcome outcome = Outcome::Done;
  // The text of the final message box: FinalMessage for a complete run,
  // IncompleteRunMessage for an incomplete one; a refused run says why.
  std::string message;
  // One sentence per refusal reason, or per failure of an incomplete run
  // (its root cause first); `shortfall` holds the same failures by role.
  std::vector<std::string> failures;
  RunShortfall shortfall;
  std::vector<std::string> filesWritten;  // bare names, in the order written
  RegenerationPlan plan;                  // how each output stood before the run
  RegenerationCounts counts;              // what the run did, once it ran
  std::vector<std::string> attention;     // files written that need the user's look
  // The counts and side files in sentences (SummaryText); empty when refused.
  // Shown after the final message, which stays as it is.
  std::string summary;
  // The folder held the marker of an earlier run that never completed.
  bool previousRunInterrupted = false;
  // Where the old bytes of a converted data file were kept (RunInput::dataFile).
  std::optional<std::filesystem::path> dataBackup;
};

}  // namespace tablesmith
