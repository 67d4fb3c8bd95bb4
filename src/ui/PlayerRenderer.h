#pragma once

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <map>
#include <memory>
#include <string>

#include "agk/Engine.h"

namespace tablesmith::ui {

// Paints the engine's sprites, texts and edit boxes as AGK draws them: in
// virtual-resolution coordinates scaled into a rectangle, lower depth in
// front, images from the theme's PNG files, texts at their pixel sizes.
class PlayerRenderer {
 public:
  // Paints one frame into `target` (the virtual screen scaled to fit it).
  void Paint(QPainter& painter, const agk::Engine& engine, const QRectF& target);

  // The same frame as an image of the program's window size.
  QImage Render(const agk::Engine& engine);

  // Where the virtual screen lies in a rectangle, keeping its aspect ratio.
  static QRectF ScreenIn(const agk::Engine& engine, const QRectF& area);

 private:
  const QImage& ImageOf(const agk::Image& image);
  std::map<const std::string*, QImage> decoded_;  // by the PNG bytes they come from
  std::map<const std::string*, std::shared_ptr<const std::string>> keep_;
};

}  // namespace tablesmith::ui
