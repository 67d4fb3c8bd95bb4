#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/DataFieldChange.h"
#include "model/FieldDefinition.h"
#include "model/ProjectSettings.h"
#include "regen/RegenerationPlan.h"
#include "run/ExtraOutput.h"
#include "run/RunEnvironment.h"
#include "run/RunFindings.h"
#include "run/RunObserver.h"
#include "run/RunOptions.h"
#include "run/RunReport.h"

namespace tablesmith {

// What a run writes from: the settings, the fields, and the files it writes
// besides the generated ones (such as the data file of initial records).
struct RunInput {
  ProjectSettings settings;
  FieldList fields;
  std::vector<ExtraOutput> extras;
  // The recorded field list the folder's data file was written with, when the
  // user names it (`--from-list N`); 0: found as FindDataFieldChange finds it.
  int dataFromList = 0;
  // What the run does with the folder's data file when it was written for
  // other fields (PreparedRun::dataChange), as the user decided it.
  std::optional<DataFileDecision> dataFile = {};
};

// A run worked out to the last byte without writing anything: the check's
// findings, why the run cannot start (if it cannot), and otherwise every
// output made in memory and classed against the disk and the run record.
struct PreparedRun {
  RunInput input;
  RunEnvironment environment;
  RunFindings findings;
  // Why nothing can be written, one sentence each: the inputs and output
  // names the check reports as unwritable, extras that leave the folder or
  // take the theme's place, a missing theme, and links or special files where
  // the run reads or writes. When there are any, there is no plan.
  std::vector<std::string> refusals;
  std::vector<std::string> failures;  // theme images that cannot be read
  RegenerationPlan plan;
  // The folder holds the marker of a run that never completed; the run
  // will say so and compare every file again.
  bool previousRunInterrupted = false;
  // The folder's data file (media/TABLENAME) when it was written for other
  // fields than the run's and the run does not write it itself: what the
  // front end asks the user about before ApplyRun (RunInput::dataFile).
  std::optional<DataFieldChange> dataChange;

  bool Refused() const { return !refusals.empty(); }
};

// Reads the run record once, checks the inputs (the output names included),
// makes every output in memory and classes it, and finds whether the
// folder's data file was written for other fields. Writes nothing; the findings
// with errors do not stop it, so that a front end may write anyway.
PreparedRun PrepareRun(RunInput input, const RunEnvironment& environment);

// Writes a prepared run into OUTPUTFOLDER under the folder's lock. The
// folder is looked at again once the lock is held: when another run or the
// user changed it since the preparation (its record or any file the plan
// read), the run is prepared again, so that the writes follow the folder as
// it is. Edited files are decided by the policy of `options` or, under Ask,
// by the observer. A refused preparation is reported as a refused run, with
// nothing written.
RunReport ApplyRun(PreparedRun prepared, RunObserver* observer = nullptr,
                   const RunOptions& options = {});

}  // namespace tablesmith
