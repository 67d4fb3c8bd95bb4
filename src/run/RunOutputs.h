#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "generator/DeclaredNames.h"
#include "model/FieldDefinition.h"
#include "model/ProjectSettings.h"
#include "regen/RegenerationPlan.h"
#include "run/ExtraOutput.h"
#include "run/OutputPlan.h"

namespace tablesmith {

struct RunEnvironment;

// The bytes of every output of a run, made in memory before anything is
// written: the images of the theme THEME names (media/<THEME>) and then each
// planned file from its generator, in the order they are written, then the
// extra files. A file that
// the previous run recorded is first made from the instant of that run's
// header: when the text is otherwise the same, those bytes are the output, so
// an unchanged file stays byte for byte what is on disk.
struct RunOutputs {
  std::vector<GeneratedOutput> outputs;
  std::vector<std::string> failures;  // theme images that could not be read
  // What the generated files declare, read from their lines as they were
  // made (see DeclaredNames); none when the plan lacks a declaring file.
  std::optional<std::vector<DeclaredName>> declaredNames;
};
RunOutputs MakeRunOutputs(const ProjectSettings& settings, const FieldList& fields,
                          const RunEnvironment& environment, const std::vector<PlannedFile>& plan,
                          const std::vector<ExtraOutput>& extras, const RunRecord* previous);

// Links and special files where the run would read, write or remove: at the
// outputs and at every file the last run's record holds (the stale ones to
// remove among them). One sentence each.
std::vector<std::string> OutputsPathProblems(const std::filesystem::path& output,
                                             const std::vector<GeneratedOutput>& outputs,
                                             const StoredRecord& stored);

}  // namespace tablesmith
