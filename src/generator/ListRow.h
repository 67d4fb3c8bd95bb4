#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "model/FieldDefinition.h"

namespace tablesmith {

// What a row of the generated list view shows: the record number, then up to
// two members of the record, each followed by ": " as the file utilities'
// loadfile builds the row text.

// True when the table has String fields named `name` and `surname` (AGK
// compares names without case): the row then shows those two.
bool ListRowShowsNameAndSurname(const FieldList& fields);

// The fields whose values a row shows, as indexes into `fields`: `name` and
// `surname` as above, or else the first two fields of a known type after the
// first field (which is taken to be the record's key).
std::vector<std::size_t> ListRowMembers(const FieldList& fields);

// The text of row `recordNumber` with each shown field's name standing in for
// its value ("1: name surname: "): the rows of the wizard's list preview.
std::string SampleListRow(int recordNumber, const FieldList& fields);

}  // namespace tablesmith
