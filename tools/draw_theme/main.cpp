// draw_theme: draws the twenty images of a theme that generated AGK programs load (Theme1, or with
// --dark Theme2), and the desktop program's icon, with QPainter only (QtGui), so it runs without
// a window system:
//
//   QT_QPA_PLATFORM=offscreen draw_theme [--dark] [--icons DIR] [--preview FILE] [--stroke-labels]
//                                        THEME_DIR
//
// Each image is drawn at the size at which the generated program first shows it with the default
// settings (list view 650 x 500 at 30,60, scrollbar width 30, record form 570 x 230): the default
// list view shows every piece unscaled, and the form, the 300 x 200 delete popup and other
// settings stretch the frame, bar and panel pieces, which are drawn so that they stretch cleanly.
//
// The pieces: Palette (the two themes' colours), Painting (shared drawing steps), StrokeFont and
// Labels (the button labels), ThemeImages (the twenty images), Icon (the program's icon),
// ScreensPreview (--preview) and Output (writing the files).
#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <cstdio>

#include "Icon.h"
#include "Labels.h"
#include "Output.h"
#include "Palette.h"
#include "ScreensPreview.h"
#include "ThemeImages.h"

using namespace draw_theme;

int main(int argc, char* argv[]) {
  QGuiApplication app(argc, argv);
  QCommandLineParser parser;
  parser.setApplicationDescription(
      "Draws the Theme1 (or with --dark the Theme2) images of generated AGK programs into "
      "THEME_DIR.");
  parser.addHelpOption();
  const QCommandLineOption iconsOption(
      "icons", "Also draw the desktop program's icon (tablesmith.png, tablesmith.svg) into DIR.",
      "DIR");
  const QCommandLineOption previewOption(
      "preview", "Also write FILE: the images put together as the generated screens show them.",
      "FILE");
  const QCommandLineOption strokesOption(
      "stroke-labels", "Draw the button labels with built-in stroke letters, not a font.");
  const QCommandLineOption darkOption("dark", "Draw the dark palette of Theme2.");
  parser.addOption(darkOption);
  parser.addOption(iconsOption);
  parser.addOption(previewOption);
  parser.addOption(strokesOption);
  parser.addPositionalArgument("THEME_DIR", "Folder that receives the twenty PNG files.");
  parser.process(app);
  if (parser.positionalArguments().size() != 1) parser.showHelp(2);

  const QString themeFolder = parser.positionalArguments().first();
  if (!QDir().mkpath(themeFolder)) {
    std::fprintf(stderr, "draw_theme: cannot create %s\n", qPrintable(themeFolder));
    return 1;
  }
  const Palette& palette = parser.isSet(darkOption) ? kDarkPalette : kLightPalette;
  const LabelWriter labels(parser.isSet(strokesOption));
  std::printf("Labels: %s\n", qPrintable(labels.Description()));

  bool ok = true;
  for (const ThemeImage& piece : ThemeImages(palette, labels)) {
    const QImage image = piece.draw();
    ok = SavePng(image, QDir(themeFolder).filePath(piece.name)) && ok;
    std::printf("  %-14s %3d x %3d\n", piece.name, image.width(), image.height());
  }
  if (parser.isSet(iconsOption)) ok = WriteIcons(parser.value(iconsOption), palette) && ok;
  if (parser.isSet(previewOption)) {
    ok = SavePng(Preview(themeFolder, labels), parser.value(previewOption)) && ok;
  }
  return ok ? 0 : 1;
}
