#pragma once

#include <string_view>

#include "check/Finding.h"
#include "generator/DeclaredNames.h"
#include "generator/ScreenLayout.h"
#include "model/FieldDefinition.h"
#include "model/ProjectSettings.h"

namespace tablesmith {

// Checks a project before anything is written: what would not compile, which
// window its user could not use, what would stop it at run time (errors), and
// what works but is off (warnings). `themes` are the themes a run can copy,
// with their button shapes (LoadThemes). Findings about settings come first,
// then those about fields in store order, then those about the whole project.
// `themeProblems` are sentences about the project's own theme images
// (OwnThemeProblems), told as warnings. `declaredNames`, when given, are what
// DeclaredNames gives for these settings and fields, read by a run that made
// the files already; the check then does not make them again.
Findings CheckProject(const ProjectSettings& settings, const FieldList& fields,
                      const ThemeShapes& themes, const std::vector<std::string>& themeProblems = {},
                      const std::vector<DeclaredName>* declaredNames = nullptr);

// The errors the check finds in the value of the setting `name` that
// `settings` holds, judged on its own as the check judges it: an edition that
// does not exist, a theme that is not among `themes`, a double quote in a
// text written into a string literal, a size that leaves a window unusable.
// A front end refuses such a value before it saves it.
Findings CheckSettingValue(const ProjectSettings& settings, std::string_view name,
                           const ThemeShapes& themes);

// One warning per change of the fields holding values since the run that
// recorded `recordedFields` (the output folder's run record): the program's
// data files written before no longer fit and must be migrated. A finding
// about a field that still exists carries its ID.
Findings FieldChangeFindings(const FieldList& recordedFields, const FieldList& fields);

// The findings about one field only.
Findings FindingsAboutField(const Findings& findings, std::int32_t id);

}  // namespace tablesmith
