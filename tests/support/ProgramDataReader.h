#pragma once

#include <string>
#include <vector>

#include "model/FieldDefinition.h"

namespace tablesmith::test {

// What the generated program does with its data file, read from the code that
// WriteFileUtilsInc writes: loadfile's ReadInteger/ReadFloat/ReadString calls
// after the record count, in order, and SaveToFile's matching writes.
struct GeneratedFileCode {
  std::vector<std::string> loadCommands;  // "Integer", "Float" or "String" per member
  std::vector<std::string> saveCommands;
  bool countFirst = false;  // SaveToFile writes the record count before the records
};
GeneratedFileCode ReadGeneratedCode(const FieldList& fields);

// A reader that follows the generated loadfile: ReadInteger and ReadFloat take
// 4 bytes little-endian, ReadString takes the bytes up to a 0 byte. Integers
// in decimal, Floats with "%.9g", Strings as they are.
std::vector<std::vector<std::string>> ReadAsTheProgram(const GeneratedFileCode& code,
                                                       const std::string& bytes);

}  // namespace tablesmith::test
