/*
 * Checks that settings and field definitions can be stored before anything is generated.
 * CheckSettingInput judges one setting; CheckRunInputs runs it over every setting in AllSettings
 * order and then checks each field's texts, giving one sentence per problem.
 */
#include "run/RunInputCheck.h"

#include "model/InputText.h"
#include "model/Utf8.h"

namespace tablesmith {

std::vector<std::string> CheckSettingInput(const ProjectSettings& settings,
                                           const SettingInfo& info) {
  std::vector<std::string> problems;
  // Numbers are held as numbers and always fit.
  if (info.IsText()) {
    // The value is assigned into a throwaway settings object, so AssignSetting applies its text
    // rules without changing the caller's settings; its error becomes the problem.
    ProjectSettings scratch;
    if (auto error = AssignSetting(scratch, info, SettingValueText(settings, info))) {
      problems.push_back(*error);
    }
  }
  // Checked only for AGKVERSION: the value must be one of the two editions.
  if (info.name == "AGKVERSION" && !IsEdition(settings, kAgkClassic) &&
      !IsEdition(settings, kAgkStudio)) {
    problems.push_back("AGKVERSION " + QuotedExcerpt(settings.AGKVERSION) +
                       " names no edition; use \"" + std::string(kAgkClassic) + "\" or \"" +
                       std::string(kAgkStudio) + "\".");
  }
  if (info.name == "PROJECTNAME") {
    const std::string_view project = WithoutTrailingSpaces(settings.PROJECTNAME);
    // Trailing spaces are removed first, so "   " and ".agk " also leave the project file without
    // a name.
    if (project.empty() || project == ".agk") {
      problems.push_back("PROJECTNAME " + QuotedExcerpt(settings.PROJECTNAME) +
                         " gives the project file no name; enter the project's name.");
    }
  }
  return problems;
}

std::vector<std::string> CheckRunInputs(const ProjectSettings& settings, const FieldList& fields) {
  std::vector<std::string> problems;
  for (const SettingInfo& info : AllSettings()) {
    for (std::string& problem : CheckSettingInput(settings, info)) {
      problems.push_back(std::move(problem));
    }
  }
  for (const FieldDefinition& field : fields) {
    if (auto error = CheckFieldTexts(field)) {
      problems.push_back("Field definition " + std::to_string(field.ID) + " (" +
                         QuotedExcerpt(field.FIELDNAME) + "): " + *error +
                         "; change it before generating.");
    }
  }
  return problems;
}

}  // namespace tablesmith
