#include "generator/ListRow.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>

namespace tablesmith {
namespace {

// AGK compares identifiers without regard to case.
bool SameAgkName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

std::optional<std::size_t> StringFieldNamed(const FieldList& fields, std::string_view name) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (SameAgkName(fields[i].FIELDNAME, name) && HasType(fields[i], kTypeString)) return i;
  }
  return std::nullopt;
}

bool HasKnownType(const FieldDefinition& field) {
  return HasType(field, kTypeString) || HasType(field, kTypeInteger) || HasType(field, kTypeFloat);
}

}  // namespace

bool ListRowShowsNameAndSurname(const FieldList& fields) {
  return StringFieldNamed(fields, "name") && StringFieldNamed(fields, "surname");
}

std::vector<std::size_t> ListRowMembers(const FieldList& fields) {
  if (ListRowShowsNameAndSurname(fields)) {
    return {*StringFieldNamed(fields, "name"), *StringFieldNamed(fields, "surname")};
  }
  std::vector<std::size_t> shown;
  for (std::size_t i = 1; i < fields.size() && shown.size() < 2; ++i) {
    if (HasKnownType(fields[i])) shown.push_back(i);
  }
  return shown;
}

}  // namespace tablesmith
