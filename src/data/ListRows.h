#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "data/Records.h"

namespace tablesmith {

// The texts of the first `count` rows that the generated list shows for these
// records: "N: " + the shown members joined by a blank + ": ", N being the
// record's place in the file. Integer members in decimal and Float members
// with their DECIMALS (six when none), as AGK's Str writes them.
std::vector<std::string> ListRowTexts(const FieldList& fields, const RecordTable& table,
                                      std::size_t count);

}  // namespace tablesmith
