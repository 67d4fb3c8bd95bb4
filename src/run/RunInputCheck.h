#pragma once

#include <string>
#include <vector>

#include "model/FieldDefinition.h"
#include "model/ProjectSettings.h"

namespace tablesmith {

// Checks that the run's inputs can be represented in its files, whichever way
// they arrived (entries, settings files, a store written by another program):
// every text setting within its limits and free of control characters and
// invalid UTF-8, an AGKVERSION that names an edition, a PROJECTNAME that gives
// the project file a name, and every field definition within the store's
// limits. Returns one sentence per problem, naming the value.
std::vector<std::string> CheckRunInputs(const ProjectSettings& settings, const FieldList& fields);

// The problems CheckRunInputs finds in the value of one setting.
std::vector<std::string> CheckSettingInput(const ProjectSettings& settings,
                                           const SettingInfo& info);

}  // namespace tablesmith
