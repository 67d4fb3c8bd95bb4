#pragma once

#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>
#include <QRectF>

// Drawing steps that the theme pieces, the icon and the preview share.
namespace draw_theme {

// A transparent image to draw on.
QImage NewImage(int width, int height);
void Antialiased(QPainter& p);
QLinearGradient Vertical(const QRectF& r, const QColor& top, const QColor& bottom);
// A rounded box: an edge of edgeWidth pixels around a top-to-bottom gradient, with a one-pixel
// light line inside the top edge. The box fills `outer` exactly, so a sprite of the image's size
// shows the whole edge.
void Box(QPainter& p, const QRectF& outer, qreal radius, const QColor& top, const QColor& bottom,
         const QColor& edge, qreal edgeWidth = 1);
void FillPolygon(QPainter& p, const QPolygonF& points, const QColor& color);

}  // namespace draw_theme
