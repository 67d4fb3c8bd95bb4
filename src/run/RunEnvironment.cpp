/*
 * Fixes a run environment's clock to the SOURCE_DATE_EPOCH instant when the value parses, and
 * marks headers as pinned.
 */
#include "run/RunEnvironment.h"

namespace tablesmith {

void PinClockToSourceDateEpoch(RunEnvironment& environment, const char* sourceDateEpoch) {
  const std::optional<std::tm> instant = SourceDateEpochInstant(sourceDateEpoch);
  if (!instant) return;
  environment.clock = [at = *instant] { return at; };
  environment.headerInstantPinned = true;
}

}  // namespace tablesmith
