/*
 * Composes the theme's images into one 1100 × 660 picture of the generated program's screens: a
 * list view, a record form and a delete confirmation. They are painted in that order, so later
 * windows cover earlier ones. Each image is loaded from the theme folder by name where it is used.
 * The sprite lambda draws an image into a rectangle and returns that rectangle, so later pieces
 * can be placed from it. The text lambda writes only when a font was found, so without one the
 * preview shows images alone.
 */
#include "ScreensPreview.h"

#include <QDir>
#include <QPainter>

#include "Painting.h"
#include "ThemeImages.h"

namespace draw_theme {

QImage Preview(const QString& themeFolder, const LabelWriter& labels) {
  const QDir dir(themeFolder);
  const auto img = [&dir](const char* name) { return QImage(dir.filePath(name)); };
  QImage canvas(1100, 660, QImage::Format_ARGB32_Premultiplied);
  canvas.fill(Qt::black);  // the AGK clear colour
  QPainter p(&canvas);
  Antialiased(p);
  const auto sprite = [&p](const QImage& image, qreal x, qreal y, qreal w, qreal h) {
    // A negative width keeps the image's own proportions at height h; a 120 × 40 image gets width
    // 3 × h.
    if (w < 0) w = h * image.width() / image.height();
    p.drawImage(QRectF(x, y, w, h), image);
    return QRectF(x, y, w, h);
  };
  const auto text = [&](const QString& s, qreal x, qreal y, qreal size, const QColor& color) {
    if (!labels.HasFont()) return;
    // The font is 80% of the line size, so 20-unit rows get 16-pixel text.
    p.setFont(labels.Font(size * 0.8, false));
    p.setPen(color);
    p.drawText(QRectF(x, y, 1000, size), Qt::AlignLeft | Qt::AlignTop, s);
  };
  // S sizes every bar, button height and scroll piece, and T is the height of one list row.
  const qreal S = kBar, T = 20;

  // List view (X 30, Y 60, W 650, H 500).
  const qreal X = 30, Y = 60, W = 650;
  const QImage closeBtn = img("close.png");
  // Every button width comes from close.png's proportions, so the row spacing assumes all buttons
  // share them.
  const qreal buttonW = S * closeBtn.width() / closeBtn.height();
  const qreal buttonY = 538 + S + 2;
  // The border runs from Y down to 10 units below the button row's bottom.
  sprite(img("border.png"), X, Y, W, buttonY + S - Y + 10);
  const QRectF header = sprite(img("winheader.png"), X + 4, Y + 2, W - 8, S);
  text("Listview", header.x() + 7, header.y() + 7, T + 4, Qt::black);
  const QRectF panel = sprite(img("win.png"), header.x() + 4, Y + S + 4, W - 16, 500 - S - S + 4);
  sprite(img("sidebg.png"), header.right() - S, header.bottom(), S, panel.height() - S);
  const QRectF up = sprite(img("upimage.png"), X + W - S - 6, panel.y(), S, S);
  sprite(img("downimage.png"), X + W - S - 6, panel.bottom() - S, S, S);
  sprite(img("scrimage.png"), up.x(), up.bottom() + 12, S - 4, S - 4);
  const QRectF footer = sprite(img("winfooter.png"), panel.x(), panel.bottom(), W - 16, S);
  for (int row = 0; row < 20; ++row) {
    // Row 5 is drawn in red, the same record that the footer's "ID: 5" and the form's title name.
    text(QStringLiteral("%1  Demo Field").arg(row + 1), panel.x() + 10, panel.y() + row * T, T,
         row == 4 ? Qt::red : Qt::black);
  }
  text("ID: 5", footer.x() + 10, footer.y() + 2, 20, Qt::black);
  // Buttons are placed right to left, each buttonW + 2 left of the one before; insert gets a gap
  // of 4 instead.
  qreal x = W - buttonW - 8;
  sprite(closeBtn, x, buttonY, -1, S);
  sprite(img("delete.png"), x -= buttonW + 2, buttonY, -1, S);
  sprite(img("change.png"), x -= buttonW + 2, buttonY, -1, S);
  sprite(img("insert.png"), x - buttonW - 4, buttonY, -1, S);
  sprite(img("closeicon.png"), header.right() - S, header.y() + 3, S - 6, S - 6);
  // The navigation row, which the generated list keeps commented out, shown under the list.
  qreal navX = footer.x();
  for (const char* name : {"begin.png", "back.png", "forw.png", "end.png"}) {
    sprite(img(name), navX, buttonY, S, S);
    navX += S + 1;
  }

  // Record form (490, 185, 570 wide) with two fields.
  const qreal fx = 490, fy = 185, fw = 570;
  const qreal okY = 219 + (259 - 187 + S) + 2;
  sprite(img("borderf.png"), fx, fy, fw, okY + S + 5 - fy);
  const QRectF fheader = sprite(img("winheader.png"), fx + 4, fy + 2, fw - 8, S);
  text("Delete Record: 5", fheader.x() + 7, fheader.y() + 7, T + 4, Qt::black);
  const QRectF fpanel = sprite(img("win.png"), fheader.x() + 4, fy + S + 4, fw - 16, 259 - 187 + S);
  for (int i = 0; i < 2; ++i) {
    // The fields are 35 apart: the first is a 100-wide box with no outline, and the second is 200
    // wide with a grey outline drawn on pixel centres.
    const QRectF edit(fpanel.x() + 140, fpanel.y() + 5 + i * 35, i == 0 ? 100 : 200, 30);
    p.fillRect(edit, Qt::white);
    p.setPen(QColor(0x80, 0x80, 0x80));
    if (i > 0) p.drawRect(edit.adjusted(0.5, 0.5, -0.5, -0.5));
    text(i == 0 ? "Id" : "Name", fpanel.x() + 4, edit.y(), T, Qt::black);
    text(i == 0 ? "5" : "Demo Field", edit.x() + 3, edit.y(), 30, Qt::black);
  }
  const QRectF ok = sprite(img("ok.png"), fx + fw - buttonW - 5, okY, -1, S);
  sprite(img("cancel.png"), ok.x() - buttonW - 5, okY, -1, S);

  // Delete confirmation (465, 300, 300 x 200).
  const qreal mx = 465, my = 300, mw = 300, mh = 200;
  sprite(img("border.png"), mx, my, mw, mh);
  sprite(img("winheader.png"), mx + 2, my + 2, mw - 4, S);
  const QRectF mpanel = sprite(img("win.png"), mx + 5, my + S + 5, mw - 10, mh - S - S - 10);
  // The buttons sit 2 below the message panel and are placed right to left from the box's right
  // edge.
  const QRectF mok = sprite(img("ok.png"), mx + mw - buttonW - 5, mpanel.bottom() + 2, -1, S);
  sprite(img("cancel.png"), mok.x() - buttonW - 5, mok.y(), -1, S);
  text("Delete", mx + 5, my + 5, 25, Qt::red);
  text("Are you sure ?", mpanel.x() + 5, mpanel.y() + 25, 40, Qt::red);
  return canvas;
}

}  // namespace draw_theme
