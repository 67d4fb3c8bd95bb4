/*
 * Shows a regeneration plan on the terminal and asks the user for a conflict policy. AskForPolicy
 * prints the plan without diffs on `err`, then prompts until it reads a known answer or the input
 * ends.
 */
#include "cli/RegenerationOutput.h"

#include <string>

#include "regen/TextDiff.h"

namespace tablesmith {

void PrintPlan(const RegenerationPlan& plan, bool diffs, std::ostream& out) {
  out << FormatPlan(plan);
  if (!diffs) return;
  for (const PlannedOutput& entry : plan.entries) {
    // Diffs are shown for updates and for edited files that bring something new. A file missing on
    // disk is compared against empty text.
    const bool shown = entry.fileClass == FileClass::Update ||
                       (entry.fileClass == FileClass::Edited && !entry.BringsNothingNew());
    if (!shown) continue;
    out << UnifiedDiff(entry.onDisk.value_or(""), entry.generated, entry.path + " (on disk)",
                       entry.path + " (this run)");
  }
}

std::optional<ConflictPolicy> AskForPolicy(const RegenerationPlan& plan, std::istream& in,
                                           std::ostream& err) {
  PrintPlan(plan, false, err);
  if (!plan.NeedsDecision()) {
    err << "Stale files are removed when unchanged and kept when edited.\n";
  }
  // Unknown answers simply ask again. End of input returns nothing, the same as cancel.
  while (true) {
    err << "Edited files: [k]eep yours and write .new, [o]verwrite and keep .orig, [m]erge, "
           "or [c]ancel? ";
    std::string answer;
    if (!std::getline(in, answer)) {
      // Ends the prompt line so that later output starts on a line of its own.
      err << '\n';
      return std::nullopt;
    }
    if (answer == "k" || answer == "keep") return ConflictPolicy::Keep;
    if (answer == "o" || answer == "overwrite") return ConflictPolicy::Overwrite;
    if (answer == "m" || answer == "merge") return ConflictPolicy::Merge;
    if (answer == "c" || answer == "cancel") return std::nullopt;
  }
}

}  // namespace tablesmith
