#pragma once

#include <string>
#include <string_view>

#include "data/Records.h"
#include "model/ProjectSettings.h"

namespace tablesmith {

// The generated program's data file, as its loadfile and SaveToFile functions
// read and write it with AGK's file commands: the record count as a 32-bit
// little-endian signed integer, then each record's values in store order of
// the stored fields: an Integer as 4 bytes little-endian two's complement, a
// Float as 4 bytes IEEE-754 single precision little-endian, a String as its
// UTF-8 bytes and one 0 byte. No header, no separators.

// Where a project's output folder holds the data file the program reads at
// its first start: "media/<TABLENAME>".
std::string DataFileRelativePath(const ProjectSettings& settings);

// The bytes of a data file holding the table's records.
std::string WriteDataFile(const RecordTable& table);

// Reads a data file written for the table's fields (all of them: the stored
// ones are picked here). Throws DataError when the bytes do not match the
// table, naming the record and field where they stop matching.
RecordTable ReadDataFile(std::string_view bytes, const FieldList& fields);

}  // namespace tablesmith
