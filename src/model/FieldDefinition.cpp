#include "model/FieldDefinition.h"

#include "model/InputText.h"
#include "model/NearestName.h"
#include "model/Utf8.h"

namespace tablesmith {
namespace {

std::optional<std::string> CheckLength(std::string_view what, std::string_view value,
                                       std::size_t limit) {
  if (auto problem = ProblemWithText(value)) {
    return std::string(what) + " " + QuotedExcerpt(value) + " " + *problem;
  }
  const std::size_t length = Utf8Length(value);
  if (length <= limit) return std::nullopt;
  return std::string(what) + " " + QuotedExcerpt(value) + " is " + std::to_string(length) +
         " characters long; at most " + std::to_string(limit) + " are allowed";
}

}  // namespace

bool HasType(const FieldDefinition& field, std::string_view word) {
  return WithoutTrailingSpaces(field.FIELDTYPE) == word;
}

bool HasKnownType(const FieldDefinition& field) {
  return HasType(field, kTypeString) || HasType(field, kTypeInteger) || HasType(field, kTypeFloat);
}

std::optional<std::string> CheckFieldTexts(const FieldDefinition& field) {
  if (auto error = CheckLength("FIELD_DESCRPTION", field.FIELD_DESCRPTION, kDescriptionMaxLength))
    return error;
  if (auto error = CheckLength("FIELDNAME", field.FIELDNAME, kFieldNameMaxLength)) return error;
  return CheckLength("FIELDTYPE", field.FIELDTYPE, kFieldTypeMaxLength);
}

std::optional<std::string> CheckFieldDefinition(const FieldDefinition& field) {
  if (auto error = CheckFieldTexts(field)) return error;
  const std::string_view type = field.FIELDTYPE;
  if (!type.empty() && type != kTypeString && type != kTypeInteger && type != kTypeFloat) {
    const std::vector<std::string> types{std::string(kTypeString), std::string(kTypeInteger),
                                         std::string(kTypeFloat)};
    return "FIELDTYPE " + QuotedExcerpt(field.FIELDTYPE) + " is not a known type" +
           DidYouMean(type, types) + "; use String, Integer, Float or an empty text";
  }
  return std::nullopt;
}

}  // namespace tablesmith
