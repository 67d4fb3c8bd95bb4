/*
 * Builds a picture from depth-tagged layers, each a painting closure holding copies of what it
 * draws. It paints them higher depth first, so lower depth ends on top. A sprite uses a named
 * image when one is loaded, and a coloured, labelled box otherwise.
 */
#include "ui/PreviewScene.h"

#include <QPainter>
#include <algorithm>

namespace tablesmith::ui {
namespace {

QRectF Rect(const Box& box) { return QRectF(box.x, box.y, box.w, box.h); }

// A text of the generated program: AGK's text size is the height of a line.
void PaintText(QPainter& painter, const TextItem& item, const QColor& colour) {
  if (item.size <= 0 || item.text.empty()) return;
  QFont font = painter.font();
  // Glyphs are 0.8 of the line height, rounded, e.g. size 30 gives 24; the band is 1.25 lines high
  // and twice the screen wide.
  font.setPixelSize(std::max(1, static_cast<int>(item.size * 0.8 + 0.5)));
  painter.setFont(font);
  painter.setPen(colour);
  painter.drawText(QRectF(item.x, item.y, kScreenWidth * 2, item.size * 1.25),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                   QString::fromStdString(item.text));
}

}  // namespace

void PreviewScene::AddSprite(const Box& box, const char* image, const QColor& colour, double depth,
                             const QString& label) {
  const QImage picture = images_.value(QString::fromLatin1(image));
  layers_.push_back(
      {depth, [box, picture, colour, label](QPainter& p) {
         // A box with no area draws nothing, not even its fallback.
         if (box.w <= 0 || box.h <= 0) return;
         if (!picture.isNull()) {
           p.drawImage(Rect(box), picture);
           return;
         }
         p.fillRect(Rect(box), colour);
         if (!label.isEmpty()) {
           p.setPen(QPen(colour.darker(160), 1));
           p.drawRect(Rect(box));
           // The label is 0.6 of the box height, inset by 0.15 and 0.2 of it.
           PaintText(p,
                     {label.toStdString(), box.x + box.h * 0.15, box.y + box.h * 0.2, box.h * 0.6},
                     Qt::black);
         }
       }});
}

void PreviewScene::AddText(const TextItem& item, const QColor& colour, double depth) {
  layers_.push_back({depth, [item, colour](QPainter& p) { PaintText(p, item, colour); }});
}

void PreviewScene::AddEditBox(const Box& box, bool framed, const TextItem& sample, double depth) {
  layers_.push_back({depth, [box, framed, sample](QPainter& p) {
                       if (box.w <= 0 || box.h <= 0) return;
                       p.fillRect(Rect(box), Qt::white);
                       if (framed) {
                         p.setPen(QPen(Qt::black, 1));
                         p.drawRect(Rect(box));
                       }
                       p.save();
                       // The grey sample text is clipped to the box on top of any clip already
                       // set, and save/restore keeps that clip from reaching later layers.
                       p.setClipRect(Rect(box), Qt::IntersectClip);
                       PaintText(p, sample, QColor(0x99, 0x99, 0x99));
                       p.restore();
                     }});
}

void PreviewScene::Paint(QPainter& painter) const {
  std::vector<const Layer*> order;
  for (const Layer& layer : layers_) order.push_back(&layer);
  // Sorting pointers leaves layers_ untouched; the stable sort keeps equal depths in the order
  // added, so the later one paints over.
  std::stable_sort(order.begin(), order.end(),
                   [](const Layer* a, const Layer* b) { return a->depth > b->depth; });
  for (const Layer* layer : order) {
    painter.save();
    layer->draw(painter);
    painter.restore();
  }
}

}  // namespace tablesmith::ui
