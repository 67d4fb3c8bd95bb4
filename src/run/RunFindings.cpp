/*
 * Builds what the check compares with and runs it for both front ends. LoadCheckBasis gathers
 * themes, and CheckRun combines input problems, project findings, field-change warnings and
 * output-name problems. RefusedSettingValue applies the same rules to one setting. Values that
 * cannot be represented stop either function early, so the later checks only see values they can
 * handle.
 */
#include "run/RunFindings.h"

#include "check/CheckProject.h"
#include "run/OutputPlan.h"
#include "run/RunInputCheck.h"
#include "run/ThemeMedia.h"

namespace tablesmith {

CheckBasis LoadCheckBasis(const RunEnvironment& environment) {
  CheckBasis basis;
  basis.themes = LoadThemes(environment.mediaFolder, environment.ownThemes);
  if (!environment.ownThemes.empty()) {
    // Own-theme problems are looked for only when the project has its own themes folder.
    basis.themeProblems = OwnThemeProblems(environment.ownThemes, environment.mediaFolder);
  }
  return basis;
}

RunFindings CheckRun(const ProjectSettings& settings, const FieldList& fields,
                     const CheckBasis& basis) {
  RunFindings run;
  run.inputProblems = CheckRunInputs(settings, fields);
  if (!run.inputProblems.empty()) {
    for (const std::string& problem : run.inputProblems) {
      run.findings.push_back(ProjectFinding(Severity::Error, problem));
    }
    // Returning here leaves outputNameProblems empty.
    return run;
  }
  run.findings = CheckProject(settings, fields, basis.themes, basis.themeProblems,
                              basis.declaredNames ? &*basis.declaredNames : nullptr);
  if (basis.recordedFields) {
    for (Finding& finding : FieldChangeFindings(*basis.recordedFields, fields)) {
      run.findings.push_back(std::move(finding));
    }
  }
  run.outputNameProblems = CheckOutputPlan(settings, PlanOutputFiles(settings));
  for (const std::string& problem : run.outputNameProblems) {
    run.findings.push_back(ProjectFinding(Severity::Error, problem));
  }
  // TABLENAME names the data file in the media folder: one that leads out of
  // it can never be written. The setting's own finding tells it.
  if (auto problem = ProblemWithTableName(settings.TABLENAME)) {
    // Added after the findings were filled, so TABLENAME's problem makes the run unwritable
    // without appearing twice among the findings.
    run.outputNameProblems.push_back("TABLENAME " + *problem + ".");
  }
  return run;
}

std::vector<std::string> RefusedSettingValue(const ProjectSettings& settings,
                                             const SettingInfo& info, const ThemeShapes& themes) {
  // As in CheckRun, a value that cannot be represented is all that is told.
  std::vector<std::string> problems = CheckSettingInput(settings, info);
  if (!problems.empty()) return problems;
  for (const Finding& finding : CheckSettingValue(settings, info.name, themes)) {
    problems.push_back(finding.message);
  }
  // Only names this setting helps make; clashes between settings are left to CheckOutputPlan.
  for (std::string& problem : CheckOutputNamesOf(settings, info.name)) {
    problems.push_back(std::move(problem));
  }
  return problems;
}

}  // namespace tablesmith
