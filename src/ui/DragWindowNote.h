#pragma once

#include <memory>

namespace tablesmith::ui {

// A note, kept apart from the window system's setting, that the program has
// switched "show window contents while dragging" off. A program that is
// killed or crashes cannot switch the setting on again; its next start finds
// the note and does (DragWindowGuard).
class DragWindowNote {
 public:
  virtual ~DragWindowNote() = default;
  virtual bool IsPresent() const = 0;
  // Both write through at once: the note must outlive a crash that follows.
  virtual void Write() = 0;
  virtual void Clear() = 0;
};

// The note in the user's own preferences (QSettings of the application, not
// a project's settings file); QApplication's names must be set first.
std::unique_ptr<DragWindowNote> UserPreferencesDragWindowNote();

}  // namespace tablesmith::ui
