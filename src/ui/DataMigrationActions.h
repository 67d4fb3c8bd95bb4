#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/DataFieldChange.h"
#include "data/DataMigration.h"
#include "model/ProjectSettings.h"
#include "run/ExtraOutput.h"
#include "run/RunReport.h"

class QWidget;

namespace tablesmith::ui {

// What the user decided for the output folder's data file: the run writes
// it (RunInput::dataFile); `migration` says what the conversion did.
struct DataMigrationStep {
  DataFieldChange change;
  DataFileDecision decision;
  std::optional<Migration> migration;
};

// Before a run: when the output folder holds a data file written for other
// fields (`change`, as the run's preparation found it), asks (DataChangeDialog)
// whether to migrate it, keep it or cancel. Returns false when the run must
// not go on; `step` holds the decision for the run (the conversion is made
// now, so that a value that does not convert stops the run before any write).
bool DecideDataChange(QWidget* parent, const ProjectSettings& settings, const FieldList& fields,
                      std::optional<DataFieldChange> change,
                      std::optional<DataMigrationStep>& step);

// After the run: what was done with the data file, for the final message;
// empty when nothing was converted.
std::string DescribeDataMigration(const DataMigrationStep& step, const RunReport& report);

// File > "Migrate a Data File...": converts a data file (such as a copy taken
// from a device) to the project's fields. The old fields are the output
// folder's recorded field list that reads the file (the user chooses between
// two that both do); only when none does, a definitions file the user chooses.
void MigrateDataFileCopy(QWidget* parent, const ProjectSettings& settings, const FieldList& fields);

}  // namespace tablesmith::ui
