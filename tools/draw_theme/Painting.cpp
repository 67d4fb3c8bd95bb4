/*
 * Shared QPainter helpers: a transparent premultiplied image, the smoothing hints, a vertical
 * gradient across a rectangle, a bordered rounded box and a filled polygon. Box paints the edge
 * colour over the whole rounded rectangle, then paints the gradient on top of it, inset by
 * edgeWidth.
 */
#include "Painting.h"

#include <algorithm>

namespace draw_theme {

QImage NewImage(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

void Antialiased(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
}

QLinearGradient Vertical(const QRectF& r, const QColor& top, const QColor& bottom) {
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, top);
  g.setColorAt(1, bottom);
  return g;
}

void Box(QPainter& p, const QRectF& outer, qreal radius, const QColor& top, const QColor& bottom,
         const QColor& edge, qreal edgeWidth) {
  p.setPen(Qt::NoPen);
  p.setBrush(edge);
  p.drawRoundedRect(outer, radius, radius);
  const QRectF inner = outer.adjusted(edgeWidth, edgeWidth, -edgeWidth, -edgeWidth);
  // The inner radius shrinks by the edge width so the corners stay parallel; radius 6 with edge 2
  // gives 4, and an edge wider than the radius gives square corners.
  const qreal innerRadius = std::max<qreal>(0, radius - edgeWidth);
  p.setBrush(Vertical(inner, top, bottom));
  p.drawRoundedRect(inner, innerRadius, innerRadius);
  p.setPen(QPen(QColor(255, 255, 255, 150), 1));
  // The +0.5 centres the one-pixel pen on the first pixel row inside the edge; the line stops
  // innerRadius short of each side to stay off the rounded corners.
  p.drawLine(QPointF(inner.left() + innerRadius, inner.top() + 0.5),
             QPointF(inner.right() - innerRadius, inner.top() + 0.5));
}

void FillPolygon(QPainter& p, const QPolygonF& points, const QColor& color) {
  // A pen in the fill colour, with round joins, grows the polygon by 0.6 pixels on each side.
  p.setPen(QPen(color, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(color);
  p.drawPolygon(points);
}

}  // namespace draw_theme
