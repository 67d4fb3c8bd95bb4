/*
 * Decides whether the output folder's data file holds records for fields other than the current
 * ones. It compares the fields in the folder's run record with the given list. Nothing is found
 * unless the table name passes IsPlainTableName, media/<TABLENAME> is a regular file, the record
 * reads, and the field changes are not empty. The description turns the result into text for the
 * user.
 */
#include "run/DataFieldChange.h"

#include <system_error>

#include "model/PathText.h"
#include "regen/RunRecord.h"

namespace tablesmith {

std::optional<FieldList> RecordedFields(const std::string& outputFolder) {
  // With no folder named there is no record to read.
  if (outputFolder.empty()) return std::nullopt;
  StoredRecord stored = ReadRunRecord(PathFromUtf8(outputFolder));
  if (!stored.record) return std::nullopt;
  return std::move(stored.record->fields);
}

std::optional<DataFieldChange> FindDataFieldChange(const ProjectSettings& settings,
                                                   const FieldList& fields) {
  const std::string& name = settings.TABLENAME;
  if (!IsPlainTableName(name)) return std::nullopt;
  DataFieldChange change;
  change.relativePath = "media/" + name;
  change.file = PathFromUtf8(settings.OUTPUTFOLDER) / "media" / PathFromUtf8(name);
  std::error_code error;
  // A filesystem error makes this false, so an unreadable file counts as no data file.
  if (!std::filesystem::is_regular_file(change.file, error)) return std::nullopt;
  auto recorded = RecordedFields(settings.OUTPUTFOLDER);
  if (!recorded) return std::nullopt;
  change.changes = FieldChangesBetween(*recorded, fields);
  if (change.changes.empty()) return std::nullopt;
  change.recordedFields = std::move(*recorded);
  return change;
}

std::string DescribeDataFieldChange(const DataFieldChange& change) {
  std::string text = "The fields changed since the last run into this folder, and its data file " +
                     PathToUtf8(change.file) + " holds records written for the old fields:";
  // Each change goes on its own line, indented by two blanks.
  for (const FieldChange& each : change.changes) text += "\n  " + DescribeFieldChange(each);
  return text;
}

}  // namespace tablesmith
