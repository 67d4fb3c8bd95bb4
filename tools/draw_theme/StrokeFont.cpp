/*
 * Builds each stroke letter as a QPainterPath in a box 10 units tall, paired with its advance, the
 * width the letter itself takes. The caller strokes the path with a round pen rather than filling
 * it. Lowercase letters keep their bowls between y 3 and y 10, so they share one baseline with the
 * capitals.
 */
#include "StrokeFont.h"

#include <QRectF>

namespace draw_theme {

Glyph StrokeLetter(QChar letter) {
  QPainterPath p;
  // Appends to the same path as the stem. For top 3 the arc runs from (0, 5.5) over (2.5, 3) to
  // (5, 5.5), then the leg drops to the baseline at (5, 10).
  const auto hump = [&p](qreal top) {  // the arch of n and h, from the stem to the right leg
    const QRectF arch(0, top, 5, 5);
    p.arcMoveTo(arch, 180);
    p.arcTo(arch, 180, -180);
    p.lineTo(5, 10);
  };
  switch (letter.unicode()) {
    case 'C':
      // The arc starts at 48 degrees and sweeps 264, ending at 312, which leaves a 96 degree
      // opening centred on the right.
      p.arcMoveTo(QRectF(0, 0, 7.4, 10), 48);
      p.arcTo(QRectF(0, 0, 7.4, 10), 48, 264);
      return {p, 7.2};
    case 'D':
      p.moveTo(0, 0);
      p.lineTo(0, 10);
      p.lineTo(2.6, 10);
      p.cubicTo(8.6, 10, 8.6, 0, 2.6, 0);
      p.closeSubpath();
      return {p, 7};
    case 'I':
    case 'l':
      p.moveTo(0, 0);
      p.lineTo(0, 10);
      // The advance is 0 because the stem stands at x 0 and the letter has no width beyond it.
      return {p, 0};
    case 'K':
      p.moveTo(0, 0);
      p.lineTo(0, 10);
      p.moveTo(6, 0);
      p.lineTo(0, 6.4);
      p.moveTo(2.2, 4.1);
      p.lineTo(6.2, 10);
      return {p, 6.2};
    case 'O':
      p.addEllipse(QRectF(0, 0, 8.4, 10));
      return {p, 8.4};
    case 'a':
      p.addEllipse(QRectF(0, 3, 5, 7));
      p.moveTo(5, 3);
      p.lineTo(5, 10);
      return {p, 5};
    case 'c':
      p.arcMoveTo(QRectF(0, 3, 5, 7), 50);
      p.arcTo(QRectF(0, 3, 5, 7), 50, 260);
      return {p, 4.8};
    case 'e':
      // The crossbar ends at (5, 6.5), the right point of the bowl, so the arc begins where the
      // bar stops. It sweeps 305 degrees and stops short of the bar, which leaves the opening at
      // the lower right.
      p.moveTo(0.2, 6.5);
      p.lineTo(5, 6.5);
      p.arcTo(QRectF(0, 3, 5, 7), 0, 305);
      return {p, 5};
    case 'g':
      p.addEllipse(QRectF(0, 3, 5, 7));
      p.moveTo(5, 3);
      // The descender runs below the baseline to about y 13.9, outside the 10-unit box.
      p.lineTo(5, 11);
      p.cubicTo(5, 13.7, 0.8, 13.9, 0.2, 11.9);
      return {p, 5};
    case 'h':
      p.moveTo(0, 0);
      p.lineTo(0, 10);
      hump(3);
      return {p, 5};
    case 'n':
      p.moveTo(0, 3);
      p.lineTo(0, 10);
      hump(3);
      return {p, 5};
    case 'o':
      p.addEllipse(QRectF(0, 3, 5.4, 7));
      return {p, 5.4};
    case 'r':
      p.moveTo(0, 3);
      p.lineTo(0, 10);
      // The shoulder is a separate subpath that leaves the stem at y 6.2.
      p.moveTo(0, 6.2);
      p.cubicTo(0.4, 3.6, 2.4, 2.9, 3.8, 3.3);
      return {p, 3.8};
    case 's':
      p.moveTo(4.6, 4.2);
      p.cubicTo(3.8, 2.7, 0.4, 2.7, 0.4, 4.8);
      p.cubicTo(0.4, 6.9, 4.8, 6.1, 4.8, 8.3);
      p.cubicTo(4.8, 10.6, 0.8, 10.6, 0, 8.9);
      return {p, 4.8};
    case 't':
      p.moveTo(1.2, 0.8);
      p.lineTo(1.2, 8.6);
      p.cubicTo(1.2, 10.1, 2.4, 10.2, 3.4, 9.8);
      p.moveTo(0, 3.3);
      p.lineTo(3.2, 3.3);
      return {p, 3.4};
    default:
      return {p, 3};  // a space, or a letter no label uses
  }
}

}  // namespace draw_theme
