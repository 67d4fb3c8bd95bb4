#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QString>

namespace draw_theme {

// Writes the button labels: in an installed font (DejaVu Sans first), else, or when asked, in
// the stroke letters of StrokeFont.h.
class LabelWriter {
 public:
  explicit LabelWriter(bool forceStrokes);

  QString Description() const;
  bool HasFont() const { return !family_.isEmpty(); }
  QFont Font(qreal pixelSize, bool bold) const;

  // Writes `text` centred in `box`, its capital letters `capHeight` pixels high.
  void Centred(QPainter& p, const QRectF& box, const QString& text, const QColor& color,
               qreal capHeight) const;

 private:
  // Whether the family resolves to a font file. Without font files, fontconfig still names its
  // generic families ("Sans Serif", "Monospace"), which then resolve to no family and draw every
  // letter as an empty box.
  bool HasLetters() const;

  QString family_;
};

}  // namespace draw_theme
