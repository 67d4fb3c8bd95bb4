#pragma once

#include <QObject>
#include <QString>
#include <string_view>
#include <utility>
#include <vector>

#include "model/ProjectSettings.h"

class QCheckBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace tablesmith::ui {

// The object name of a setting's control: the setting's name, but for two
// settings whose controls are named otherwise.
QString ControlName(std::string_view setting);

// A setting's prompt, named after its control, with the setting's tooltip.
QLabel* NewPrompt(const SettingInfo& info);

// The entries of the settings that are typed in, across all tabs: each a
// prompt and an entry that takes only what the setting can hold; a switch
// (a setting of 0 or 1) is a check box beside its prompt.
class SettingEntries : public QObject {
  Q_OBJECT

 public:
  explicit SettingEntries(QObject* parent) : QObject(parent) {}

  // Adds a row to `form`: the setting's prompt and its entry; `beside`, when
  // given, goes right of the entry.
  QLineEdit* Add(QFormLayout* form, const char* setting, QWidget* beside = nullptr);
  // Adds a row to `form`: the switch's prompt and its check box.
  QCheckBox* AddSwitch(QFormLayout* form, const char* setting);
  // The entry of `setting`, or null when it has none.
  QLineEdit* Entry(std::string_view setting) const;

  void Show(const ProjectSettings& settings);
  // Puts the entries' texts into `settings`; an entry being typed (empty or
  // "-") counts as 0.
  void Take(ProjectSettings& settings) const;

 signals:
  // An entry's text or a check box changed, by the user or through Show().
  void changed();

 private:
  std::vector<std::pair<const SettingInfo*, QLineEdit*>> entries_;
  std::vector<std::pair<const SettingInfo*, QCheckBox*>> switches_;
};

}  // namespace tablesmith::ui
