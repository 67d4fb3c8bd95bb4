#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "regen/ConflictPolicy.h"
#include "regen/RegenerationPlan.h"
#include "regen/RunRecord.h"
#include "run/GenerateProject.h"

namespace tablesmith {

// Writes and removes what the steps say and counts what was done into
// `steps.counts`. The writes go to disk as durable batches: first the user's
// versions saved as .orig, then the rest, so that no edited file is replaced
// before the copy of it is safe; a write that needs its .orig is not made when
// that failed. Stale files are removed after. Writes under `blockedFolder`
// (relative, ending in '/'; empty for none), a folder that could not be
// created, are not attempted and are counted in the shortfall. A failed step
// puts back the last run's record entry for its path. Failures go to
// `report.shortfall`, the generated files written to `report.filesWritten`.
void ApplySteps(RegenerationSteps& steps, const RegenerationPlan& plan,
                const std::filesystem::path& output, const std::string& blockedFolder,
                RunObserver* observer, RunReport& report);

}  // namespace tablesmith
