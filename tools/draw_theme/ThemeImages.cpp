#include "ThemeImages.h"

#include <QPainter>
#include <QPolygonF>

#include "Painting.h"

namespace draw_theme {
namespace {

// The window frame of the list view (650 x 550 once it has grown round the button row) and of
// the delete popup (300 x 200); header, panel and footer leave 2 to 8 pixels of it showing, and
// the button row sits on it.
QImage Frame(const Palette& palette, int width, int height) {
  QImage image = NewImage(width, height);
  QPainter p(&image);
  Antialiased(p);
  Box(p, QRectF(0, 0, width, height), 7, palette.chromeTop, palette.chromeBottom,
      palette.chromeEdge, 2);
  return image;
}

// The header bar, black title text on it: 642 x 30 in the list, 562 in the form, 296 in the
// popup.
QImage HeaderBar(const Palette& palette) {
  QImage image = NewImage(642, kBar);
  QPainter p(&image);
  Antialiased(p);
  Box(p, QRectF(0, 0, image.width(), image.height()), 4, palette.barTop, palette.barBottom,
      palette.barEdge);
  // A thin accent line along the bottom ties the bar to the blue of the buttons and thumb.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(palette.accentBottom.red(), palette.accentBottom.green(),
                    palette.accentBottom.blue(), 170));
  p.drawRect(QRectF(4, image.height() - 3, image.width() - 8, 2));
  return image;
}

// The footer bar under the rows; the list shows "ID: n" on it in black.
QImage FooterBar(const Palette& palette) {
  QImage image = NewImage(634, kBar);
  QPainter p(&image);
  Antialiased(p);
  Box(p, QRectF(0, 0, image.width(), image.height()), 3, palette.footerTop, palette.footerBottom,
      palette.panelEdge);
  return image;
}

// The panel behind the list rows, the form's fields and the popup's question: near white, with
// a soft shade under its top edge.
QImage Panel(const Palette& palette) {
  QImage image = NewImage(634, 444);
  QPainter p(&image);
  Antialiased(p);
  const QRectF all(0, 0, image.width(), image.height());
  p.fillRect(all, palette.panelEdge);
  const QRectF inner = all.adjusted(1, 1, -1, -1);
  p.fillRect(inner, palette.panel);
  QLinearGradient shade(inner.topLeft(), inner.topLeft() + QPointF(0, 5));
  shade.setColorAt(0, QColor(30, 50, 80, 34));
  shade.setColorAt(1, QColor(30, 50, 80, 0));
  p.fillRect(QRectF(inner.left(), inner.top(), inner.width(), 5), shade);
  return image;
}

// The scroll track, 30 x 414. The list puts it 2 pixels right of the arrow buttons and flush
// with the header's right end, 4 pixels past the panel; so the groove takes the left 26 pixels,
// which centres it under the arrows and covers the panel's right edge, and the rest stays
// transparent.
QImage ScrollTrack(const Palette& palette) {
  QImage image = NewImage(kBar, 414);
  QPainter p(&image);
  Antialiased(p);
  const QRectF groove(0, 0, kBar - 4, image.height());
  p.setPen(Qt::NoPen);
  p.setBrush(palette.panelEdge);
  p.drawRoundedRect(groove, 8, 8);
  QLinearGradient fill(groove.topLeft(), groove.topRight());
  fill.setColorAt(0, palette.trackLeft);
  fill.setColorAt(1, palette.trackRight);
  p.setBrush(fill);
  p.drawRoundedRect(groove.adjusted(1, 1, -1, -1), 7, 7);
  return image;
}

// The face of every square button: scroll arrows and navigation buttons.
void SquareFace(QPainter& p, const Palette& palette, int size) {
  Box(p, QRectF(0, 0, size, size), 5, palette.faceTop, palette.faceBottom, palette.faceEdge);
}

// Arrow pointing up (+1) or down (-1), for the scroll buttons.
QImage ScrollArrow(const Palette& palette, int direction) {
  QImage image = NewImage(kBar, kBar);
  QPainter p(&image);
  Antialiased(p);
  SquareFace(p, palette, kBar);
  const qreal c = kBar / 2.0;
  const qreal tip = c - direction * 4.5, base = c + direction * 4.5;
  FillPolygon(p, QPolygonF({QPointF(c, tip), QPointF(c + 6.5, base), QPointF(c - 6.5, base)}),
              palette.accentInk);
  return image;
}

// The thumb, 26 x 26 and placed at the arrows' left edge: its body takes the right 22 pixels,
// so that it runs down the middle of the arrows and of the groove.
QImage Thumb(const Palette& palette) {
  QImage image = NewImage(kThumb, kThumb);
  QPainter p(&image);
  Antialiased(p);
  const QRectF body(4, 1, kThumb - 4, kThumb - 2);
  Box(p, body, 6, palette.accentTop, palette.accentBottom, palette.accentEdge);
  p.setPen(QPen(QColor(255, 255, 255, 200), 1.4, Qt::SolidLine, Qt::RoundCap));
  for (const qreal y : {body.center().y() - 3.5, body.center().y(), body.center().y() + 3.5}) {
    p.drawLine(QPointF(body.center().x() - 4.5, y), QPointF(body.center().x() + 4.5, y));
  }
  return image;
}

// The close icon of the header, 24 x 24.
QImage CloseIcon(const Palette& palette) {
  QImage image = NewImage(kCloseIcon, kCloseIcon);
  QPainter p(&image);
  Antialiased(p);
  Box(p, QRectF(0, 0, kCloseIcon, kCloseIcon), 5, palette.dangerTop, palette.dangerBottom,
      palette.dangerEdge);
  p.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap));
  const qreal lo = 7.5, hi = kCloseIcon - 7.5;
  p.drawLine(QPointF(lo, lo), QPointF(hi, hi));
  p.drawLine(QPointF(hi, lo), QPointF(lo, hi));
  return image;
}

// Navigation buttons: a triangle pointing left (-1) or right (+1), with a bar at its tip for the
// first and last record.
QImage NavigationButton(const Palette& palette, int direction, bool toTheEnd) {
  QImage image = NewImage(kBar, kBar);
  QPainter p(&image);
  Antialiased(p);
  SquareFace(p, palette, kBar);
  const qreal c = kBar / 2.0;
  const qreal shift = toTheEnd ? -direction * 1.5 : 0;  // keep triangle and bar centred together
  const qreal tip = c + shift + direction * 4.5, base = c + shift - direction * 4.5;
  FillPolygon(p, QPolygonF({QPointF(tip, c), QPointF(base, c - 6.5), QPointF(base, c + 6.5)}),
              palette.accentInk);
  if (toTheEnd) {
    const qreal x = tip + direction * 2.5;
    p.setPen(Qt::NoPen);
    p.setBrush(palette.accentInk);
    p.drawRoundedRect(QRectF(x - (direction > 0 ? 0 : 2.6), c - 7, 2.6, 14), 1, 1);
  }
  return image;
}

enum class ButtonKind { kPlain, kPrimary, kDanger };

// A labelled button, 90 x 30; the generated programs draw them 30 high and as wide as the
// picture's proportions give, and place them at that width apart, so all share one width.
QImage LabelledButton(const Palette& palette, const LabelWriter& labels, const QString& text,
                      ButtonKind kind) {
  QImage image = NewImage(kButtonWidth, kBar);
  QPainter p(&image);
  Antialiased(p);
  const QRectF all(0, 0, kButtonWidth, kBar);
  QColor ink = palette.ink;
  if (kind == ButtonKind::kPrimary) {
    Box(p, all, 6, palette.accentTop, palette.accentBottom, palette.accentEdge);
    ink = Qt::white;
  } else {
    Box(p, all, 6, palette.faceTop, palette.faceBottom, palette.faceEdge);
    if (kind == ButtonKind::kDanger) ink = palette.dangerInk;
  }
  labels.Centred(p, all, text, ink, 9.5);
  return image;
}

}  // namespace

std::vector<ThemeImage> ThemeImages(const Palette& palette, const LabelWriter& labels) {
  const auto button = [&palette, &labels](const char* text, ButtonKind kind) {
    return [&palette, &labels, text, kind] { return LabelledButton(palette, labels, text, kind); };
  };
  return {
      {"back.png", [&palette] { return NavigationButton(palette, -1, false); }},
      {"begin.png", [&palette] { return NavigationButton(palette, -1, true); }},
      {"border.png", [&palette] { return Frame(palette, 650, 550); }},
      {"borderf.png", [&palette] { return Frame(palette, 570, 230); }},
      {"cancel.png", button("Cancel", ButtonKind::kPlain)},
      {"change.png", button("Change", ButtonKind::kPlain)},
      {"close.png", button("Close", ButtonKind::kPlain)},
      {"closeicon.png", [&palette] { return CloseIcon(palette); }},
      {"delete.png", button("Delete", ButtonKind::kDanger)},
      {"downimage.png", [&palette] { return ScrollArrow(palette, -1); }},
      {"end.png", [&palette] { return NavigationButton(palette, 1, true); }},
      {"insert.png", button("Insert", ButtonKind::kPlain)},
      {"ok.png", button("OK", ButtonKind::kPrimary)},
      {"scrimage.png", [&palette] { return Thumb(palette); }},
      {"sidebg.png", [&palette] { return ScrollTrack(palette); }},
      {"win.png", [&palette] { return Panel(palette); }},
      {"forw.png", [&palette] { return NavigationButton(palette, 1, false); }},
      {"winfooter.png", [&palette] { return FooterBar(palette); }},
      {"winheader.png", [&palette] { return HeaderBar(palette); }},
      {"upimage.png", [&palette] { return ScrollArrow(palette, 1); }},
  };
}

}  // namespace draw_theme
