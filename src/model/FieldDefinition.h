#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/FieldType.h"

namespace tablesmith {

// One field of the table that the generated program manages.
struct FieldDefinition {
  std::int32_t ID = 0;
  std::string FIELD_DESCRPTION;
  std::string FIELDNAME;
  std::string FIELDTYPE;  // a type word of model/FieldType.h, or empty
  // The field's options (model/FieldOptions.h), each off when empty.
  std::optional<std::int32_t> DECIMALS = std::nullopt;  // a Float's digits shown after the point

  bool operator==(const FieldDefinition&) const = default;
};

// The field definitions in store order, as every generator walks them.
using FieldList = std::vector<FieldDefinition>;

inline constexpr std::size_t kDescriptionMaxLength = 39;
inline constexpr std::size_t kFieldNameMaxLength = 39;
inline constexpr std::size_t kFieldTypeMaxLength = 19;

// Checks that the three texts of a definition are printable single-line UTF-8
// within their limits. Returns a one-line error naming the value and the
// limit, or nothing when they fit.
std::optional<std::string> CheckFieldTexts(const FieldDefinition& field);

// Checks the three texts of a definition against their limits and the type
// against the known words (empty allowed). Returns a one-line error naming
// the value and the limit, or nothing when the definition fits.
std::optional<std::string> CheckFieldDefinition(const FieldDefinition& field);

}  // namespace tablesmith
