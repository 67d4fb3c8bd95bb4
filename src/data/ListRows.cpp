/*
 * Builds the texts of the first rows the generated list shows. Each list member's place among all
 * fields is mapped to its place among the stored values, and those values are formatted as AGK's
 * Str formats them.
 */
#include "data/ListRows.h"

#include "generator/ListRow.h"
#include "model/FieldOptions.h"

namespace tablesmith {

std::vector<std::string> ListRowTexts(const FieldList& fields, const RecordTable& table,
                                      std::size_t count) {
  // Where each field's value sits in a record: records hold the stored fields only.
  std::vector<std::size_t> valueIndex(fields.size(), 0);
  // Each field gets the count of stored fields before it. For example, fields Integer, untyped,
  // String give 0, 1, 1, so the String's value is at index 1.
  for (std::size_t f = 0, stored = 0; f < fields.size(); ++f) {
    valueIndex[f] = stored;
    if (IsStoredField(fields[f])) ++stored;
  }
  const std::vector<std::size_t> members = ListRowMembers(fields);
  std::vector<std::string> rows;
  for (std::size_t r = 0; r < table.records.size() && r < count; ++r) {
    std::string shown;
    for (std::size_t member : members) {
      if (!shown.empty()) shown += ' ';
      const std::size_t v = valueIndex[member];
      // If a member's index is past the end of the record, only the separator before it is added.
      if (v < table.records[r].size()) {
        shown += AgkStrText(table.records[r][v], ShownDecimals(fields[member]).value_or(6));
      }
    }
    rows.push_back(std::to_string(r + 1) + ": " + shown + ": ");
  }
  return rows;
}

}  // namespace tablesmith
