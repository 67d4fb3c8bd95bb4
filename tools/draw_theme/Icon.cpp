/*
 * Draws the program icon once through an abstract canvas, so one set of shape calls gives both
 * raster and vector pictures. DrawIcon makes every shape call against Canvas. PainterCanvas passes
 * each call straight to a QPainter. SvgCanvas appends one SVG element per call to a body string,
 * and for each gradient fill it adds a definition to a defs string; Document joins the two.
 * WriteIcons runs DrawIcon into a 256-pixel image, into an SvgCanvas, and into five smaller scaled
 * images, then saves the PNG, SVG and ICO in that order, stopping at the first failure.
 */
#include "Icon.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QStringList>
#include <cmath>
#include <cstdio>

#include "Output.h"
#include "Painting.h"

namespace draw_theme {
namespace {

// The icon is drawn once through a small canvas interface, so the same shapes give the PNG and
// the SVG.
struct Fill {
  // The start colour of the gradient, or the whole colour when bottom equals it; both canvases
  // test top == bottom to choose a plain fill.
  QColor top;
  QColor bottom;  // the same as top for a plain colour
  qreal y1 = 0;   // gradient from y1 (top) to y2 (bottom), in icon coordinates
  qreal y2 = 0;
};

// y1 and y2 stay at zero, which does no harm because equal colours never build a gradient.
Fill Solid(const QColor& c) { return {c, c}; }

// Shapes are painted in call order, with later shapes covering earlier ones, and each
// implementation must keep that order to give the same picture.
class Canvas {
 public:
  virtual ~Canvas() = default;
  virtual void RoundedRect(const QRectF& r, qreal radius, const Fill& fill) = 0;
  virtual void RoundedOutline(const QRectF& r, qreal radius, const QColor& color, qreal width) = 0;
  virtual void Line(const QPointF& a, const QPointF& b, const QColor& color, qreal width) = 0;
  virtual void Polygon(const QPolygonF& points, const Fill& fill, const QColor& edge,
                       qreal edgeWidth) = 0;
};

class PainterCanvas : public Canvas {
 public:
  explicit PainterCanvas(QPainter& p) : p_(p) {}
  // Each method sets its own pen, and its own brush where the shape is filled, because the painter
  // keeps whatever a previous call left set.
  void RoundedRect(const QRectF& r, qreal radius, const Fill& fill) override {
    p_.setPen(Qt::NoPen);
    p_.setBrush(BrushOf(fill));
    p_.drawRoundedRect(r, radius, radius);
  }
  void RoundedOutline(const QRectF& r, qreal radius, const QColor& color, qreal width) override {
    p_.setPen(QPen(color, width));
    p_.setBrush(Qt::NoBrush);
    p_.drawRoundedRect(r, radius, radius);
  }
  void Line(const QPointF& a, const QPointF& b, const QColor& color, qreal width) override {
    p_.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap));
    p_.drawLine(a, b);
  }
  void Polygon(const QPolygonF& points, const Fill& fill, const QColor& edge,
               qreal edgeWidth) override {
    p_.setPen(QPen(edge, edgeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p_.setBrush(BrushOf(fill));
    p_.drawPolygon(points);
  }

 private:
  static QBrush BrushOf(const Fill& fill) {
    if (fill.top == fill.bottom) return fill.top;
    // The gradient is vertical and set in the painter's own coordinates, so under the scale in
    // WriteIcons it shrinks with the shapes. For example, the header fill from y 28 to 74 lands at
    // 1.75 to 4.625 on the 16-pixel icon.
    QLinearGradient g(QPointF(0, fill.y1), QPointF(0, fill.y2));
    g.setColorAt(0, fill.top);
    g.setColorAt(1, fill.bottom);
    return g;
  }
  QPainter& p_;
};

// Elements are appended to body_ in call order, and SVG paints later elements on top, just as
// QPainter does; size_ only sets the width, height and viewBox.
class SvgCanvas : public Canvas {
 public:
  explicit SvgCanvas(int size) : size_(size) {}

  void RoundedRect(const QRectF& r, qreal radius, const Fill& fill) override {
    // Paint may add a gradient definition to defs_ as it builds this element's fill attribute.
    body_ += QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%5\"%6/>\n")
                 .arg(N(r.x()), N(r.y()), N(r.width()), N(r.height()), N(radius), Paint(fill));
  }
  void RoundedOutline(const QRectF& r, qreal radius, const QColor& color, qreal width) override {
    body_ +=
        QStringLiteral(
            "  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%5\" fill=\"none\"%6/>\n")
            .arg(N(r.x()), N(r.y()), N(r.width()), N(r.height()), N(radius), Stroke(color, width));
  }
  void Line(const QPointF& a, const QPointF& b, const QColor& color, qreal width) override {
    body_ += QStringLiteral(
                 "  <line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\"%5 stroke-linecap=\"round\"/>\n")
                 .arg(N(a.x()), N(a.y()), N(b.x()), N(b.y()), Stroke(color, width));
  }
  void Polygon(const QPolygonF& points, const Fill& fill, const QColor& edge,
               qreal edgeWidth) override {
    QStringList coordinates;
    // Each point becomes "x,y", and the points are joined by spaces, as the SVG points attribute
    // expects.
    for (const QPointF& point : points) coordinates << N(point.x()) + ',' + N(point.y());
    body_ += QStringLiteral("  <polygon points=\"%1\"%2%3 stroke-linejoin=\"round\"/>\n")
                 .arg(coordinates.join(' '), Paint(fill), Stroke(edge, edgeWidth));
  }

  QString Document() const {
    return QStringLiteral(
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" "
               "viewBox=\"0 0 %1 %1\">\n"
               "  <defs>\n%2  </defs>\n%3</svg>\n")
        .arg(QString::number(size_), defs_, body_);
  }

 private:
  // Rounds to two decimals so the coordinates stay short; for example, 165.4829 prints as 165.48
  // and 46.0 prints as 46.
  static QString N(qreal v) { return QString::number(std::round(v * 100) / 100, 'g', 8); }
  static QString Hex(const QColor& c) { return c.name(QColor::HexRgb); }
  // A fully opaque colour gets no attribute; otherwise the alpha is written as a 0 to 1 fraction,
  // so alpha 48 gives 0.19.
  static QString Opacity(const char* attribute, const QColor& c) {
    if (c.alpha() == 255) return {};
    return QStringLiteral(" %1=\"%2\"").arg(QString::fromLatin1(attribute), N(c.alphaF()));
  }
  static QString Stroke(const QColor& c, qreal width) {
    return QStringLiteral(" stroke=\"%1\" stroke-width=\"%2\"").arg(Hex(c), N(width)) +
           Opacity("stroke-opacity", c);
  }
  // Non-const because each gradient fill adds a definition and bumps gradients_, giving ids g1, g2
  // and so on in call order; a Fill used twice gets two definitions.
  QString Paint(const Fill& fill) {
    if (fill.top == fill.bottom)
      return QStringLiteral(" fill=\"%1\"").arg(Hex(fill.top)) + Opacity("fill-opacity", fill.top);
    const QString id = QStringLiteral("g%1").arg(++gradients_);
    // userSpaceOnUse keeps y1 and y2 in icon coordinates, as in PainterCanvas, rather than as
    // fractions of the shape's bounding box.
    defs_ += QStringLiteral(
                 "    <linearGradient id=\"%1\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" "
                 "y1=\"%2\" x2=\"0\" y2=\"%3\">\n"
                 "      <stop offset=\"0\" stop-color=\"%4\"/>\n"
                 "      <stop offset=\"1\" stop-color=\"%5\"/>\n"
                 "    </linearGradient>\n")
                 .arg(id, N(fill.y1), N(fill.y2), Hex(fill.top), Hex(fill.bottom));
    return QStringLiteral(" fill=\"url(#%1)\"").arg(id);
  }

  int size_;
  int gradients_ = 0;
  QString defs_;
  QString body_;
};

// A star of `points` points round `centre`, its first point straight up.
QPolygonF Star(const QPointF& centre, int points, qreal outer, qreal inner) {
  QPolygonF star;
  for (int i = 0; i < points * 2; ++i) {
    const qreal radius = i % 2 == 0 ? outer : inner;
    const qreal angle = -M_PI / 2 + i * M_PI / points;
    star << centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
  }
  return star;
}

// The drawing's own coordinate size; smaller images scale the painter by size / kIconSize rather
// than drawing with other numbers.
constexpr int kIconSize = 256;

// Paints back to front in fixed 256-unit coordinates: shadow, sheet, white body, grid, bars and
// outline, then the wand and stars over everything.
void DrawIcon(Canvas& c, const Palette& palette) {
  const QRectF sheet(14, 28, 200, 178);
  const qreal radius = 20;
  const qreal header = 46;
  const QColor white(255, 255, 255);
  const QColor grid(0xc3, 0xcf, 0xdf);
  const QColor placeholder(0xd8, 0xe1, 0xed);

  // Offset 5 right and 8 down and drawn first, so the sheet covers all of it except the offset
  // edge.
  c.RoundedRect(sheet.translated(5, 8), radius, Solid(QColor(0, 0, 0, 48)));  // shadow
  // The whole sheet gets the accent gradient from its top to the header's bottom; below that, the
  // last colour continues until the white body covers it.
  c.RoundedRect(sheet, radius,
                {palette.accentTop, palette.accentBottom, sheet.top(), sheet.top() + header});
  const QRectF body(sheet.left(), sheet.top() + header, sheet.width(), sheet.height() - header);
  c.RoundedRect(body, radius, Solid(white));
  // The body's rounded top corners would let the accent show through; this square strip, one
  // radius deep, gives the header a straight lower edge.
  c.RoundedRect(QRectF(body.left(), body.top(), body.width(), radius), 0, Solid(white));

  // Three columns (a narrow key column first) and four rows.
  const qreal columns[] = {sheet.left(), sheet.left() + 54, sheet.left() + 128, sheet.right()};
  // The body is 178 - 46 = 132 high, so each row is 33 units.
  const qreal rowHeight = body.height() / 4;
  // Only the inner column lines are drawn, because the outline covers the outer edges. Each line
  // has two parts: translucent white over the header, stopping 12 short at both ends, and the grid
  // colour over the body.
  for (int i = 1; i < 3; ++i) {
    c.Line(QPointF(columns[i], sheet.top() + 12), QPointF(columns[i], body.top() - 12),
           QColor(255, 255, 255, 120), 3);
    c.Line(QPointF(columns[i], body.top()), QPointF(columns[i], sheet.bottom()), grid, 3);
  }
  for (int row = 1; row < 4; ++row) {
    const qreal y = body.top() + row * rowHeight;
    c.Line(QPointF(sheet.left(), y), QPointF(sheet.right(), y), grid, 3);
  }
  // Column titles and cell contents as short bars.
  for (int i = 0; i < 3; ++i) {
    const qreal left = columns[i] + 12;
    // The key column's bar is 45% of its 54-unit width, which is 24.3; the middle column's bar is
    // 60% of 74, which is 44.4.
    const qreal width = (columns[i + 1] - columns[i]) * (i == 0 ? 0.45 : 0.6);
    // A 10-high title bar centred on the header's middle, running from y 46 to 56.
    c.RoundedRect(QRectF(left, sheet.top() + header / 2 - 5, width, 10), 5,
                  Solid(QColor(255, 255, 255, 230)));
    for (int row = 0; row < 4; ++row) {
      // Odd rows are shortened to three quarters, so the cells do not form a solid block.
      const qreal cellWidth = width * (row % 2 == 0 ? 1.0 : 0.75);
      c.RoundedRect(QRectF(left, body.top() + row * rowHeight + rowHeight / 2 - 4, cellWidth, 8), 4,
                    Solid(placeholder));
    }
  }
  // Drawn after the contents, so the 5-unit edge covers the grid-line ends at the sheet's border.
  c.RoundedOutline(sheet, radius, palette.accentEdge, 5);

  // The wand comes in from the lower right; its star lands on the table's last cells.
  const QPointF handle(238, 238), tip(170, 170);
  // Three strokes along one line: a wide dark one as the outline, a narrower lighter one over it,
  // and a white piece over the last stretch before the tip.
  c.Line(handle, tip, QColor(0x1b, 0x21, 0x2e), 20);
  c.Line(handle, tip, QColor(0x43, 0x4d, 0x63), 12);
  c.Line(tip + QPointF(12, 12), tip, white, 12);
  const QColor goldEdge(0xa8, 0x62, 0x00);
  const auto star = [&c, &goldEdge](const QPointF& centre, int points, qreal outer, qreal inner,
                                    qreal edge) {
    // The gold runs from outer above the centre to 0.8 × outer below it; the lowest points, past
    // that, stay the bottom colour.
    const Fill gold{QColor(0xff, 0xdb, 0x6e), QColor(0xf2, 0xa0, 0x1c), centre.y() - outer,
                    centre.y() + outer * 0.8};
    c.Polygon(Star(centre, points, outer, inner), gold, goldEdge, edge);
  };
  // The large star sits just inside the wand tip at (170, 170); the two small stars are centred
  // beyond the sheet's right and bottom edges.
  star(QPointF(158, 158), 5, 38, 16, 4);
  star(QPointF(222, 118), 4, 15, 4.5, 2);
  star(QPointF(112, 226), 4, 11, 3.5, 2);
}

}  // namespace

// Each && stops the later saves, so a failed PNG leaves the SVG and ICO unwritten.
bool WriteIcons(const QString& folder, const Palette& palette) {
  if (!QDir().mkpath(folder)) {
    std::fprintf(stderr, "draw_theme: cannot create %s\n", qPrintable(folder));
    return false;
  }
  QImage png = NewImage(kIconSize, kIconSize);
  {
    QPainter p(&png);
    Antialiased(p);
    PainterCanvas canvas(p);
    DrawIcon(canvas, palette);
  }
  SvgCanvas svg(kIconSize);
  DrawIcon(svg, palette);
  // The Windows icon: the sizes Explorer and the task bar ask for, each drawn
  // at its size rather than shrunk from the large picture.
  QList<QImage> sizes;
  for (const int size : {16, 24, 32, 48, 64}) {
    QImage small = NewImage(size, size);
    {
      QPainter p(&small);
      Antialiased(p);
      // The scale maps the 256-unit drawing onto the small image; at 16 pixels it is 0.0625, so
      // the 5-unit outline becomes about 0.31 pixels.
      p.scale(size / qreal(kIconSize), size / qreal(kIconSize));
      PainterCanvas canvas(p);
      DrawIcon(canvas, palette);
    }
    sizes.append(small);
  }
  // The full-size image goes last, so the ICO holds six entries, from 16 to 256 pixels, in rising
  // order.
  sizes.append(png);
  return SavePng(png, QDir(folder).filePath("tablesmith.png")) &&
         SaveText(svg.Document(), QDir(folder).filePath("tablesmith.svg")) &&
         SaveIco(sizes, QDir(folder).filePath("tablesmith.ico"));
}

}  // namespace draw_theme
