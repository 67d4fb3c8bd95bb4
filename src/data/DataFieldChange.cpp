/*
 * Works out whether the data file in an output folder's media folder was written with other fields
 * than the ones about to be generated, and describes what it finds. RecordedFields reads the
 * fields of the last run record. FindDataFieldChange reads the folder's field history and the
 * file's bytes, then settles which field list wrote the file. It uses the list numbered by the
 * caller if one is given, else a list noted for these bytes, else the newest list that reads the
 * file whole, with the run's fields counted as the newest. It then compares that list with the
 * run's fields. DescribeDataFieldChange turns the result into text for the user.
 */
#include "data/DataFieldChange.h"

#include <system_error>

#include "data/DataError.h"
#include "data/DataFile.h"
#include "data/InitialRecords.h"
#include "data/WritingFields.h"
#include "model/PathText.h"
#include "regen/FieldHistory.h"
#include "regen/RunRecord.h"

namespace tablesmith {
std::optional<FieldList> RecordedFields(const std::string& outputFolder) {
  // An empty folder setting means there is no run record to read.
  if (outputFolder.empty()) return std::nullopt;
  StoredRecord stored = ReadRunRecord(PathFromUtf8(outputFolder));
  if (!stored.record) return std::nullopt;
  // The fields are moved out of the local record, which is dropped on return.
  return std::move(stored.record->fields);
}

std::optional<DataFieldChange> FindDataFieldChange(const ProjectSettings& settings,
                                                   const FieldList& fields, int fromList) {
  const std::string& name = settings.TABLENAME;
  // Without a plain table name or an output folder there is no data file path to check, so no
  // change is reported.
  if (!IsPlainTableName(name) || settings.OUTPUTFOLDER.empty()) return std::nullopt;
  const std::filesystem::path output = PathFromUtf8(settings.OUTPUTFOLDER);
  DataFieldChange change;
  change.relativePath = DataFileRelativePath(settings);
  change.file = output / "media" / PathFromUtf8(name);
  std::error_code error;
  // The error_code overload turns a failure to inspect the path into "no file" instead of an
  // exception.
  if (!std::filesystem::is_regular_file(change.file, error)) return std::nullopt;
  const StoredFieldHistory stored = ReadFieldHistory(output);
  // With no recorded lists and no read problem there is nothing to compare against; past this
  // point a problem-free history has at least one list, so lists.back() below has an entry.
  if (stored.history.lists.empty() && !stored.problem) return std::nullopt;
  try {
    // A field history that could not be read goes through the same catch as an unreadable data
    // file, so both come back as a change with `unreadable` set rather than as an exception.
    if (stored.problem) throw DataError(*stored.problem);
    change.oldBytes = ReadFileBytes(change.file);
  } catch (const DataError& problem) {
    change.unreadable = problem.what();
    return change;
  }
  const FieldHistory& history = stored.history;

  const RecordedFieldList* written = nullptr;
  // A given list number is the only list tried; an unknown one is reported with the recorded
  // range. For example, lists 1 to 3 and fromList 5 give "records no field list 5 (it records 1 to
  // 3)".
  if (fromList != 0) {
    written = FindFieldList(history, fromList);
    if (!written) {
      change.unreadable = "the output folder records no field list " + std::to_string(fromList) +
                          " (it records 1 to " + std::to_string(history.lists.back().number) + ")";
      return change;
    }
  } else {
    written = KnownWritingList(history, change.relativePath, change.oldBytes);
  }
  if (!written) {
    // The run's fields join the lists tried, as the newest.
    FieldHistory withRun = history;
    if (JoinsFieldHistory(withRun, fields)) AddToFieldHistory(withRun, fields, "");
    const int runList = withRun.lists.back().number;
    const WritingFields found = FindWritingFields(change.oldBytes, withRun);
    if (!found.Found()) {
      // A miss whose matching list is the run's own means the file reads whole under both the
      // run's fields and `disagreeing`. That is an ambiguity only the user can settle.
      if (found.list && found.list->number == runList) {
        change.ambiguousWithList = found.disagreeing->number;
        change.unreadable = "it reads whole both with the fields of this run (" +
                            DescribeFieldLayout(fields) + ") and as " +
                            DescribeRecordedFieldList(*found.disagreeing) + " (" +
                            DescribeFieldLayout(found.disagreeing->fields) +
                            "), and a data file does not say which it was written with";
      } else {
        change.unreadable = DescribeNoWritingFields(found);
      }
      return change;
    }
    // The newest list that reads the file is the run's own, so the file already has this layout.
    if (found.list->number == runList) return std::nullopt;
    // The found list lives in the local copy, which ends with this block, so the pointer is taken
    // again from `history`.
    written = FindFieldList(history, found.list->number);
  }
  change.recordedFields = written->fields;
  change.writtenWith = DescribeRecordedFieldList(*written);
  change.writtenWithList = written->number;
  change.changes = FieldChangesBetween(change.recordedFields, fields);
  // A list that differs from the run's fields in no field change is not reported.
  if (change.changes.empty()) return std::nullopt;
  return change;
}

std::string DescribeDataFieldChange(const DataFieldChange& change) {
  // An unreadable result has no list or changes, so only the reason is given.
  if (change.unreadable) {
    return "The output folder's data file " + PathToUtf8(change.file) +
           " cannot be read with the fields: " + *change.unreadable;
  }
  std::string text = "The output folder's data file " + PathToUtf8(change.file) +
                     " was written with " + change.writtenWith + ", and the fields changed since:";
  for (const FieldChange& each : change.changes) text += "\n  " + DescribeFieldChange(each);
  return text;
}

}  // namespace tablesmith
