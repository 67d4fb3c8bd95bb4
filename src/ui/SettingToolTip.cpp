/*
 * Builds a setting's tooltip from its descriptor: the name with its help text, the default read
 * from a default-constructed ProjectSettings (quoted for text settings), and the allowed values.
 */
#include "ui/SettingToolTip.h"

namespace tablesmith::ui {
namespace {

QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

QString SettingToolTip(const SettingInfo& info) {
  const std::string value = SettingValueText(ProjectSettings{}, info);
  const QString shownDefault =
      info.IsText() ? QLatin1Char('"') + QString::fromStdString(value) + QLatin1Char('"')
                    : QString::fromStdString(value);
  return QStringLiteral("%1: %2\nDefault: %3\nAllowed: %4")
      .arg(Text(info.name), Text(info.help), shownDefault,
           QString::fromStdString(SettingAllowedText(info)));
}

}  // namespace tablesmith::ui
