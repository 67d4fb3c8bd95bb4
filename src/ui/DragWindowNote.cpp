/*
 * Keeps the drag-window note as one boolean key in the application's QSettings; the note is
 * present when that key reads true.
 */
#include "ui/DragWindowNote.h"

#include <QSettings>
#include <QString>

namespace tablesmith::ui {
namespace {

const QString kSwitchedOffKey = QStringLiteral("dragWindowContentsSwitchedOff");

class UserPreferencesNote final : public DragWindowNote {
 public:
  // A missing key reads as false, so no note is present.
  bool IsPresent() const override { return QSettings().value(kSwitchedOffKey).toBool(); }
  void Write() override {
    QSettings preferences;
    preferences.setValue(kSwitchedOffKey, true);
    // sync writes the change to storage now, not later.
    preferences.sync();
  }
  void Clear() override {
    QSettings preferences;
    preferences.remove(kSwitchedOffKey);
    preferences.sync();
  }
};

}  // namespace

std::unique_ptr<DragWindowNote> UserPreferencesDragWindowNote() {
  return std::make_unique<UserPreferencesNote>();
}

}  // namespace tablesmith::ui
