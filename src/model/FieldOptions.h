#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/FieldDefinition.h"
#include "model/FieldType.h"

namespace tablesmith {

// The options a field definition carries besides its four texts. Each is an
// optional whole number of FieldDefinition: empty means off, and a field with
// every option off is stored, written and generated exactly as a field was
// before options existed. The store's columns, the definitions files' columns
// and keys and the run record's field entries follow from these rows, so a
// further option is one more member and one more row.
struct FieldOptionInfo {
  std::string_view name;  // the column, key and entry name, as "DECIMALS"
  std::optional<std::int32_t> FieldDefinition::*member;
  FieldType onlyFor;  // the type whose fields take the option
  std::int32_t least;
  std::int32_t most;
  std::string_view flag;  // the command line's option, as "--decimals"
};

inline constexpr FieldOptionInfo kFieldOptions[] = {
    {"DECIMALS", &FieldDefinition::DECIMALS, FieldType::Float, 0, 6, "--decimals"},
};
inline constexpr const FieldOptionInfo& kDecimalsOption = kFieldOptions[0];

// True when any option of the field is set.
bool HasOptions(const FieldDefinition& field);

// The number of digits after the point that the generated program shows a
// Float field's value with; nothing when it shows it as Str does by default.
// Only a Float field whose DECIMALS is in range has them, so a misused option
// (which the check reports) changes no generated line.
std::optional<int> ShownDecimals(const FieldDefinition& field);

// What is wrong with the value of `option` on this field, as "DECIMALS 2 is
// set on a field of type Integer, but only a Float field takes it" or
// "DECIMALS 9 is outside 0 to 6"; nothing when it is off or fits.
std::optional<std::string> OptionProblem(const FieldDefinition& field,
                                         const FieldOptionInfo& option);

// The first problem of any option of the field, or nothing.
std::optional<std::string> OptionsProblem(const FieldDefinition& field);

// An option's value from its text: a whole number (an optional '-' and
// digits, within 32 bits), or nothing when the text is not one.
std::optional<std::int32_t> OptionValueFromText(std::string_view text);

}  // namespace tablesmith
