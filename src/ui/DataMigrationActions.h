#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/DataMigration.h"
#include "model/ProjectSettings.h"
#include "run/DataFieldChange.h"
#include "run/ExtraOutput.h"

class QWidget;

namespace tablesmith::ui {

// A data file to convert once the run that changes its fields went through,
// so that the program and its data change together.
struct DataMigrationStep {
  DataFieldChange change;
  std::string oldBytes;
  Migration migration;
};

// Before a run: when the fields changed and the output folder holds a data
// file the run does not write itself, asks (DataChangeDialog) whether to
// migrate it, keep it or cancel. Returns false when the run must not go on;
// `step` holds the conversion when the user chose to migrate (converted now,
// so that a value that does not convert stops the run before any write).
bool DecideDataChange(QWidget* parent, const ProjectSettings& settings, const FieldList& fields,
                      const std::vector<ExtraOutput>& extras,
                      std::optional<DataMigrationStep>& step);

// After the run: writes the converted data file, keeping the old one beside
// it. Returns what was done, for the final message; a failure is shown in a
// box of its own and returns an empty text.
std::string FinishDataMigration(QWidget* parent, const DataMigrationStep& step);

// File > "Migrate a Data File...": converts a data file (such as a copy taken
// from a device) to the project's fields. The old fields are those recorded
// in the output folder when they differ from the project's, else those of a
// definitions file the user chooses.
void MigrateDataFileCopy(QWidget* parent, const ProjectSettings& settings, const FieldList& fields);

}  // namespace tablesmith::ui
