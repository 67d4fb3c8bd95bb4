#pragma once

#include <QImage>
#include <QString>

#include "Labels.h"

namespace draw_theme {

// A picture of the three screens of a generated program in the delete state (list, record form,
// confirmation on top), laid out as the generated code lays them out with the default settings:
// for checking that the pieces fit one another.
QImage Preview(const QString& themeFolder, const LabelWriter& labels);

}  // namespace draw_theme
