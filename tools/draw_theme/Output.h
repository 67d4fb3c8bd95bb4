#pragma once

#include <QImage>
#include <QString>

namespace draw_theme {

// Write through a temporary file that replaces `path` when complete; a failure is reported on
// the error output and returns false.
bool SavePng(const QImage& image, const QString& path);
bool SaveText(const QString& text, const QString& path);

}  // namespace draw_theme
