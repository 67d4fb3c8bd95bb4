/*
 * Maps between a field's stored FIELDTYPE text, its FieldType and its ValueKind by a linear search
 * of the kFieldTypes rows. A type added as a row is therefore found by every lookup here without
 * code of its own.
 */
#include "model/FieldType.h"

#include "model/FieldDefinition.h"
#include "model/Utf8.h"

namespace tablesmith {
namespace {

// Returns null for FieldType::None, which has no row; the callers below turn that into an empty
// word or ValueKind::None.
const FieldTypeInfo* InfoOf(FieldType type) {
  for (const FieldTypeInfo& info : kFieldTypes) {
    if (info.type == type) return &info;
  }
  return nullptr;
}

}  // namespace

FieldType TypeOf(const FieldDefinition& field) {
  return TypeNamed(WithoutTrailingSpaces(field.FIELDTYPE));
}

FieldType TypeNamed(std::string_view word) {
  for (const FieldTypeInfo& info : kFieldTypes) {
    if (info.word == word) return info.type;
  }
  return FieldType::None;
}

std::string_view TypeWord(FieldType type) {
  const FieldTypeInfo* info = InfoOf(type);
  return info ? info->word : std::string_view{};
}

ValueKind ValueKindOf(FieldType type) {
  const FieldTypeInfo* info = InfoOf(type);
  return info ? info->value : ValueKind::None;
}

std::string TypeWordList(std::string_view beforeLast) {
  std::string list;
  const std::size_t count = std::size(kFieldTypes);
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) list += i + 1 == count ? beforeLast : std::string_view(", ");
    list += kFieldTypes[i].word;
  }
  return list;
}

}  // namespace tablesmith
