#pragma once

#include <optional>
#include <string>
#include <vector>

#include "check/Finding.h"
#include "generator/DeclaredNames.h"
#include "generator/ScreenLayout.h"
#include "model/FieldDefinition.h"
#include "model/ProjectSettings.h"
#include "run/RunEnvironment.h"

namespace tablesmith {

// What the check compares a project with besides its settings and fields:
// the themes a run can copy (with their button shapes), the problems of the
// project's own theme images, and the fields of the last run recorded in the
// output folder (nothing when it has no readable record).
struct CheckBasis {
  ThemeShapes themes;
  std::vector<std::string> themeProblems;
  std::optional<FieldList> recordedFields;
  // What the generated files of these very settings and fields declare, when
  // a run has made them already (RunOutputs); otherwise the check makes them.
  std::optional<std::vector<DeclaredName>> declaredNames;
};

// The themes and theme problems of the run's environment; the recorded
// fields are left to the caller, who reads the run record.
CheckBasis LoadCheckBasis(const RunEnvironment& environment);

// Everything both front ends tell about a project before a run.
struct RunFindings {
  // Values that no run can represent; when there are any, nothing else is
  // checked and the findings are these, as errors.
  std::vector<std::string> inputProblems;
  // Output names that no run can write, TABLENAME's among them (also among
  // the findings, as errors).
  std::vector<std::string> outputNameProblems;
  // The check's findings, a warning per field change since the recorded run,
  // then the output-name problems.
  Findings findings;

  // True when a run must not start whatever the user says.
  bool Unwritable() const { return !inputProblems.empty() || !outputNameProblems.empty(); }
};

// The one check of a run's inputs that the command line's check, its
// generate and the wizard's problems list all show.
RunFindings CheckRun(const ProjectSettings& settings, const FieldList& fields,
                     const CheckBasis& basis);

// Why a run would refuse the value that `settings` holds for the setting
// `info`, judged as CheckRun judges it: a value no run can represent, an
// error the check's setting rules find in it (CheckSettingValue, with
// `themes` the themes a run can copy), or an output name made from it that
// no run can write (CheckOutputNamesOf). One sentence per problem, naming the
// setting and the value; empty when a run takes the value. A front end
// refuses such a value before it saves it.
std::vector<std::string> RefusedSettingValue(const ProjectSettings& settings,
                                             const SettingInfo& info, const ThemeShapes& themes);

}  // namespace tablesmith
