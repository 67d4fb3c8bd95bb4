#pragma once

#include <QString>

namespace tablesmith::ui {

// The program's name: the caption of the wizard's message boxes.
inline const QString kAppName = QStringLiteral("Tablesmith");

}  // namespace tablesmith::ui
