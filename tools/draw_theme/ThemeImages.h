#pragma once

#include <QImage>
#include <functional>
#include <vector>

#include "Labels.h"
#include "Palette.h"

namespace draw_theme {

// Sizes of the default screens (see main.cpp).
constexpr int kBar = 30;              // scrollbar width: header, footer, buttons, scroll arrows
constexpr int kThumb = kBar - 4;      // the thumb is drawn 4 pixels smaller than the arrows
constexpr int kCloseIcon = kBar - 6;  // the header's close icon
constexpr int kButtonWidth = 90;      // every labelled button: 3 : 1, drawn kBar high

struct ThemeImage {
  const char* name;
  std::function<QImage()> draw;
};

// The twenty pieces of a theme, in the order in which the generation run copies them. `palette`
// and `labels` must outlive the drawing.
std::vector<ThemeImage> ThemeImages(const Palette& palette, const LabelWriter& labels);

}  // namespace draw_theme
