/*
 * Builds the form rows of the typed-in settings and keeps each control paired with its
 * SettingInfo, so that Show() can fill every control from a ProjectSettings and Take() can write
 * them all back in one pass. Add() and AddSwitch() register a control and pass its edits on as
 * changed(). Each control gets its object name from ControlName(). Entries are bounded by the
 * setting's kind: text by its length, numbers by their length and by the range of a 16- or 32-bit
 * integer.
 */
#include "ui/SettingEntries.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <limits>

#include "ui/EntryValidators.h"
#include "ui/SettingToolTip.h"

namespace tablesmith::ui {
namespace {

// A setting counts as 16-bit only when its member pointer is the int16_t alternative; every other
// numeric setting gets the 32-bit range.
bool IsShort(const SettingInfo& info) {
  return std::holds_alternative<std::int16_t ProjectSettings::*>(info.member);
}

// Limits an entry to what the setting can hold, and sizes it to that.
void FitToSetting(QLineEdit* entry, const SettingInfo& info) {
  // Text settings of at most 19 characters get a narrow entry capped at 180 pixels; longer ones
  // get an entry at least 260 wide.
  if (info.IsText()) {
    LimitText(entry, info.maxLength);
    if (info.maxLength <= 19) {
      entry->setMaximumWidth(180);
    } else {
      entry->setMinimumWidth(260);
    }
    return;
  }
  const bool isShort = IsShort(info);
  // For example, a 16-bit setting is bounded to -32768..32767. Take() relies on these bounds when
  // it assigns the text without checking.
  LimitNumber(
      entry, info.maxLength,
      isShort ? std::numeric_limits<std::int16_t>::min() : std::numeric_limits<std::int32_t>::min(),
      isShort ? std::numeric_limits<std::int16_t>::max()
              : std::numeric_limits<std::int32_t>::max());
  entry->setMaximumWidth(110);
}

}  // namespace

QString ControlName(std::string_view setting) {
  // Only these two settings get control names other than the setting's own: PROGRAMPREFIX gains a
  // trailing colon and TABLENAME an "LC:" prefix.
  if (setting == "PROGRAMPREFIX") return QStringLiteral("PROGRAMPREFIX:");
  if (setting == "TABLENAME") return QStringLiteral("LC:TABLENAME");
  return QString::fromLatin1(setting.data(), static_cast<qsizetype>(setting.size()));
}

QLabel* NewPrompt(const SettingInfo& info) {
  auto* label = new QLabel(QString::fromUtf8(info.prompt.data(), info.prompt.size()));
  label->setToolTip(SettingToolTip(info));
  label->setObjectName(ControlName(info.name) + QStringLiteral(":PROMPT"));
  return label;
}

QLineEdit* SettingEntries::Add(QFormLayout* form, const char* setting, QWidget* beside) {
  // The FindSetting result is dereferenced unchecked, so `setting` must name a known setting.
  const SettingInfo* info = FindSetting(setting);
  auto* label = NewPrompt(*info);
  auto* entry = new QLineEdit;
  entry->setObjectName(ControlName(setting));
  entry->setToolTip(SettingToolTip(*info));
  // The buddy makes the prompt's mnemonic move focus to the entry.
  label->setBuddy(entry);
  FitToSetting(entry, *info);
  if (beside) {
    auto* row = new QHBoxLayout;
    row->addWidget(entry, 1);
    row->addWidget(beside);
    form->addRow(label, row);
  } else {
    form->addRow(label, entry);
  }
  entries_.emplace_back(info, entry);
  // textChanged also fires for the setText calls in Show(), so changed() follows programmatic
  // updates as well.
  connect(entry, &QLineEdit::textChanged, this, &SettingEntries::changed);
  return entry;
}

QCheckBox* SettingEntries::AddSwitch(QFormLayout* form, const char* setting) {
  const SettingInfo* info = FindSetting(setting);
  auto* label = NewPrompt(*info);
  auto* box = new QCheckBox;
  box->setObjectName(ControlName(setting));
  box->setToolTip(SettingToolTip(*info));
  label->setBuddy(box);
  form->addRow(label, box);
  switches_.emplace_back(info, box);
  connect(box, &QCheckBox::toggled, this, &SettingEntries::changed);
  return box;
}

// Linear search by setting name that returns the first match; switches are not searched.
QLineEdit* SettingEntries::Entry(std::string_view setting) const {
  for (const auto& [info, entry] : entries_) {
    if (info->name == setting) return entry;
  }
  return nullptr;
}

void SettingEntries::Show(const ProjectSettings& settings) {
  for (const auto& [info, entry] : entries_) {
    entry->setText(QString::fromStdString(SettingValueText(settings, *info)));
  }
  for (const auto& [info, box] : switches_) {
    // A box is checked only when the setting's text is exactly "1"; any other value shows it
    // unchecked.
    box->setChecked(SettingValueText(settings, *info) == "1");
  }
}

void SettingEntries::Take(ProjectSettings& settings) const {
  for (const auto& [info, entry] : entries_) {
    QString value = entry->text();
    // A numeric entry that is empty or holds only "-" is written as "0". Text entries are written
    // as typed, empty included.
    if (!info->IsText() && (value.isEmpty() || value == QLatin1String("-"))) {
      value = QStringLiteral("0");  // an entry being typed counts as 0
    }
    // The entries only take what fits, so this cannot refuse a value.
    AssignSetting(settings, *info, value.toStdString());
  }
  for (const auto& [info, box] : switches_) {
    AssignSetting(settings, *info, box->isChecked() ? "1" : "0");
  }
}

}  // namespace tablesmith::ui
