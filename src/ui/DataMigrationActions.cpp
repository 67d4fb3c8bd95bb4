#include "ui/DataMigrationActions.h"

#include "data/DataError.h"
#include "data/DefinitionsFile.h"
#include "data/InitialRecords.h"
#include "disk/DataFileReplacement.h"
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
// 0 (or empty text) in its place. Nothing when the user declines or the file
// cannot be converted (said in a box).
std::optional<Migration> ConvertAsking(QWidget* parent, const std::string& file,
                                       const std::string& bytes, const FieldList& oldFields,
                                       const FieldList& newFields) {
  MigrationOptions options;
  try {
    return MigrateRecords(bytes, oldFields, newFields, options);
  } catch (const ConversionRefused& error) {
    const QString question =
        QStringLiteral(
            "%1: %2\n\nConvert anyway, writing 0 (or empty text) for every value "
            "that does not convert? Each loss is listed afterwards.")
            .arg(Text(file), Text(error.what()));
    if (MessageBox::question(parent, kAppName, question) != QMessageBox::Yes) return std::nullopt;
  } catch (const DataError& error) {
    MessageBox::warning(parent, kAppName,
                        QStringLiteral("%1 cannot be converted: %2\n\nNothing was written.")
                            .arg(Text(file), Text(error.what())));
    return std::nullopt;
  }
  options.lossy = true;
  return MigrateRecords(bytes, oldFields, newFields, options);
}

// Writes the converted file; a box says what went wrong. Returns the report.
std::string WriteMigration(QWidget* parent, const std::filesystem::path& file,
                           const std::string& oldBytes, const Migration& migration) {
  const Replacement replaced = ReplaceKeepingBackup(file, oldBytes, migration.bytes);
  if (replaced.error) {
    MessageBox::warning(parent, kAppName, Text(*replaced.error));
    return {};
  }
  return DescribeMigration(PathToUtf8(file), migration, PathToUtf8(replaced.backup));
}

}  // namespace

bool DecideDataChange(QWidget* parent, const ProjectSettings& settings, const FieldList& fields,
                      const std::vector<ExtraOutput>& extras,
                      std::optional<DataMigrationStep>& step) {
  step.reset();
  auto change = FindDataFieldChange(settings, fields);
  if (!change) return true;
  for (const ExtraOutput& extra : extras) {
    if (SameIgnoringCase(extra.relativePath.generic_string(), change->relativePath)) return true;
  }
  DataChangeDialog dialog(*change, parent);
  dialog.exec();
  if (dialog.choice() == DataChangeDialog::Choice::Cancel) return false;
  if (dialog.choice() == DataChangeDialog::Choice::Keep) return true;
  std::string bytes;
  try {
    bytes = ReadFileBytes(change->file);
  } catch (const DataError& error) {
    MessageBox::warning(parent, kAppName, Text(error.what()));
    return false;
  }
  auto migration =
      ConvertAsking(parent, PathToUtf8(change->file), bytes, change->recordedFields, fields);
  if (!migration) return false;
  step = DataMigrationStep{std::move(*change), std::move(bytes), std::move(*migration)};
  return true;
}

std::string FinishDataMigration(QWidget* parent, const DataMigrationStep& step) {
  return WriteMigration(parent, step.change.file, step.oldBytes, step.migration);
}

void MigrateDataFileCopy(QWidget* parent, const ProjectSettings& settings,
                         const FieldList& fields) {
  const QString file = FileDialog::getOpenFileName(parent, QStringLiteral("Migrate a Data File"),
                                                   QString(), QStringLiteral("All files (*)"));
  if (file.isEmpty()) return;
  std::optional<FieldList> oldFields = RecordedFields(settings.OUTPUTFOLDER);
  if (!oldFields || FieldChangesBetween(*oldFields, fields).empty()) {
    const QString list = FileDialog::getOpenFileName(
        parent, QStringLiteral("Open the Field List the Data File Was Written For"), QString(),
        QStringLiteral("Field lists (*.csv *.json);;All files (*)"));
    if (list.isEmpty()) return;
    try {
      oldFields = ReadFieldsFile(PathFromQString(list));
    } catch (const DataError& error) {
      MessageBox::warning(parent, kAppName, Text(error.what()));
      return;
    }
  }
  const std::filesystem::path path = PathFromQString(file);
  std::string bytes;
  try {
    bytes = ReadFileBytes(path);
  } catch (const DataError& error) {
    MessageBox::warning(parent, kAppName, Text(error.what()));
    return;
  }
  const auto migration = ConvertAsking(parent, PathToUtf8(path), bytes, *oldFields, fields);
  if (!migration) return;
  const std::string report = WriteMigration(parent, path, bytes, *migration);
  if (!report.empty()) MessageBox::information(parent, kAppName, Text(report));
}

}  // namespace tablesmith::ui
