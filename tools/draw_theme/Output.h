#pragma once

#include <QImage>
#include <QList>
#include <QString>

namespace draw_theme {

// Write through a temporary file that replaces `path` when complete; a failure is reported on
// the error output and returns false.
bool SavePng(const QImage& image, const QString& path);
bool SaveText(const QString& text, const QString& path);
// A Windows icon file holding each image (square, at most 256 pixels) as a PNG entry.
bool SaveIco(const QList<QImage>& images, const QString& path);

}  // namespace draw_theme
