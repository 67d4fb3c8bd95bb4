#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/FieldDefinition.h"

namespace tablesmith {

// How the fields that hold values (Integer, Float or String) differ between
// the list a data file was written for and a new list. The generated
// program's data file has no header: the field list alone says how its bytes
// are read, so any of these changes makes files written before unreadable
// (or read as garbage) by the new program. Fields are matched by FIELDNAME
// without regard to case; a field without a storable type holds no value and
// takes no part.
struct FieldChange {
  enum class Kind { Added, Removed, Retyped, Moved };
  Kind kind = Kind::Added;
  FieldDefinition before;  // the field as it was (not for Added)
  FieldDefinition after;   // the field as it is now (not for Removed)
  // 1-based places in the field lists, as the field table numbers them:
  // `place` in the new list (in the old one for Removed), `oldPlace` in the old.
  std::size_t place = 0;
  std::size_t oldPlace = 0;
};

// The changes in the order of the new list, removed fields last.
std::vector<FieldChange> FieldChangesBetween(const FieldList& before, const FieldList& after);

// "field 3 `level` String -> Integer", "field 4 `score` (Integer) added",
// "field 2 `note` (String) removed", "field 1 `name` moved (was field 2)".
std::string DescribeFieldChange(const FieldChange& change);

// The first pair of fields holding values whose names are equal without
// regard to case, as "the fields 2 and 5 are both named "x"", or nothing.
std::optional<std::string> SameNamedFields(const FieldList& fields);

}  // namespace tablesmith
