/*
 * Chooses which fields a list row shows and builds the preview text of a row. When String fields
 * named name and surname both exist, those two are shown. Otherwise the first two fields after
 * field 0 that pass HasKnownType are shown. SampleListRow puts the chosen fields' names where
 * their values would go.
 */
#include "generator/ListRow.h"

#include <optional>
#include <string_view>

#include "model/Utf8.h"

namespace tablesmith {
namespace {

// The first field that matches both the name and the String kind wins. A non-String field called
// name is skipped and the search goes on.
std::optional<std::size_t> StringFieldNamed(const FieldList& fields, std::string_view name) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (SameIgnoringCase(fields[i].FIELDNAME, name) && ValueKindOf(fields[i]) == ValueKind::String)
      return i;
  }
  return std::nullopt;
}

}  // namespace

bool ListRowShowsNameAndSurname(const FieldList& fields) {
  return StringFieldNamed(fields, "name") && StringFieldNamed(fields, "surname");
}

std::vector<std::size_t> ListRowMembers(const FieldList& fields) {
  if (ListRowShowsNameAndSurname(fields)) {
    return {*StringFieldNamed(fields, "name"), *StringFieldNamed(fields, "surname")};
  }
  std::vector<std::size_t> shown;
  // Fewer than two qualifying fields give fewer indexes. For example, fields {id, b, c, d} where
  // only c and d pass HasKnownType give {2, 3}.
  for (std::size_t i = 1; i < fields.size() && shown.size() < 2; ++i) {
    if (HasKnownType(fields[i])) shown.push_back(i);
  }
  return shown;
}

std::string SampleListRow(int recordNumber, const FieldList& fields) {
  std::string row = std::to_string(recordNumber) + ": ";
  bool first = true;
  for (std::size_t i : ListRowMembers(fields)) {
    if (!first) row += ' ';
    row += fields[i].FIELDNAME;
    first = false;
  }
  // With no shown fields, row 3 becomes "3: : ".
  return row + ": ";
}

}  // namespace tablesmith
