/*
 * Converts between Qt text and file system paths through UTF-16, in both directions.
 */
#include "ui/QtPath.h"

namespace tablesmith::ui {

std::filesystem::path PathFromQString(const QString& text) {
  return std::filesystem::path(text.toStdU16String());
}

QString QStringFromPath(const std::filesystem::path& path) {
  return QString::fromStdU16String(path.u16string());
}

}  // namespace tablesmith::ui
