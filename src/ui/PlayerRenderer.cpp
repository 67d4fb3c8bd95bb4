/*
 * Draws an engine snapshot with QPainter. ScreenIn fits the virtual screen into the target with
 * bands at the sides. Paint gathers the visible sprites, texts and edit boxes into one list sorted
 * in draw order and paints each in virtual coordinates. Render does the same into an image of the
 * window size, and decoded PNGs are cached per byte buffer across frames.
 */
#include "ui/PlayerRenderer.h"

#include <QFont>
#include <algorithm>
#include <vector>

namespace tablesmith::ui {
namespace {

QColor ToQColor(const agk::Color& color) {
  // Channels outside 0 to 255 are pinned, e.g. 300 becomes 255 and -5 becomes 0.
  auto clamp = [](int value) { return std::clamp(value, 0, 255); };
  return QColor(clamp(color.red), clamp(color.green), clamp(color.blue), clamp(color.alpha));
}

// One thing to draw, in AGK's order: higher depth first, then creation order.
struct Drawable {
  int depth;
  std::uint64_t order;
  enum class Kind { Sprite, Text, EditBox } kind;
  int id;
};

}  // namespace

QRectF PlayerRenderer::ScreenIn(const agk::Engine& engine, const QRectF& area) {
  const double width = std::max(1.0f, engine.virtualWidth);
  const double height = std::max(1.0f, engine.virtualHeight);
  // Example: virtual 1024x768 in an 800x800 area gives scale min(0.78125, 1.04) = 0.78125, so an
  // 800x600 screen centred with 100-pixel bands above and below. A zero virtual size counts as 1.
  const double scale = std::min(area.width() / width, area.height() / height);
  const QSizeF size(width * scale, height * scale);
  return QRectF(area.center() - QPointF(size.width() / 2, size.height() / 2), size);
}

const QImage& PlayerRenderer::ImageOf(const agk::Image& image) {
  const std::string* key = image.bytes.get();
  auto found = decoded_.find(key);
  if (found == decoded_.end()) {
    QImage decoded;
    decoded.loadFromData(reinterpret_cast<const uchar*>(image.bytes->data()),
                         static_cast<int>(image.bytes->size()), "PNG");
    // Holding the shared pointer keeps the bytes alive, so their address, the cache key, cannot be
    // taken by another buffer while the entry exists. A failed decode stays cached as a null image
    // and is not tried again.
    keep_[key] = image.bytes;
    found = decoded_.emplace(key, std::move(decoded)).first;
  }
  return found->second;
}

void PlayerRenderer::Paint(QPainter& painter, const agk::Engine& engine, const QRectF& target) {
  const QRectF screen = ScreenIn(engine, target);
  const double scale = screen.width() / std::max(1.0f, engine.virtualWidth);
  painter.save();
  // Black fills the bands outside the screen; after the translate and scale, all drawing below is
  // in virtual coordinates.
  painter.fillRect(target, Qt::black);
  painter.fillRect(screen, ToQColor(engine.clearColor));
  painter.setClipRect(screen);
  painter.translate(screen.topLeft());
  painter.scale(scale, scale);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.setRenderHint(QPainter::TextAntialiasing);

  std::vector<Drawable> drawables;
  for (const auto& [id, sprite] : engine.sprites) {
    if (sprite.visible)
      drawables.push_back({sprite.depth, sprite.order, Drawable::Kind::Sprite, id});
  }
  for (const auto& [id, text] : engine.texts) {
    if (text.visible) drawables.push_back({text.depth, text.order, Drawable::Kind::Text, id});
  }
  for (const auto& [id, box] : engine.editBoxes) {
    if (box.visible) drawables.push_back({box.depth, box.order, Drawable::Kind::EditBox, id});
  }
  // Higher depth is drawn first so lower depth lands on top, e.g. depth 10 before depth 5; at
  // equal depth the lower order goes under.
  std::sort(drawables.begin(), drawables.end(), [](const Drawable& a, const Drawable& b) {
    return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
  });

  for (const Drawable& drawable : drawables) {
    switch (drawable.kind) {
      case Drawable::Kind::Sprite: {
        const agk::Sprite& sprite = engine.sprites.at(drawable.id);
        const QRectF rect(sprite.x, sprite.y, sprite.width, sprite.height);
        const auto image = engine.images.find(sprite.image);
        // The alpha of the sprite colour fades an image as well as a plain fill.
        painter.setOpacity(std::clamp(sprite.color.alpha, 0, 255) / 255.0);
        if (image != engine.images.end() && image->second.bytes) {
          painter.drawImage(rect, ImageOf(image->second));
        } else {
          // Without image bytes, the image's colour fills the rectangle when the image exists,
          // else the sprite's own colour.
          const agk::Color color =
              image != engine.images.end() ? image->second.color : sprite.color;
          painter.fillRect(rect, ToQColor(color));
        }
        painter.setOpacity(1);
        break;
      }
      case Drawable::Kind::Text: {
        const agk::Text& text = engine.texts.at(drawable.id);
        QFont font = painter.font();
        // Glyphs are 0.8 of the line height and at least 1 pixel; the 4000-wide rectangle keeps
        // long lines from being cut, and the text is centred in a line-high band.
        font.setPixelSize(std::max(1, static_cast<int>(text.size * 0.8f)));
        painter.setFont(font);
        painter.setPen(ToQColor(text.color));
        painter.drawText(QRectF(text.x, text.y, 4000, text.size), Qt::AlignLeft | Qt::AlignVCenter,
                         QString::fromStdString(text.text));
        break;
      }
      case Drawable::Kind::EditBox: {
        const agk::EditBox& box = engine.editBoxes.at(drawable.id);
        const QRectF rect(box.x, box.y, box.width, box.height);
        painter.fillRect(rect, Qt::white);
        if (box.borderSize > 0) {
          painter.setPen(QPen(Qt::black, box.borderSize));
          painter.drawRect(rect);
        }
        if (engine.focusedEditBox == drawable.id) {
          painter.setPen(QPen(QColor(40, 110, 220), 2));
          painter.drawRect(rect.adjusted(1, 1, -1, -1));
        }
        QFont font = painter.font();
        // The text size is capped at the box height, e.g. textSize 40 in a 30-high box gives 24
        // pixels; the text sits 3 pixels in from each side.
        font.setPixelSize(std::max(1, static_cast<int>(std::min(box.textSize, box.height) * 0.8f)));
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(rect.adjusted(3, 0, -3, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         QString::fromStdString(box.text));
        break;
      }
    }
  }
  painter.restore();
}

QImage PlayerRenderer::Render(const agk::Engine& engine) {
  QImage image(std::max(1, engine.windowWidth), std::max(1, engine.windowHeight),
               QImage::Format_RGB32);
  QPainter painter(&image);
  Paint(painter, engine, QRectF(image.rect()));
  return image;
}

}  // namespace tablesmith::ui
