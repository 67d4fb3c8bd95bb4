/*
 * Converts record values to text and gives default values by a field's value kind. A field counts
 * as stored exactly when its type is known, and StoredFields keeps those fields in their order.
 */
#include "data/Records.h"

#include <charconv>
#include <cstdio>

namespace tablesmith {

bool IsStoredField(const FieldDefinition& field) { return HasKnownType(field); }

FieldList StoredFields(const FieldList& fields) {
  FieldList stored;
  for (const FieldDefinition& field : fields) {
    if (IsStoredField(field)) stored.push_back(field);
  }
  return stored;
}

std::string ValueText(const RecordValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  char buffer[64];
  // to_chars without a precision gives the shortest text that reads back as the same value, such
  // as "0.1" for 0.1f. A 64-byte buffer holds any float or int32.
  const char* end =
      std::holds_alternative<float>(value)
          ? std::to_chars(buffer, buffer + sizeof buffer, std::get<float>(value)).ptr
          : std::to_chars(buffer, buffer + sizeof buffer, std::get<std::int32_t>(value)).ptr;
  return std::string(buffer, static_cast<std::size_t>(end - buffer));
}

std::string AgkStrText(const RecordValue& value, int floatDecimals) {
  if (const auto* real = std::get_if<float>(&value)) {
    char buffer[64];
    // The float is widened to double for printf. For example, 2.5f with 2 decimals gives "2.50".
    std::snprintf(buffer, sizeof buffer, "%.*f", floatDecimals, static_cast<double>(*real));
    return buffer;
  }
  return ValueText(value);
}

RecordValue RecordNumberValue(const FieldDefinition& field, std::int32_t number) {
  const ValueKind kind = ValueKindOf(field);
  // The number takes the field's kind, so a String first field holds "3" for record 3. Any other
  // kind keeps the int32.
  if (kind == ValueKind::Float) return static_cast<float>(number);
  if (kind == ValueKind::String) return std::to_string(number);
  return number;
}

RecordValue EmptyValueOf(const FieldDefinition& field) {
  const ValueKind kind = ValueKindOf(field);
  if (kind == ValueKind::String) return std::string();
  if (kind == ValueKind::Float) return 0.0f;
  return std::int32_t{0};
}

}  // namespace tablesmith
