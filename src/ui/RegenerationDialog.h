#pragma once

#include <QDialog>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "regen/ConflictPolicy.h"
#include "regen/RegenerationPlan.h"
#include "run/GenerateProject.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QTableWidget;
class QTextBrowser;

namespace tablesmith::ui {

// Lists a run's plan, one row per file with its class (unchanged files only
// when asked for); choosing a row shows that file's differences, as a
// coloured unified diff, side by side, or what a merge would make of it.
// Before a run (Mode::Decide) each edited file gets its own choice (keep mine
// and write .new, overwrite and keep .orig, merge), or one button decides for
// all of them; Cancel stops the run. As a preview (Mode::Preview) it only
// closes.
class RegenerationDialog : public QDialog {
  Q_OBJECT

 public:
  enum class Mode { Decide, Preview };
  RegenerationDialog(const RegenerationPlan& plan, Mode mode, QWidget* parent = nullptr);

  // What the user chose; nothing after cancel or in preview mode.
  const std::optional<ConflictChoices>& chosen() const { return chosen_; }

 private:
  void ShowRows();
  void ShowDifferences();
  void Choose(ConflictPolicy policy);
  void ChooseEach();

  const RegenerationPlan& plan_;
  QCheckBox* showIdentical_ = nullptr;
  QTableWidget* table_ = nullptr;
  std::vector<std::pair<std::string, QComboBox*>> choices_;  // per edited file
  QComboBox* view_ = nullptr;
  QLabel* explanation_ = nullptr;
  QTextBrowser* diff_ = nullptr;
  std::optional<ConflictChoices> chosen_;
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
  std::optional<ConflictChoices> ChooseConflictChoices(const RegenerationPlan& plan) override;

  bool cancelled() const { return cancelled_; }

 private:
  RunObserver& progress_;
  QWidget* parent_;
  bool cancelled_ = false;
};

}  // namespace tablesmith::ui
