#pragma once

#include <QDockWidget>

#include "check/Finding.h"

class QListWidget;
class QPushButton;

namespace tablesmith::ui {

// The findings of the project check, live: a list in a panel at the bottom of
// the Main window and a count in the status bar that opens it. Activating a
// finding (click, Enter) asks the window to show what it is about.
class ProblemsPanel : public QDockWidget {
  Q_OBJECT

 public:
  explicit ProblemsPanel(QWidget* parent);

  void SetFindings(const Findings& findings);
  const Findings& findings() const { return findings_; }

  // "No problems", "2 errors, 1 warning": opens and closes the panel.
  QPushButton* CountButton() const { return count_; }

 signals:
  void activated(const tablesmith::Finding& finding);

 private:
  Findings findings_;
  QListWidget* list_ = nullptr;
  QPushButton* count_ = nullptr;
};

// Before a run with check errors: lists them and asks "Generate anyway?",
// No by default. True when there are no errors or the user said Yes.
bool GenerateDespiteErrors(QWidget* parent, const Findings& findings);

}  // namespace tablesmith::ui
