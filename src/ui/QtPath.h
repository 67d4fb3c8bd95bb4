#pragma once

#include <QString>
#include <filesystem>

namespace tablesmith::ui {

// The wizard's one crossing between Qt's texts and file system paths. Both
// sides hold UTF-16 here, which Windows' wide-character file calls take as
// they are, so no name passes through the system code page (which would lose
// every character outside it); on other systems the path holds UTF-8.
std::filesystem::path PathFromQString(const QString& text);
QString QStringFromPath(const std::filesystem::path& path);

}  // namespace tablesmith::ui
