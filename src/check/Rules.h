#pragma once

// The rule groups that CheckProject runs; each appends its findings.

#include "check/Finding.h"
#include "generator/DeclaredNames.h"
#include "generator/ScreenLayout.h"
#include "model/FieldDefinition.h"
#include "model/ProjectSettings.h"

namespace tablesmith::rules {

// The generated program draws its texts in a proportional font; half the
// text size per character is a fair width for ordinary words.
inline constexpr double kCharacterWidthPerSize = 0.5;

// Values of the settings: prefixes, quotes, theme, table name and sizes.
void CheckSettingValues(const ProjectSettings& settings, const ThemeShapes& themes, Findings& out);

// Each field on its own and against the fields before it.
void CheckFieldDefinitions(const ProjectSettings& settings, const FieldList& fields, Findings& out);

// Names the generated program would declare twice (compared without case).
// `declaredNames`: what DeclaredNames gives for the settings and fields, when
// the caller has it.
void CheckDeclaredNames(const ProjectSettings& settings, const FieldList& fields, Findings& out,
                        const std::vector<DeclaredName>* declaredNames = nullptr);

// Where the windows of the generated program land on its screen.
void CheckScreenLayout(const ProjectSettings& settings, const FieldList& fields,
                       const ThemeShapes& themes, Findings& out);

// True when the field's name can take part in the generated code at all: an
// AGK name, not a keyword. Fields that fail this are reported on their own.
bool HasUsableName(const FieldDefinition& field);

}  // namespace tablesmith::rules
