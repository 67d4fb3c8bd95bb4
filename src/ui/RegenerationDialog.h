#pragma once

#include <QDialog>
#include <optional>

#include "regen/ConflictPolicy.h"
#include "regen/RegenerationPlan.h"
#include "run/GenerateProject.h"

class QComboBox;
class QTableWidget;
class QTextBrowser;

namespace tablesmith::ui {

// Lists a run's plan, one row per file with its class; choosing a row shows
// that file's differences, as a coloured unified diff or side by side.
// Before a run (Mode::Decide) its buttons choose the policy for the run's
// edited files: keep mine and write .new, overwrite and keep .orig, merge, or
// cancel. As a preview (Mode::Preview) it only closes.
class RegenerationDialog : public QDialog {
  Q_OBJECT

 public:
  enum class Mode { Decide, Preview };
  RegenerationDialog(const RegenerationPlan& plan, Mode mode, QWidget* parent = nullptr);

  // The policy the user chose; nothing after cancel or in preview mode.
  std::optional<ConflictPolicy> chosen() const { return chosen_; }

 private:
  void ShowDifferences();
  void Choose(ConflictPolicy policy);

  const RegenerationPlan& plan_;
  QTableWidget* table_ = nullptr;
  QComboBox* view_ = nullptr;
  QTextBrowser* diff_ = nullptr;
  std::optional<ConflictPolicy> chosen_;
};

// Forwards a run's progress to the progress window and, when the run has
// edited or stale files, asks through the dialog above.
class AskingRunObserver : public RunObserver {
 public:
  AskingRunObserver(RunObserver& progress, QWidget* parent)
      : progress_(progress), parent_(parent) {}
  void FileStarted(const std::string& fileName, std::size_t lineCount) override {
    progress_.FileStarted(fileName, lineCount);
  }
  void LinesWritten(std::size_t linesWritten) override { progress_.LinesWritten(linesWritten); }
  void FileFinished(const std::string& fileName) override { progress_.FileFinished(fileName); }
  std::optional<ConflictPolicy> ChooseConflictPolicy(const RegenerationPlan& plan) override;

  bool cancelled() const { return cancelled_; }

 private:
  RunObserver& progress_;
  QWidget* parent_;
  bool cancelled_ = false;
};

}  // namespace tablesmith::ui
