/*
 * Validates a field definition's texts and type word, returning the first problem as a one-line
 * message.
 */
#include "model/FieldDefinition.h"

#include "model/InputText.h"
#include "model/NearestName.h"
#include "model/Utf8.h"

namespace tablesmith {
namespace {

std::optional<std::string> CheckLength(std::string_view what, std::string_view value,
                                       std::size_t limit) {
  // A text problem is reported ahead of the length, which is then not measured.
  if (auto problem = ProblemWithText(value)) {
    return std::string(what) + " " + QuotedExcerpt(value) + " " + *problem;
  }
  // Length is counted in characters, not bytes: a 40-character FIELDNAME gives "is 40 characters
  // long; at most 39 are allowed".
  const std::size_t length = Utf8Length(value);
  if (length <= limit) return std::nullopt;
  return std::string(what) + " " + QuotedExcerpt(value) + " is " + std::to_string(length) +
         " characters long; at most " + std::to_string(limit) + " are allowed";
}

}  // namespace

std::optional<std::string> CheckFieldTexts(const FieldDefinition& field) {
  // Only the first failing text is reported, in the order description, name, type.
  if (auto error = CheckLength("FIELD_DESCRPTION", field.FIELD_DESCRPTION, kDescriptionMaxLength))
    return error;
  if (auto error = CheckLength("FIELDNAME", field.FIELDNAME, kFieldNameMaxLength)) return error;
  return CheckLength("FIELDTYPE", field.FIELDTYPE, kFieldTypeMaxLength);
}

std::optional<std::string> CheckFieldDefinition(const FieldDefinition& field) {
  if (auto error = CheckFieldTexts(field)) return error;
  const std::string_view type = field.FIELDTYPE;
  // An empty type passes, and every known type word is a candidate for DidYouMean.
  if (!type.empty() && TypeNamed(type) == FieldType::None) {
    std::vector<std::string> types;
    for (const FieldTypeInfo& info : kFieldTypes) types.emplace_back(info.word);
    return "FIELDTYPE " + QuotedExcerpt(field.FIELDTYPE) + " is not a known type" +
           DidYouMean(type, types) + "; use " + TypeWordList(", ") + " or an empty text";
  }
  return std::nullopt;
}

}  // namespace tablesmith
