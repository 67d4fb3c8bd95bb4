#pragma once

#include <QWidget>
#include <filesystem>

#include "ui/ScreenPreview.h"

namespace tablesmith::ui {

class SettingEntries;

// A tab of one screen of the generated program ("List Defaults", "Form
// Defaults" or "MessageBox Defaults"): the screen's settings on the left,
// the live preview of the screen on the right, taking the room that is left.
class PreviewTab : public QWidget {
  Q_OBJECT

 public:
  // The entries go into `entries`; the preview draws with the themes in
  // `mediaFolder`.
  PreviewTab(ScreenPreview::Screen screen, SettingEntries& entries,
             const std::filesystem::path& mediaFolder, QWidget* parent = nullptr);

  ScreenPreview* preview() const { return preview_; }

 private:
  ScreenPreview* preview_ = nullptr;
};

}  // namespace tablesmith::ui
