#pragma once

#include <string>
#include <vector>

#include "model/FieldDefinition.h"
#include "model/ProjectSettings.h"
#include "regen/RegenerationPlan.h"
#include "run/ExtraOutput.h"
#include "run/RunEnvironment.h"

namespace tablesmith {

// What a run would do, found without writing anything: either the reasons it
// would be refused, or its plan.
struct RunPreview {
  std::vector<std::string> refusals;
  std::vector<std::string> failures;  // theme images that cannot be read
  RegenerationPlan plan;
  // The folder holds the marker of a run that never completed; the run
  // would say so and compare every file again.
  bool previousRunInterrupted = false;
};
RunPreview PreviewRun(const ProjectSettings& settings, const FieldList& fields,
                      const RunEnvironment& environment,
                      const std::vector<ExtraOutput>& extras = {});

}  // namespace tablesmith
