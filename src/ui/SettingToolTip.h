#pragma once

#include <QString>

#include "model/ProjectSettings.h"

namespace tablesmith::ui {

// The tooltip of a setting's controls, from the setting's own descriptor (the
// same that `tablesmith-cli settings --describe` prints): its name, what it
// does in the generated program, its default and the values it takes.
QString SettingToolTip(const SettingInfo& info);

}  // namespace tablesmith::ui
