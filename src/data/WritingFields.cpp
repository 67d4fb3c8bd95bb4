/*
 * Finds the recorded field list a data file was written with by trying each list, newest first,
 * and words the outcome when none is taken. The returned pointers point into the FieldHistory,
 * which must outlive the result.
 */
#include "data/WritingFields.h"

#include "data/DataError.h"
#include "data/DataFile.h"

namespace tablesmith {

WritingFields FindWritingFields(std::string_view bytes, const FieldHistory& history) {
  WritingFields found;
  for (auto list = history.lists.rbegin(); list != history.lists.rend(); ++list) {
    std::size_t records = 0;
    try {
      records = ReadDataFile(bytes, list->fields).records.size();
    } catch (const DataError& error) {
      found.misfits.push_back(DescribeRecordedFieldList(*list) + ": " + error.what());
      continue;
    }
    if (!found.list) {
      found.list = &*list;
      // A file without records reads alike with every list.
      if (records == 0) return found;
    } else if (!SameDataLayout(found.list->fields, list->fields)) {
      found.disagreeing = &*list;
      return found;
    }
  }
  return found;
}

std::string DescribeNoWritingFields(const WritingFields& found) {
  if (found.list && found.disagreeing) {
    return "it reads whole both as " + DescribeRecordedFieldList(*found.list) + " (" +
           DescribeFieldLayout(found.list->fields) + ") and as " +
           DescribeRecordedFieldList(*found.disagreeing) + " (" +
           DescribeFieldLayout(found.disagreeing->fields) +
           "), and a data file does not say which it was written with; choose with --from-list " +
           std::to_string(found.list->number) + " or --from-list " +
           std::to_string(found.disagreeing->number);
  }
  // When no list was taken, empty misfits means the history held no list to try.
  if (found.misfits.empty()) return "the output folder records no field list";
  std::string text = "no recorded field list reads it:";
  for (const std::string& misfit : found.misfits) text += "\n  " + misfit;
  return text;
}

}  // namespace tablesmith
