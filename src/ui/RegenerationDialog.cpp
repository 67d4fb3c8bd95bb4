/*
 * Shows a run's RegenerationPlan as a table, one row per entry in plan order, so a row number is
 * also the entry's index. Whenever the selection or the view changes, the right side is refilled
 * with the selected file's explanation and differences. In Decide mode, when some entry needs a
 * decision, each such file gets a combo box whose item data is a ConflictPolicy. Generate as
 * chosen reads them all, the other accepting buttons set one policy for every file, and both store
 * chosen_ before accepting; Cancel, Close and closing the window leave it empty. The dialog keeps
 * a reference to the plan, which must outlive it.
 */
#include "ui/RegenerationDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "regen/TextDiff.h"
#include "regen/TextMerge.h"
#include "ui/DiffHtml.h"

namespace tablesmith::ui {
namespace {

// Converts through fromStdString, which reads the bytes as UTF-8.
QString Q(const std::string& text) { return QString::fromStdString(text); }

// The choices for one edited file, in the order of ConflictPolicy after Ask.
const std::pair<ConflictPolicy, const char*> kFileChoices[] = {
    {ConflictPolicy::Keep, "Keep mine, write .new"},
    {ConflictPolicy::Overwrite, "Overwrite, keep .orig"},
    {ConflictPolicy::Merge, "Merge"}};

// What a merge of an edited text would make of it: the changes from the file
// on disk, and whether regions conflict.
QString MergeHtml(const PlannedOutput& entry) {
  // The merge view has something to show only for an edited file that is on disk; every other
  // entry gets a note.
  if (entry.fileClass != FileClass::Edited || !entry.onDisk) {
    return QStringLiteral("<p>Only a file you edited is merged.</p>");
  }
  if (!entry.isText) {
    return QStringLiteral(
        "<p>An image cannot be merged: yours is kept and the new one is written beside it "
        "as .new.</p>");
  }
  // The inputs are the text recorded from the last run (empty when there is none), the file on
  // disk and this run's text, with the path passed along.
  const MergeResult merge =
      MergeThreeWays(entry.recorded.value_or(""), *entry.onDisk, entry.generated, entry.path);
  // The error text is escaped because it goes into HTML.
  if (merge.error) {
    return QStringLiteral(
               "<p>The file cannot be merged (%1): yours would be kept and the new "
               "version written beside it as .new.</p>")
        .arg(Q(*merge.error).toHtmlEscaped());
  }
  // The entities spell the conflict markers so the browser shows them as text, not as tags.
  QString html = merge.clean ? QStringLiteral(
                                   "<p>The merge is clean: your changes and this "
                                   "run's fit together.</p>")
                             : QStringLiteral(
                                   "<p>The merge has conflicts: the regions between "
                                   "&lt;&lt;&lt;&lt;&lt;&lt;&lt; and &gt;&gt;&gt;&gt;"
                                   "&gt;&gt;&gt; need your hand, and yours would be "
                                   "saved as .orig.</p>");
  // When the merge would leave the file as it is, a diff would be empty, so only a note is added.
  if (merge.bytes == *entry.onDisk) {
    return html + QStringLiteral("<p>Your file already holds this run's changes.</p>");
  }
  return html + UnifiedHtml(UnifiedDiff(*entry.onDisk, merge.bytes, entry.path + " (on disk)",
                                        entry.path + " (merged)"));
}

// One sentence per class for the label over the diff; Edited and Stale split further on what the
// entry itself reports.
QString Explanation(const PlannedOutput& entry) {
  switch (entry.fileClass) {
    case FileClass::Create:
      return QStringLiteral("New: this run creates the file.");
    case FileClass::Identical:
      return QStringLiteral("Unchanged: the file is not rewritten.");
    case FileClass::Update:
      return QStringLiteral("The file is as the last run wrote it; this run replaces it.");
    case FileClass::Edited:
      return entry.BringsNothingNew()
                 ? QStringLiteral(
                       "You edited this file; this run brings nothing new to it, so "
                       "it stays as you made it unless you choose to overwrite.")
                 : QStringLiteral(
                       "You edited this file (or no record says Tablesmith wrote "
                       "it); your choice below decides what happens to it.");
    case FileClass::Stale:
      return entry.IsEditedStale()
                 ? QStringLiteral(
                       "This run no longer writes the file. You edited it, so it "
                       "is kept.")
                 : QStringLiteral("This run no longer writes the file; it is removed.");
  }
  // Reached only for a value outside the listed classes; the label is then empty.
  return {};
}

}  // namespace

RegenerationDialog::RegenerationDialog(const RegenerationPlan& plan, Mode mode, QWidget* parent)
    : QDialog(parent), plan_(plan) {
  setObjectName(QStringLiteral("REGENERATION"));
  setWindowTitle(mode == Mode::Decide ? QStringLiteral("Files you edited")
                                      : QStringLiteral("Preview changes"));
  resize(960, 620);
  // Decide mode with no entry needing a decision shows the stale-files heading, has no choice
  // column and offers a single Generate button.
  const bool choosing = mode == Mode::Decide && plan.NeedsDecision();

  auto* heading = new QLabel(
      mode == Mode::Preview
          ? QStringLiteral("What generating now would do to each file. Nothing is written.")
      : choosing
          ? QStringLiteral("Some files were edited since Tablesmith wrote them. Choose for each "
                           "what this run does with it, or one choice for all below; nothing is "
                           "lost either way.")
          : QStringLiteral("This run no longer writes some files of the last run. Unchanged "
                           "ones are removed; edited ones are kept."),
      this);
  heading->setObjectName(QStringLiteral("HEADING"));
  heading->setWordWrap(true);

  showIdentical_ = new QCheckBox(
      QStringLiteral("Show unchanged files (%1)").arg(plan.Count(FileClass::Identical)), this);
  showIdentical_->setObjectName(QStringLiteral("SHOWIDENTICAL"));

  // There is one row for every entry, unchanged ones included (ShowRows hides those later), which
  // keeps row and entry index equal.
  table_ = new QTableWidget(static_cast<int>(plan.entries.size()), choosing ? 3 : 2, this);
  table_->setObjectName(QStringLiteral("PLAN"));
  QStringList headers{QStringLiteral("Class"), QStringLiteral("File")};
  if (choosing) headers << QStringLiteral("This run");
  table_->setHorizontalHeaderLabels(headers);
  table_->verticalHeader()->hide();
  table_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // This is the row selected at the end: the first row needing a decision if there is one, else
  // the first row that is not unchanged. With rows Identical, Create and an edited file needing a
  // decision, it becomes 1 at row 1 and then 2 at row 2.
  int firstInteresting = -1;
  for (int row = 0; row < table_->rowCount(); ++row) {
    const PlannedOutput& entry = plan.entries[static_cast<std::size_t>(row)];
    table_->setItem(row, 0, new QTableWidgetItem(Q(std::string(FileClassName(entry.fileClass)))));
    table_->setItem(row, 1, new QTableWidgetItem(Q(entry.path)));
    if (choosing && entry.NeedsDecision()) {
      auto* choice = new QComboBox(table_);
      choice->setObjectName(QStringLiteral("CHOICE:") + Q(entry.path));
      for (const auto& [policy, text] : kFileChoices) {
        // Each item carries its policy as an int, and ChooseEach turns the current one back into a
        // ConflictPolicy; the combo starts on Keep, the first item.
        choice->addItem(QString::fromLatin1(text), static_cast<int>(policy));
      }
      table_->setCellWidget(row, 2, choice);
      // Pairs the file's path with its combo for ChooseEach.
      choices_.emplace_back(entry.path, choice);
    }
    const bool interesting = entry.fileClass != FileClass::Identical;
    if (firstInteresting < 0 && interesting) firstInteresting = row;
    if (entry.NeedsDecision() &&
        (firstInteresting < 0 || !plan.entries[std::size_t(firstInteresting)].NeedsDecision())) {
      firstInteresting = row;
    }
  }
  table_->resizeColumnToContents(0);
  if (choosing) table_->resizeColumnToContents(2);

  // ShowDifferences tests this combo's index (0 unified, 1 side by side, 2 merge), so the order of
  // the items matters.
  view_ = new QComboBox(this);
  view_->setObjectName(QStringLiteral("DIFFVIEW"));
  view_->addItems({QStringLiteral("Unified"), QStringLiteral("Side by side"),
                   QStringLiteral("What a merge would make")});
  explanation_ = new QLabel(this);
  explanation_->setObjectName(QStringLiteral("EXPLANATION"));
  explanation_->setWordWrap(true);
  diff_ = new QTextBrowser(this);
  diff_->setObjectName(QStringLiteral("DIFF"));
  // No wrapping keeps the diff's columns lined up.
  diff_->setLineWrapMode(QTextEdit::NoWrap);

  auto* left = new QWidget(this);
  auto* leftLayout = new QVBoxLayout(left);
  leftLayout->setContentsMargins(0, 0, 0, 0);
  leftLayout->addWidget(showIdentical_);
  leftLayout->addWidget(table_, 1);
  auto* right = new QWidget(this);
  auto* rightLayout = new QVBoxLayout(right);
  rightLayout->setContentsMargins(0, 0, 0, 0);
  auto* viewRow = new QHBoxLayout;
  viewRow->addWidget(new QLabel(QStringLiteral("Show:"), right));
  viewRow->addWidget(view_);
  viewRow->addStretch();
  rightLayout->addLayout(viewRow);
  rightLayout->addWidget(explanation_);
  rightLayout->addWidget(diff_, 1);
  auto* splitter = new QSplitter(this);
  splitter->addWidget(left);
  splitter->addWidget(right);
  splitter->setStretchFactor(0, 2);
  splitter->setStretchFactor(1, 3);

  auto* buttons = new QDialogButtonBox(this);
  // Each button gets an object name; every button with the accept role leads through Choose or
  // ChooseEach, which set chosen_ before accept.
  auto addButton = [&](const QString& text, const char* name, QDialogButtonBox::ButtonRole role) {
    QPushButton* button = buttons->addButton(text, role);
    button->setObjectName(QString::fromLatin1(name));
    return button;
  };
  if (mode == Mode::Preview) {
    // A preview has only Close, which rejects, so chosen_ stays empty.
    connect(addButton(QStringLiteral("Close"), "CLOSE", QDialogButtonBox::RejectRole),
            &QPushButton::clicked, this, &QDialog::reject);
  } else {
    if (choosing) {
      connect(
          addButton(QStringLiteral("Generate as chosen"), "APPLY", QDialogButtonBox::AcceptRole),
          &QPushButton::clicked, this, &RegenerationDialog::ChooseEach);
      connect(addButton(QStringLiteral("Keep all mine, write .new"), "KEEP",
                        QDialogButtonBox::AcceptRole),
              &QPushButton::clicked, this, [this] { Choose(ConflictPolicy::Keep); });
      connect(addButton(QStringLiteral("Overwrite all, keep .orig"), "OVERWRITE",
                        QDialogButtonBox::AcceptRole),
              &QPushButton::clicked, this, [this] { Choose(ConflictPolicy::Overwrite); });
      connect(addButton(QStringLiteral("Merge all"), "MERGE", QDialogButtonBox::AcceptRole),
              &QPushButton::clicked, this, [this] { Choose(ConflictPolicy::Merge); });
    } else {
      // With no file to decide on, the run goes on with Keep as the single policy.
      connect(addButton(QStringLiteral("Generate"), "CONTINUE", QDialogButtonBox::AcceptRole),
              &QPushButton::clicked, this, [this] { Choose(ConflictPolicy::Keep); });
    }
    QPushButton* cancel =
        addButton(QStringLiteral("Cancel"), "CANCEL", QDialogButtonBox::RejectRole);
    // Cancel is the default button, so Enter does not start the run.
    cancel->setDefault(true);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  }

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(heading);
  layout->addWidget(splitter, 1);
  layout->addWidget(buttons);

  // These are connected before the selectRow below, so that first selection already fills the
  // explanation and diff.
  connect(table_, &QTableWidget::itemSelectionChanged, this, &RegenerationDialog::ShowDifferences);
  connect(view_, &QComboBox::currentIndexChanged, this, &RegenerationDialog::ShowDifferences);
  connect(showIdentical_, &QCheckBox::toggled, this, &RegenerationDialog::ShowRows);
  ShowRows();
  // Rows were hidden first; when every entry is unchanged, the first row is selected.
  if (table_->rowCount() > 0) table_->selectRow(std::max(firstInteresting, 0));
}

// Identical files are many and say little: hidden unless asked for.
void RegenerationDialog::ShowRows() {
  // The checkbox decides for every unchanged row at once; other rows are never hidden.
  const bool all = showIdentical_->isChecked();
  for (int row = 0; row < table_->rowCount(); ++row) {
    const bool identical =
        plan_.entries[static_cast<std::size_t>(row)].fileClass == FileClass::Identical;
    table_->setRowHidden(row, identical && !all);
  }
}

void RegenerationDialog::Choose(ConflictPolicy policy) {
  // One policy for all files, with no per-file entries.
  chosen_ = ConflictChoices{policy, {}};
  accept();
}

void RegenerationDialog::ChooseEach() {
  // Keep stands as the policy for any file not in perFile; each combo adds its own file's policy.
  ConflictChoices choices{ConflictPolicy::Keep, {}};
  for (const auto& [path, choice] : choices_) {
    choices.perFile[path] = static_cast<ConflictPolicy>(choice->currentData().toInt());
  }
  chosen_ = std::move(choices);
  accept();
}

void RegenerationDialog::ShowDifferences() {
  const QList<QTableWidgetItem*> selected = table_->selectedItems();
  if (selected.isEmpty()) {
    explanation_->clear();
    diff_->clear();
    return;
  }
  // Rows are selected whole and one at a time, so the first selected item gives the row, which is
  // the entry's index.
  const PlannedOutput& entry = plan_.entries[static_cast<std::size_t>(selected.front()->row())];
  explanation_->setText(Explanation(entry));
  const std::string before = entry.onDisk.value_or("");
  // A stale file is no longer written, so its diff shows all of its text going away.
  const std::string after = entry.fileClass == FileClass::Stale ? "" : entry.generated;
  QString html;
  // The merge view comes first and does its own checks, whatever the file's state.
  if (view_->currentIndex() == 2) {
    html = MergeHtml(entry);
  } else if (!entry.onDisk) {
    html = QStringLiteral("<p>New file: it is not on disk yet.</p>");
    if (entry.isText && LooksLikeText(after)) {
      html += UnifiedHtml(
          UnifiedDiff(before, after, entry.path + " (not on disk)", entry.path + " (this run)"));
    }
  } else if (before == after) {
    html = QStringLiteral("<p>No differences.</p>");
  } else if (!entry.isText || !LooksLikeText(before) || !LooksLikeText(after)) {
    html = QStringLiteral("<p>The image differs from the one on disk.</p>");
  } else if (view_->currentIndex() == 0) {
    html = UnifiedHtml(
        UnifiedDiff(before, after, entry.path + " (on disk)", entry.path + " (this run)"));
  } else {
    html = SideBySideHtml(CompareLines(before, after), QStringLiteral("On disk"),
                          QStringLiteral("This run"));
  }
  diff_->setHtml(html);
}

std::optional<ConflictChoices> AskingRunObserver::ChooseConflictChoices(
    const RegenerationPlan& plan) {
  RegenerationDialog dialog(plan, RegenerationDialog::Mode::Decide, parent_);
  dialog.exec();
  // Cancel and closing the dialog both leave chosen() empty, and both count as a cancel.
  cancelled_ = !dialog.chosen();
  return dialog.chosen();
}

}  // namespace tablesmith::ui
