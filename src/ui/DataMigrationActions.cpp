/*
 * Carries out the user's side of a data file migration, either before a run or from the File menu.
 * Before a run, it asks through DataChangeDialog and converts at once; from the menu, it converts
 * a file the user picks. Both paths go through ConvertAsking, which tries a strict conversion and,
 * after a yes, a lossy one. The run path hands back a DataMigrationStep for the run to write. The
 * menu path writes the file itself with WriteMigration and shows the report.
 */
#include "ui/DataMigrationActions.h"

#include "data/DataError.h"
#include "data/DefinitionsFile.h"
#include "data/InitialRecords.h"
#include "data/WritingFields.h"
#include "model/PathText.h"
#include "model/Utf8.h"
#include "ui/AppName.h"
#include "ui/DataChangeDialog.h"
#include "ui/FileDialog.h"
#include "ui/Platform.h"
#include "ui/QtPath.h"

namespace tablesmith::ui {
namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

// Converts the records; a value that does not convert asks whether to write
// its nearest value in its place. Nothing when the user declines or the file
// cannot be converted (said in a box).
std::optional<Migration> ConvertAsking(QWidget* parent, const std::string& file,
                                       const std::string& bytes, const FieldList& oldFields,
                                       const FieldList& newFields) {
  MigrationOptions options;
  // The first try is strict because options keeps its defaults. The catch clauses are tried in
  // order, so ConversionRefused gets the question before the general DataError warning.
  try {
    return MigrateRecords(bytes, oldFields, newFields, options);
  } catch (const ConversionRefused& error) {
    const QString question = QStringLiteral(
                                 "%1: %2\n\nConvert anyway, writing the nearest value (the nearest "
                                 "whole number, or 0 for a text that is no number) for every value "
                                 "that does not convert? Each loss is listed afterwards.")
                                 .arg(Text(file), Text(error.what()));
    if (MessageBox::question(parent, kAppName, question) != QMessageBox::Yes) return std::nullopt;
  } catch (const DataError& error) {
    MessageBox::warning(parent, kAppName,
                        QStringLiteral("%1 cannot be converted: %2\n\nNothing was written.")
                            .arg(Text(file), Text(error.what())));
    return std::nullopt;
  }
  // Reached only after a yes: the same conversion runs again with lossy set, writing nearest
  // values such as 0 for a text that is no number.
  options.lossy = true;
  return MigrateRecords(bytes, oldFields, newFields, options);
}

// Writes the converted file; a box says what went wrong. Returns the report.
std::string WriteMigration(QWidget* parent, const std::filesystem::path& file,
                           const std::string& oldBytes, const Migration& migration) {
  const WrittenMigration replaced = WriteMigratedDataFile(file, oldBytes, migration);
  if (replaced.error) {
    MessageBox::warning(parent, kAppName, Text(*replaced.error));
    // An empty report tells the caller that the write failed and the box was already shown.
    return {};
  }
  return DescribeMigration(PathToUtf8(file), migration, PathToUtf8(replaced.backup));
}

}  // namespace

bool DecideDataChange(QWidget* parent, const ProjectSettings& settings, const FieldList& fields,
                      std::optional<DataFieldChange> change,
                      std::optional<DataMigrationStep>& step) {
  // Cleared first, so a cancel or a folder with no change leaves no decision from an earlier run.
  step.reset();
  if (!change) return true;
  DataChangeDialog dialog(*change, parent);
  dialog.exec();
  if (dialog.choice() == DataChangeDialog::Choice::Cancel) return false;
  // Keep and HoldsRunFields end here with no new bytes. Only HoldsRunFields marks the old file as
  // already holding the run's fields.
  DataFileDecision decision{change->relativePath, change->oldBytes, std::nullopt,
                            dialog.choice() == DataChangeDialog::Choice::HoldsRunFields};
  std::optional<Migration> migration;
  if (dialog.choice() == DataChangeDialog::Choice::Migrate) {
    if (change->ambiguousWithList != 0) {
      // An ambiguous file is looked up again against the chosen recorded list, so recordedFields
      // below are that list's fields. If that lookup finds no change, the run goes on with step
      // left empty.
      change = FindDataFieldChange(settings, fields, change->ambiguousWithList);
      if (!change) return true;
    }
    migration = ConvertAsking(parent, PathToUtf8(change->file), change->oldBytes,
                              change->recordedFields, fields);
    // A declined or failed conversion stops the run before anything is written.
    if (!migration) return false;
    decision.newBytes = migration->bytes;
    // The converted bytes fit the run's fields, so they are marked as holding them.
    decision.holdsRunFields = true;
  }
  step = DataMigrationStep{std::move(*change), std::move(decision), std::move(migration)};
  return true;
}

std::string DescribeDataMigration(const DataMigrationStep& step, const RunReport& report) {
  // Empty unless a conversion was made and the run reports where it kept the old file.
  if (!step.migration || !report.dataBackup) return {};
  return DescribeMigration(PathToUtf8(step.change.file), *step.migration,
                           PathToUtf8(*report.dataBackup));
}

namespace {

// The fields the data file was written with: the output folder's recorded
// list that reads it (the user picks one of two that both do), else a
// definitions file the user chooses. Nothing when the user cancels.
std::optional<FieldList> FieldsWritingFile(QWidget* parent, const std::string& file,
                                           const std::string& bytes,
                                           const std::string& outputFolder) {
  // With no output folder set, there is no recorded history to search.
  const StoredFieldHistory stored =
      outputFolder.empty() ? StoredFieldHistory{} : ReadFieldHistory(PathFromUtf8(outputFolder));
  const WritingFields found = FindWritingFields(bytes, stored.history);
  if (found.Found()) return found.list->fields;
  // Two recorded lists both read the file whole, so the user picks. Yes means the first button
  // (found.list), No the second, and anything else cancels.
  if (found.list && found.disagreeing) {
    const auto answer = MessageBox::choose(
        parent, kAppName,
        QStringLiteral("%1 reads whole both as %2 (%3) and as %4 (%5). A data file does not say "
                       "which fields it was written with: which is it?")
            .arg(Text(file), Text(DescribeRecordedFieldList(*found.list)),
                 Text(DescribeFieldLayout(found.list->fields)),
                 Text(DescribeRecordedFieldList(*found.disagreeing)),
                 Text(DescribeFieldLayout(found.disagreeing->fields))),
        QStringLiteral("Field list %1").arg(found.list->number),
        QStringLiteral("Field list %1").arg(found.disagreeing->number));
    if (answer == QMessageBox::Yes) return found.list->fields;
    if (answer == QMessageBox::No) return found.disagreeing->fields;
    return std::nullopt;
  }
  // No recorded list reads the file, so the user names a definitions file instead.
  const QString list = FileDialog::getOpenFileName(
      parent, QStringLiteral("Open the Field List the Data File Was Written For"), QString(),
      QStringLiteral("Field lists (*.csv *.json);;All files (*)"));
  if (list.isEmpty()) return std::nullopt;
  try {
    return ReadFieldsFile(PathFromQString(list));
  } catch (const DataError& error) {
    MessageBox::warning(parent, kAppName, Text(error.what()));
    return std::nullopt;
  }
}

}  // namespace

void MigrateDataFileCopy(QWidget* parent, const ProjectSettings& settings,
                         const FieldList& fields) {
  const QString file = FileDialog::getOpenFileName(parent, QStringLiteral("Migrate a Data File"),
                                                   QString(), QStringLiteral("All files (*)"));
  if (file.isEmpty()) return;
  const std::filesystem::path path = PathFromQString(file);
  std::string bytes;
  try {
    bytes = ReadFileBytes(path);
  } catch (const DataError& error) {
    MessageBox::warning(parent, kAppName, Text(error.what()));
    return;
  }
  const std::optional<FieldList> oldFields =
      FieldsWritingFile(parent, PathToUtf8(path), bytes, settings.OUTPUTFOLDER);
  if (!oldFields) return;
  const auto migration = ConvertAsking(parent, PathToUtf8(path), bytes, *oldFields, fields);
  if (!migration) return;
  // Identical output means the file already fits the fields, so it is left untouched.
  if (migration->bytes == bytes) {
    MessageBox::information(
        parent, kAppName,
        QStringLiteral("%1 already fits the fields; nothing was written.").arg(file));
    return;
  }
  const std::string report = WriteMigration(parent, path, bytes, *migration);
  // An empty report means WriteMigration has already warned.
  if (!report.empty()) MessageBox::information(parent, kAppName, Text(report));
}

}  // namespace tablesmith::ui
