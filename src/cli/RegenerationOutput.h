#pragma once

#include <istream>
#include <optional>
#include <ostream>

#include "regen/ConflictPolicy.h"
#include "regen/RegenerationPlan.h"

namespace tablesmith {

// Prints the plan, one line per output (class and path); with `diffs`, a
// unified diff follows for each file that would be updated or is edited.
void PrintPlan(const RegenerationPlan& plan, bool diffs, std::ostream& out);

// Shows the plan on `err` and asks which policy to apply, reading one answer
// per line from `in`: keep, overwrite, merge or cancel (or their first letter).
// Returns nothing for cancel or the end of the input.
std::optional<ConflictPolicy> AskForPolicy(const RegenerationPlan& plan, std::istream& in,
                                           std::ostream& err);

}  // namespace tablesmith
