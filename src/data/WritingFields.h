#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "regen/FieldHistory.h"

namespace tablesmith {

// Which recorded field list a data file was written with. The file carries
// no version, so each list is tried, newest first, and the first that reads
// the whole file exactly (every record whole, no byte left over) is taken.
// Two lists that both read a file holding records but lay it out or name its
// values differently are an ambiguity: both are named, neither is guessed.
struct WritingFields {
  const RecordedFieldList* list = nullptr;  // the newest list that reads the file whole
  // An older list that reads it whole too, but lays it out or names its
  // values otherwise: an ambiguity.
  const RecordedFieldList* disagreeing = nullptr;
  std::vector<std::string> misfits;  // why each list tried does not read it
  bool Found() const { return list && !disagreeing; }
};

WritingFields FindWritingFields(std::string_view bytes, const FieldHistory& history);

// Why no list was taken, for a message after the data file's name: the two
// lists of an ambiguity with "--from-list N" to choose one, or each list and
// why it does not read the file.
std::string DescribeNoWritingFields(const WritingFields& found);

}  // namespace tablesmith
