#pragma once

#include <chrono>
#include <filesystem>

#include "disk/OutputFolderLock.h"
#include "generator/LineWriter.h"

namespace tablesmith {

// Where a run takes what it does not get from the user.
struct RunEnvironment {
  std::filesystem::path mediaFolder;  // holds one folder of twenty images per theme
  Clock clock = ReadHeaderClock;      // read once per header comment block
  // The clock gives one fixed instant (SOURCE_DATE_EPOCH set, for a
  // reproducible run): every header is made from it, even for a file whose
  // text did not change since a run that used another instant.
  bool headerInstantPinned = false;
  // How long a run waits while another run writes into the same folder.
  std::chrono::milliseconds lockWait = kOutputLockWait;
  // The project's own themes (<project folder>/themes), found beside those of
  // the media folder; empty: none.
  std::filesystem::path ownThemes = {};
};

// Pins the run's clock to the instant of a SOURCE_DATE_EPOCH value (seconds
// since 1970, read in UTC) when it is one; null, empty or no number leaves
// the local clock and nothing pinned. Both front ends call it with the
// variable of their process.
void PinClockToSourceDateEpoch(RunEnvironment& environment, const char* sourceDateEpoch);

}  // namespace tablesmith
