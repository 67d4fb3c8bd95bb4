#pragma once

#include <QChar>
#include <QPainterPath>

namespace draw_theme {

// Labels without a font: a machine without any font (a bare container) still gets legible
// labels from these stroke letters, which cover the letters of the six button labels.
struct Glyph {
  QPainterPath path;
  qreal advance = 0;
};

// A stroke letter in a box whose cap height is 10 units (cap line y 0, x-height line y 3,
// baseline y 10); it is stroked with a round pen, not filled. Letters that no label uses give
// an empty glyph as wide as a space.
Glyph StrokeLetter(QChar letter);

}  // namespace draw_theme
