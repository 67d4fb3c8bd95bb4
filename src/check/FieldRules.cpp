/*
 * Checks each field definition on its own (name, type, DECIMALS option and description label
 * width) and then the project's field list as a whole. A single pass over the fields feeds a map
 * of case-folded names, so a repeated name is found against its first holder. An empty list gets
 * one project warning and no further checks. A first field of a known type other than Integer gets
 * a warning. HasUsableName lets the declared-name check leave out fields whose names this file
 * already reports.
 */
#include <string>
#include <unordered_map>

#include "check/AgkNames.h"
#include "check/Rules.h"
#include "model/FieldOptions.h"
#include "model/Utf8.h"

namespace tablesmith::rules {
namespace {

// The suggested name when no better one can be made; field 7 gives 'field7'.
std::string Fallback(const FieldDefinition& field) { return "field" + std::to_string(field.ID); }

// `earlier` is the first field before this one whose name AGK takes for the
// same, or null.
void CheckName(const FieldDefinition& field, const FieldDefinition* earlier, Findings& out) {
  const std::string& name = field.FIELDNAME;
  // The first three name checks each return after their error, so a field gets at most one of them
  // and is not also checked for a duplicate.
  if (name.empty()) {
    out.push_back(FieldFinding(Severity::Error, field, FieldPart::Name,
                               "the variable name is empty, so the record type gets a member "
                               "without a name and the project will not compile; enter a name "
                               "such as " +
                                   Quote(Fallback(field)) + "."));
    return;
  }
  // The rename suggestion is built from the bad name, with Fallback as the name to use when
  // nothing usable can be made from it.
  if (!IsAgkName(name)) {
    out.push_back(FieldFinding(
        Severity::Error, field, FieldPart::Name,
        Quote(name) + " is not an AGK name (an ASCII letter first, then letters, digits or _; " +
            "no spaces, dots, dashes, accents, # or $), so the project will not compile; " +
            "rename it, e.g. " + Quote(SuggestAgkName(name, Fallback(field))) + "."));
    return;
  }
  if (IsAgkKeyword(name)) {
    out.push_back(FieldFinding(Severity::Error, field, FieldPart::Name,
                               Quote(name) +
                                   " is an AGK keyword, so the project will not compile; "
                                   "rename it, e.g. " +
                                   Quote("f" + FoldAgkCase(name)) + "."));
    return;
  }
  // Only a warning and no return: a command name still compiles, so the duplicate check below
  // still runs for it.
  if (IsAgkCommand(name)) {
    out.push_back(FieldFinding(Severity::Warning, field, FieldPart::Name,
                               Quote(name) +
                                   " is also the name of an AGK command; the project compiles, "
                                   "but its code reads as a call of that command; consider "
                                   "e.g. " +
                                   Quote("f" + FoldAgkCase(name)) + "."));
  }
  // earlier is set only when the folded name was already in the map, so both exact repeats and
  // capitals-only repeats reach the code below.
  if (!earlier) return;
  // An exact spelling match is a literal repeat; otherwise the two names differ only in capitals,
  // e.g. 'Name' after field 2 'name'.
  const std::string why =
      earlier->FIELDNAME == name
          ? " is also the name of field " + std::to_string(earlier->ID) +
                ", so the record type gets that member twice"
          : " differs from field " + std::to_string(earlier->ID) + " " + Quote(earlier->FIELDNAME) +
                " only in capitals; AGK does not tell capitals apart, so both are the same "
                "member";
  out.push_back(
      FieldFinding(Severity::Error, field, FieldPart::Name,
                   Quote(name) + why + " and the project will not compile; rename one of them."));
}

void CheckType(const FieldDefinition& field, Findings& out) {
  // HasKnownType decides acceptance; the message then tells a missing type apart from an
  // unrecognised one.
  if (HasKnownType(field)) return;
  const std::string what =
      field.FIELDTYPE.empty()
          ? std::string(
                "the field has no type, so its member line in the record type has "
                "none and the project will not compile")
          : "the type " + Quote(field.FIELDTYPE) + " is not " + TypeWordList(" or ") +
                " as written (capitals count), so the project either does not compile or never "
                "loads, shows or saves this field";
  out.push_back(FieldFinding(Severity::Error, field, FieldPart::Type,
                             what + "; choose " + TypeWordList(" or ") + "."));
}

// A definitions file can carry DECIMALS on any field and with any number; the
// generated program then shows the field as it would without the option.
void CheckDecimals(const FieldDefinition& field, Findings& out) {
  // OptionProblem gives a sentence only when the DECIMALS option is wrong for this field; no value
  // means there is nothing to report.
  const std::optional<std::string> problem = OptionProblem(field, kDecimalsOption);
  if (!problem) return;
  const std::string clear =
      "tablesmith-cli fields change " + std::to_string(field.ID) + " --decimals none";
  // The advice depends on the type: a Float would show six decimals, while any other type ignores
  // the option entirely.
  const std::string fix =
      TypeOf(field) == FieldType::Float
          ? ", so the list and the form would show the value with six decimals as if it were "
            "not set; choose 0 to 6 decimals in the field form or clear it (" +
                clear + ")."
          : ", so the generated program ignores it; make the field a Float or clear it (" + clear +
                ").";
  out.push_back(FieldFinding(Severity::Error, field, FieldPart::Decimals, *problem + fix));
}

void CheckDescription(const ProjectSettings& settings, const FieldDefinition& field,
                      Findings& out) {
  const std::string& text = field.FIELD_DESCRPTION;
  // The quote error returns, so a description with both a quote and too much width gets only the
  // error.
  if (text.find('"') != std::string::npos) {
    out.push_back(FieldFinding(Severity::Error, field, FieldPart::Description,
                               "the description holds a double quote (\"), which ends the "
                               "label's AGK string (AGK strings have no escape), so the "
                               "project will not compile; use single quotes."));
    return;
  }
  // The label starts 4 pixels into the form; its edit box at EDITBOXOFFSET.
  const double room = settings.EDITBOXOFFSET - 4;
  // Estimated width is kCharacterWidthPerSize times the text size times the UTF-8 character count
  // without trailing spaces; e.g. 12 characters at size 20 give 240 times that constant.
  const double width = kCharacterWidthPerSize * settings.TEXTSOZE *
                       static_cast<double>(Utf8Length(WithoutTrailingSpaces(text)));
  // A text size of zero or less skips the warning; room is negative when EDITBOXOFFSET is under 4,
  // which the message shows as 0.
  if (settings.TEXTSOZE > 0 && width > room) {
    out.push_back(
        FieldFinding(Severity::Warning, field, FieldPart::Description,
                     "the label is about " + std::to_string(static_cast<int>(width)) +
                         " pixels wide at text size " + std::to_string(settings.TEXTSOZE) +
                         ", but " + std::to_string(std::max(0, static_cast<int>(room))) +
                         " lie before its edit box, so it runs under the box; shorten it or raise "
                         "EDITBOXOFFSET."));
  }
}

}  // namespace

// Used by the declared-name check to leave out fields that CheckName already reports as unusable.
bool HasUsableName(const FieldDefinition& field) {
  return IsAgkName(field.FIELDNAME) && !IsAgkKeyword(field.FIELDNAME);
}

void CheckFieldDefinitions(const ProjectSettings& settings, const FieldList& fields,
                           Findings& out) {
  // With no fields there is no first field to check either, so the function returns after this
  // warning.
  if (fields.empty()) {
    out.push_back(ProjectFinding(Severity::Warning,
                                 "The project has no fields, so its records hold nothing; add "
                                 "at least one field, e.g. 'id' of type Integer."));
    return;
  }
  // The first field of each name as AGK reads it (capitals folded), so that
  // a repeated name is found without comparing every pair of fields.
  std::unordered_map<std::string, const FieldDefinition*> firstOfName;
  firstOfName.reserve(fields.size());
  for (const FieldDefinition& field : fields) {
    // emplace keeps the first field stored for a folded name; a later field with the same folded
    // name gets isFirst false and that stored pointer as earlier. The pointers stay valid because
    // fields is not changed here.
    const auto [first, isFirst] = firstOfName.emplace(FoldAgkCase(field.FIELDNAME), &field);
    CheckName(field, isFirst ? nullptr : first->second, out);
    CheckType(field, out);
    CheckDecimals(field, out);
    CheckDescription(settings, field, out);
  }
  // A first field without a usable type is reported as such already.
  const FieldDefinition& first = fields.front();
  // Only a first field with a known type other than Integer gets this warning.
  if (HasKnownType(first) && TypeOf(first) != FieldType::Integer) {
    out.push_back(FieldFinding(Severity::Warning, first, FieldPart::Type,
                               "the first field holds the record number: the generated form "
                               "replaces what the user types into it by the record's number. "
                               "Make the first field an Integer such as 'id'."));
  }
}

}  // namespace tablesmith::rules
