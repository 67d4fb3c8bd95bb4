#pragma once

#include <QColor>

namespace draw_theme {

// The colours of a theme. Theme1: cool grey window chrome, pale blue bars, white panels, one blue
// accent. Theme2: the same pieces in the dark: charcoal chrome and button faces with light ink,
// an amber accent. The generated program writes its titles, rows and form labels in black, so
// the bars and panels behind them stay light in both.
struct Palette {
  QColor chromeTop;
  QColor chromeBottom;
  QColor chromeEdge;
  QColor barTop;
  QColor barBottom;
  QColor barEdge;
  QColor footerTop;
  QColor footerBottom;
  QColor panel;
  QColor panelEdge;
  QColor trackLeft;
  QColor trackRight;
  QColor faceTop;
  QColor faceBottom;
  QColor faceEdge;
  QColor accentTop;
  QColor accentBottom;
  QColor accentEdge;
  QColor accentInk;
  QColor dangerTop;
  QColor dangerBottom;
  QColor dangerEdge;
  QColor ink;
  QColor dangerInk;
};

extern const Palette kLightPalette;  // Theme1
extern const Palette kDarkPalette;   // Theme2

}  // namespace draw_theme
