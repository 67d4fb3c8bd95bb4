#include "ui/RegenerationDialog.h"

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

namespace tablesmith::ui {
namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

QString Escaped(const std::string& text) { return Q(text).toHtmlEscaped(); }

const char* kRemovedColour = "#ffe0e0";
const char* kAddedColour = "#e0ffe0";
const char* kHunkColour = "#e0e8ff";

QString UnifiedHtml(const std::string& diff) {
  QString html = QStringLiteral("<pre style=\"margin:0\">");
  std::size_t start = 0;
  while (start < diff.size()) {
    const std::size_t end = std::min(diff.find('\n', start), diff.size());
    const std::string line = diff.substr(start, end - start);
    const char first = line.empty() ? ' ' : line.front();
    const bool header = line.rfind("--- ", 0) == 0 || line.rfind("+++ ", 0) == 0;
    const char* colour = header         ? nullptr
                         : first == '-' ? kRemovedColour
                         : first == '+' ? kAddedColour
                         : first == '@' ? kHunkColour
                                        : nullptr;
    html +=
        colour
            ? QStringLiteral("<span style=\"background:%1\">%2</span>\n")
                  .arg(QLatin1String(colour), Escaped(line))
            : (header ? QStringLiteral("<b>%1</b>\n") : QStringLiteral("%1\n")).arg(Escaped(line));
    start = end + 1;
  }
  return html + QStringLiteral("</pre>");
}

// Two columns: the file on disk on the left, this run's on the right; a
// removed line faces the added line that replaces it.
QString SideBySideHtml(const std::vector<DiffLine>& lines, const QString& leftTitle,
                       const QString& rightTitle) {
  QString html = QStringLiteral(
                     "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"1\" "
                     "style=\"font-family:monospace\"><tr><th align=\"left\">%1</th>"
                     "<th align=\"left\">%2</th></tr>")
                     .arg(leftTitle.toHtmlEscaped(), rightTitle.toHtmlEscaped());
  auto cell = [](const std::string* text, const char* colour) {
    if (!text) return QStringLiteral("<td></td>");
    const QString body = Escaped(*text).replace(QLatin1Char(' '), QStringLiteral("&nbsp;"));
    return colour ? QStringLiteral("<td style=\"background:%1\">%2</td>")
                        .arg(QLatin1String(colour), body)
                  : QStringLiteral("<td>%1</td>").arg(body);
  };
  std::size_t i = 0;
  while (i < lines.size()) {
    if (lines[i].kind == DiffLine::Kind::Same) {
      html += QStringLiteral("<tr>") + cell(&lines[i].text, nullptr) +
              cell(&lines[i].text, nullptr) + QStringLiteral("</tr>");
      ++i;
      continue;
    }
    std::vector<const std::string*> removed, added;
    for (; i < lines.size() && lines[i].kind != DiffLine::Kind::Same; ++i) {
      (lines[i].kind == DiffLine::Kind::Removed ? removed : added).push_back(&lines[i].text);
    }
    for (std::size_t row = 0; row < std::max(removed.size(), added.size()); ++row) {
      html += QStringLiteral("<tr>") +
              cell(row < removed.size() ? removed[row] : nullptr, kRemovedColour) +
              cell(row < added.size() ? added[row] : nullptr, kAddedColour) +
              QStringLiteral("</tr>");
    }
  }
  return html + QStringLiteral("</table>");
}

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
  return {};
}

}  // namespace

RegenerationDialog::RegenerationDialog(const RegenerationPlan& plan, Mode mode, QWidget* parent)
    : QDialog(parent), plan_(plan) {
  setObjectName(QStringLiteral("REGENERATION"));
  setWindowTitle(mode == Mode::Decide ? QStringLiteral("Files you edited")
                                      : QStringLiteral("Preview changes"));
  resize(900, 600);

  auto* heading = new QLabel(
      mode == Mode::Preview
          ? QStringLiteral("What generating now would do to each file. Nothing is written.")
      : plan.NeedsDecision()
          ? QStringLiteral("Some files were edited since Tablesmith wrote them. Choose what "
                           "this run does with them; nothing is lost either way.")
          : QStringLiteral("This run no longer writes some files of the last run. Unchanged "
                           "ones are removed; edited ones are kept."),
      this);
  heading->setObjectName(QStringLiteral("HEADING"));
  heading->setWordWrap(true);

  table_ = new QTableWidget(static_cast<int>(plan.entries.size()), 2, this);
  table_->setObjectName(QStringLiteral("PLAN"));
  table_->setHorizontalHeaderLabels({QStringLiteral("Class"), QStringLiteral("File")});
  table_->verticalHeader()->hide();
  table_->horizontalHeader()->setStretchLastSection(true);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  int firstInteresting = -1;
  for (int row = 0; row < table_->rowCount(); ++row) {
    const PlannedOutput& entry = plan.entries[static_cast<std::size_t>(row)];
    table_->setItem(row, 0, new QTableWidgetItem(Q(std::string(FileClassName(entry.fileClass)))));
    table_->setItem(row, 1, new QTableWidgetItem(Q(entry.path)));
    const bool interesting = entry.fileClass != FileClass::Identical;
    if (firstInteresting < 0 && interesting) firstInteresting = row;
    if (entry.NeedsDecision() &&
        (firstInteresting < 0 || !plan.entries[std::size_t(firstInteresting)].NeedsDecision())) {
      firstInteresting = row;
    }
  }

  view_ = new QComboBox(this);
  view_->setObjectName(QStringLiteral("DIFFVIEW"));
  view_->addItems({QStringLiteral("Unified"), QStringLiteral("Side by side")});
  diff_ = new QTextBrowser(this);
  diff_->setObjectName(QStringLiteral("DIFF"));
  diff_->setLineWrapMode(QTextEdit::NoWrap);

  auto* right = new QWidget(this);
  auto* rightLayout = new QVBoxLayout(right);
  rightLayout->setContentsMargins(0, 0, 0, 0);
  auto* viewRow = new QHBoxLayout;
  viewRow->addWidget(new QLabel(QStringLiteral("Show differences:"), right));
  viewRow->addWidget(view_);
  viewRow->addStretch();
  rightLayout->addLayout(viewRow);
  rightLayout->addWidget(diff_, 1);
  auto* splitter = new QSplitter(this);
  splitter->addWidget(table_);
  splitter->addWidget(right);
  splitter->setStretchFactor(1, 2);

  auto* buttons = new QDialogButtonBox(this);
  auto addButton = [&](const QString& text, const char* name, QDialogButtonBox::ButtonRole role) {
    QPushButton* button = buttons->addButton(text, role);
    button->setObjectName(QString::fromLatin1(name));
    return button;
  };
  if (mode == Mode::Preview) {
    connect(addButton(QStringLiteral("Close"), "CLOSE", QDialogButtonBox::RejectRole),
            &QPushButton::clicked, this, &QDialog::reject);
  } else {
    if (plan.NeedsDecision()) {
      connect(
          addButton(QStringLiteral("Keep mine, write .new"), "KEEP", QDialogButtonBox::AcceptRole),
          &QPushButton::clicked, this, [this] { Choose(ConflictPolicy::Keep); });
      connect(addButton(QStringLiteral("Overwrite, keep .orig"), "OVERWRITE",
                        QDialogButtonBox::AcceptRole),
              &QPushButton::clicked, this, [this] { Choose(ConflictPolicy::Overwrite); });
      connect(addButton(QStringLiteral("Merge"), "MERGE", QDialogButtonBox::AcceptRole),
              &QPushButton::clicked, this, [this] { Choose(ConflictPolicy::Merge); });
    } else {
      connect(addButton(QStringLiteral("Generate"), "CONTINUE", QDialogButtonBox::AcceptRole),
              &QPushButton::clicked, this, [this] { Choose(ConflictPolicy::Keep); });
    }
    QPushButton* cancel =
        addButton(QStringLiteral("Cancel"), "CANCEL", QDialogButtonBox::RejectRole);
    cancel->setDefault(true);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  }

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(heading);
  layout->addWidget(splitter, 1);
  layout->addWidget(buttons);

  connect(table_, &QTableWidget::itemSelectionChanged, this, &RegenerationDialog::ShowDifferences);
  connect(view_, &QComboBox::currentIndexChanged, this, &RegenerationDialog::ShowDifferences);
  if (table_->rowCount() > 0) table_->selectRow(std::max(firstInteresting, 0));
}

void RegenerationDialog::Choose(ConflictPolicy policy) {
  chosen_ = policy;
  accept();
}

void RegenerationDialog::ShowDifferences() {
  const QList<QTableWidgetItem*> selected = table_->selectedItems();
  if (selected.isEmpty()) {
    diff_->clear();
    return;
  }
  const PlannedOutput& entry = plan_.entries[static_cast<std::size_t>(selected.front()->row())];
  const std::string before = entry.onDisk.value_or("");
  const std::string after = entry.fileClass == FileClass::Stale ? "" : entry.generated;
  QString html = QStringLiteral("<p>%1</p>").arg(Explanation(entry).toHtmlEscaped());
  if (before == after) {
    html += QStringLiteral("<p>No differences.</p>");
  } else if (!entry.isText || !LooksLikeText(before) || !LooksLikeText(after)) {
    html += QStringLiteral("<p>The image differs from the one on disk.</p>");
  } else if (view_->currentIndex() == 0) {
    html += UnifiedHtml(
        UnifiedDiff(before, after, entry.path + " (on disk)", entry.path + " (this run)"));
  } else {
    html += SideBySideHtml(CompareLines(before, after), QStringLiteral("On disk"),
                           QStringLiteral("This run"));
  }
  diff_->setHtml(html);
}

std::optional<ConflictPolicy> AskingRunObserver::ChooseConflictPolicy(
    const RegenerationPlan& plan) {
  RegenerationDialog dialog(plan, RegenerationDialog::Mode::Decide, parent_);
  dialog.exec();
  cancelled_ = !dialog.chosen();
  return dialog.chosen();
}

}  // namespace tablesmith::ui
