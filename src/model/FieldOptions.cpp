/*
 * Checks and reads a field's optional whole-number settings, reaching each one through the member
 * pointer of its kFieldOptions row.
 */
#include "model/FieldOptions.h"

#include <charconv>

namespace tablesmith {

bool HasOptions(const FieldDefinition& field) {
  for (const FieldOptionInfo& option : kFieldOptions) {
    if ((field.*option.member).has_value()) return true;
  }
  return false;
}

std::optional<int> ShownDecimals(const FieldDefinition& field) {
  // DECIMALS passes through only when OptionProblem finds nothing: 3 on a Float field is kept,
  // while 9 on a Float or 2 on an Integer gives nothing.
  if (OptionProblem(field, kDecimalsOption)) return std::nullopt;
  return field.DECIMALS;
}

std::optional<std::string> OptionProblem(const FieldDefinition& field,
                                         const FieldOptionInfo& option) {
  const std::optional<std::int32_t> value = field.*option.member;
  if (!value) return std::nullopt;
  const std::string set = std::string(option.name) + " " + std::to_string(*value);
  // The type is checked before the range, so an out-of-range value on the wrong type reports the
  // type.
  if (TypeOf(field) != option.onlyFor) {
    const std::string type = field.FIELDTYPE.empty() ? "no type" : "type " + field.FIELDTYPE;
    return set + " is set on a field of " + type + ", but only a " +
           std::string(TypeWord(option.onlyFor)) + " field takes it";
  }
  if (*value < option.least || *value > option.most) {
    return set + " is outside " + std::to_string(option.least) + " to " +
           std::to_string(option.most);
  }
  return std::nullopt;
}

std::optional<std::string> OptionsProblem(const FieldDefinition& field) {
  for (const FieldOptionInfo& option : kFieldOptions) {
    if (auto problem = OptionProblem(field, option)) return problem;
  }
  return std::nullopt;
}

std::optional<std::int32_t> OptionValueFromText(std::string_view text) {
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars takes no '+' or leading blank and fails past 32 bits, and the end check refuses
  // trailing text such as "3x".
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace tablesmith
