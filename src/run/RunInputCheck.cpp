#include "run/RunInputCheck.h"

#include "model/InputText.h"
#include "model/Utf8.h"

namespace tablesmith {

std::vector<std::string> CheckRunInputs(const ProjectSettings& settings, const FieldList& fields) {
  std::vector<std::string> problems;
  for (const SettingInfo& info : AllSettings()) {
    if (!info.IsText()) continue;  // numbers are held as numbers and always fit
    ProjectSettings scratch;
    if (auto error = AssignSetting(scratch, info, SettingValueText(settings, info))) {
      problems.push_back(*error);
    }
  }
  if (!IsEdition(settings, kAgkClassic) && !IsEdition(settings, kAgkStudio)) {
    problems.push_back("AGKVERSION " + QuotedExcerpt(settings.AGKVERSION) +
                       " names no edition; use \"" + std::string(kAgkClassic) + "\" or \"" +
                       std::string(kAgkStudio) + "\".");
  }
  const std::string_view project = WithoutTrailingSpaces(settings.PROJECTNAME);
  if (project.empty() || project == ".agk") {
    problems.push_back("PROJECTNAME " + QuotedExcerpt(settings.PROJECTNAME) +
                       " gives the project file no name; enter the project's name.");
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
