#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QString>
#include <functional>
#include <vector>

#include "generator/ScreenLayout.h"

class QPainter;

namespace tablesmith::ui {

// The objects of the generated program's screen, each at the depth the
// generated code gives it, in screen coordinates. Painting draws them back
// to front as AGK does: lower depths in front, objects of equal depth in the
// order they were added.
class PreviewScene {
 public:
  // AGK's depths for objects whose depth the generated code does not set.
  static constexpr double kDefaultSpriteDepth = 10;
  static constexpr double kDefaultTextDepth = 9;

  // `images` are the theme's pictures by file name; they must outlive the scene.
  explicit PreviewScene(const QHash<QString, QImage>& images) : images_(images) {}

  // A sprite showing the theme picture `image`; without the picture, a flat
  // box in `colour` with `label` written on it.
  void AddSprite(const Box& box, const char* image, const QColor& colour, double depth,
                 const QString& label = {});
  void AddText(const TextItem& item, const QColor& colour, double depth);
  // An edit box of the record form: white, framed or not, with `sample` in grey.
  void AddEditBox(const Box& box, bool framed, const TextItem& sample, double depth);

  void Paint(QPainter& painter) const;

 private:
  struct Layer {
    double depth;
    std::function<void(QPainter&)> draw;
  };

  const QHash<QString, QImage>& images_;
  std::vector<Layer> layers_;
};

}  // namespace tablesmith::ui
