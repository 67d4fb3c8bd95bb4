#include "Output.h"

#include <QByteArray>
#include <QSaveFile>
#include <cstdio>

namespace draw_theme {

bool SavePng(const QImage& image, const QString& path) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit()) {
    std::fprintf(stderr, "draw_theme: cannot write %s\n", qPrintable(path));
    return false;
  }
  return true;
}

bool SaveText(const QString& text, const QString& path) {
  QSaveFile file(path);
  const QByteArray bytes = text.toUtf8();
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    std::fprintf(stderr, "draw_theme: cannot write %s\n", qPrintable(path));
    return false;
  }
  return true;
}

}  // namespace draw_theme
