/*
 * Shows the project check's findings as a list in a dock panel and as a count on a flat button
 * that toggles the panel, and asks before generating while errors remain. SetFindings is how new
 * findings come in: it always refreshes the count, and it rebuilds the list only when something
 * changed. The list gets one row per finding, in order, so a row index is also an index into
 * findings_. Clicking or activating a row maps it back through that index and emits activated.
 * GenerateDespiteErrors keeps no state of its own.
 */
#include "ui/ProblemsPanel.h"

#include <QListWidget>
#include <QPushButton>
#include <QStyle>

#include "ui/AppName.h"
#include "ui/Platform.h"

namespace tablesmith::ui {
namespace {

// Plural only for counts other than one: 2 errors and 1 warning give "2 errors, 1 warning"; 0
// errors and 3 warnings give "3 warnings".
QString CountText(const Findings& findings) {
  const std::size_t errors = CountOf(findings, Severity::Error);
  const std::size_t warnings = CountOf(findings, Severity::Warning);
  if (errors == 0 && warnings == 0) return QStringLiteral("No problems");
  QStringList parts;
  if (errors > 0) parts << QStringLiteral("%1 error%2").arg(errors).arg(errors == 1 ? "" : "s");
  if (warnings > 0) {
    parts << QStringLiteral("%1 warning%2").arg(warnings).arg(warnings == 1 ? "" : "s");
  }
  return parts.join(QStringLiteral(", "));
}

}  // namespace

ProblemsPanel::ProblemsPanel(QWidget* parent) : QDockWidget(QStringLiteral("Problems"), parent) {
  setObjectName(QStringLiteral("PROBLEMS:PANEL"));
  // Without the floatable feature the panel can be closed and moved between dock areas but not
  // torn off.
  setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("PROBLEMS"));
  list_->setWordWrap(true);
  list_->setToolTip(QStringLiteral("Click a problem to go to the setting or field it is about"));
  setWidget(list_);

  count_ = new QPushButton(this);
  count_->setObjectName(QStringLiteral("PROBLEMS:COUNT"));
  count_->setFlat(true);
  count_->setToolTip(QStringLiteral("Show or hide the problems the check finds in the project"));
  connect(count_, &QPushButton::clicked, this, [this] { setVisible(!isVisible()); });

  // A single click takes the user there; Enter does too.
  connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    // Rows follow findings_ one for one, so the row is the finding's index; the range test passes
    // over a row that has no finding.
    const int row = list_->row(item);
    if (row >= 0 && row < static_cast<int>(findings_.size())) emit activated(findings_[row]);
  });
  connect(list_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    const int row = list_->row(item);
    if (row >= 0 && row < static_cast<int>(findings_.size())) emit activated(findings_[row]);
  });
  // With no findings the count reads "No problems" and the list stays empty.
  SetFindings({});
}

void ProblemsPanel::SetFindings(const Findings& findings) {
  count_->setText(CountText(findings));
  // The rebuild is skipped when the findings are unchanged and the list still has one row for
  // each; the count above is set either way.
  if (findings == findings_ && list_->count() == static_cast<int>(findings.size())) return;
  findings_ = findings;
  list_->clear();
  for (const Finding& finding : findings_) {
    const bool error = finding.severity == Severity::Error;
    auto* item = new QListWidgetItem(
        style()->standardIcon(error ? QStyle::SP_MessageBoxCritical : QStyle::SP_MessageBoxWarning),
        QString::fromStdString(finding.message), list_);
    item->setToolTip(QString::fromStdString(finding.message));
  }
}

bool GenerateDespiteErrors(QWidget* parent, const Findings& findings) {
  // Warnings alone never stop a run.
  if (!HasErrors(findings)) return true;
  // The first errors are listed; the problems list has them all.
  constexpr std::size_t kMostListed = 10;
  const std::size_t errors = CountOf(findings, Severity::Error);
  QString text = QStringLiteral("The check found errors in this project:\n");
  std::size_t listed = 0;
  for (const Finding& finding : findings) {
    // With 13 errors the first 10 are listed, and the line after the loop adds "and 3 more".
    if (finding.severity != Severity::Error || listed == kMostListed) continue;
    text += QStringLiteral("\n- ") + QString::fromStdString(finding.message);
    ++listed;
  }
  if (errors > listed) text += QStringLiteral("\n- and %1 more").arg(errors - listed);
  text += QStringLiteral("\n\nGenerate anyway?");
  // Only Yes goes on; any other answer returns false.
  return MessageBox::question(parent, kAppName, text) == QMessageBox::Yes;
}

}  // namespace tablesmith::ui
