#include <optional>
#include <utility>

#include "disk/InterruptedRunMarker.h"
#include "disk/OutputFolderLock.h"
#include "disk/OutputPathCheck.h"
#include "model/PathText.h"
#include "model/Utf8.h"
#include "regen/RunRecord.h"
#include "run/OutputPlan.h"
#include "run/PreparedRun.h"
#include "run/RunInputCheck.h"
#include "run/RunOutputs.h"
#include "run/ThemeMedia.h"

namespace tablesmith {
namespace {

// Why a run must not write at all, found from its inputs alone.
std::vector<std::string> RunRefusals(const ProjectSettings& settings,
                                     const RunEnvironment& environment,
                                     const std::vector<ExtraOutput>& extras,
                                     const RunFindings& findings) {
  std::vector<std::string> refusals = findings.inputProblems;
  // The check stops at inputs it cannot represent; the names are told anyway.
  const std::vector<std::string> names = findings.inputProblems.empty()
                                             ? findings.outputNameProblems
                                             : CheckOutputPlan(settings, PlanOutputFiles(settings));
  refusals.insert(refusals.end(), names.begin(), names.end());
  for (std::string& problem : CheckExtraOutputs(extras, settings.THEME)) {
    refusals.push_back(std::move(problem));
  }
  if (auto problem =
          ThemeFolderProblem(settings.THEME, environment.mediaFolder, environment.ownThemes)) {
    refusals.push_back(*problem);
  }
  // The tool's own files and the folders every run writes into, looked at
  // before the lock is taken or the record read through them.
  const std::string record = std::string(kRecordFolderName) + "/" + std::string(kRecordFileName);
  for (std::string& problem :
       OutputPathProblems(PathFromUtf8(settings.OUTPUTFOLDER),
                          {kOutputLockFile, kRunMarkerFile, record, "media/" + settings.THEME})) {
    refusals.push_back(std::move(problem));
  }
  for (const ExtraOutput& extra : extras) {
    if (!extra.relativePath.empty() &&
        SameIgnoringCase(extra.relativePath.begin()->string(), kRecordFolderName)) {
      refusals.push_back(extra.namedBy + " would place " + extra.relativePath.generic_string() +
                         " in " + std::string(kRecordFolderName) +
                         ", the folder of the run record; choose another name");
    }
  }
  return refusals;
}

}  // namespace

PreparedRun PrepareRun(RunInput input, const RunEnvironment& environment) {
  PreparedRun run;
  run.environment = environment;
  const ProjectSettings& settings = input.settings;
  const std::filesystem::path output = PathFromUtf8(settings.OUTPUTFOLDER);
  // The record is read once: the check's field changes and the plan use it.
  StoredRecord stored;
  if (!settings.OUTPUTFOLDER.empty()) stored = ReadRunRecord(output);
  CheckBasis basis = LoadCheckBasis(environment);
  if (stored.record) basis.recordedFields = stored.record->fields;
  // The outputs are made before the check, which then reads the names they
  // declare instead of making the files a second time. Inputs that no run can
  // represent are left to the check alone.
  std::optional<RunOutputs> outputs;
  if (CheckRunInputs(settings, input.fields).empty()) {
    outputs = MakeRunOutputs(settings, input.fields, environment, PlanOutputFiles(settings),
                             input.extras, stored.record ? &*stored.record : nullptr);
    basis.declaredNames = std::move(outputs->declaredNames);
  }
  run.findings = CheckRun(settings, input.fields, basis);
  basis.declaredNames.reset();
  run.refusals = RunRefusals(settings, environment, input.extras, run.findings);
  if (run.refusals.empty() && outputs) {
    run.failures = std::move(outputs->failures);
    run.refusals = OutputsPathProblems(output, outputs->outputs, stored);
    if (run.refusals.empty()) {
      run.plan = PlanRegeneration(output, std::move(outputs->outputs), std::move(stored));
    }
    run.previousRunInterrupted = PreviousRunInterrupted(output);
    if (!DataFileExtra(settings, input.extras)) {
      run.dataChange = FindDataFieldChange(settings, input.fields, input.dataFromList);
    }
  }
  run.input = std::move(input);
  return run;
}

}  // namespace tablesmith
