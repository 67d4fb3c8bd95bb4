/*
 * Adds the initial-records row to the App tab form and keeps a cached reading of the named CSV
 * file. PreviewRows rereads the file only when its name, modification time, size or the fields
 * change, and it shows the file's problem and warnings in the note. problem() and warnings()
 * report from that cache while its name matches the entry. UpdateFile rewrites the file for the
 * cached fields and drops the cache; RunOutput reads the file again for each run.
 */
#include "ui/InitialRecordsEntry.h"

#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "data/DataError.h"
#include "data/InitialRecords.h"
#include "data/ListRows.h"
#include "data/RecordsCsv.h"
#include "data/RecordsCsvMigration.h"
#include "ui/AppName.h"
#include "ui/FileDialog.h"
#include "ui/Platform.h"
#include "ui/QtPath.h"

namespace tablesmith::ui {
namespace {

// More rows than any list preview shows (its row table has 50 entries).
constexpr std::size_t kMostPreviewRows = 200;

}  // namespace

InitialRecordsEntry::InitialRecordsEntry(QFormLayout* form, QWidget* window)
    : QObject(window), window_(window) {
  auto* label = new QLabel(QStringLiteral("Initial records:"));
  label->setObjectName(QStringLiteral("RECORDSFILE:PROMPT"));
  entry_ = new QLineEdit;
  entry_->setObjectName(QStringLiteral("RECORDSFILE"));
  entry_->setPlaceholderText(QStringLiteral("none: the program starts with demonstration records"));
  entry_->setToolTip(
      QStringLiteral("A CSV file whose header names the fields; the generated program starts "
                     "with its records"));
  entry_->setMinimumWidth(260);
  label->setBuddy(entry_);
  auto* lookup = new QPushButton(QStringLiteral("..."));
  lookup->setObjectName(QStringLiteral("LOOKUPRECORDS"));
  lookup->setToolTip(QStringLiteral("Select Initial Records"));
  lookup->setFixedWidth(lookup->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);
  note_ = new QLabel;
  note_->setObjectName(QStringLiteral("RECORDSNOTE"));
  note_->setWordWrap(true);
  note_->setStyleSheet(QStringLiteral("color: #b00020;"));
  // The note stays hidden until PreviewRows finds something to say, and the update button shows
  // and hides with it.
  note_->hide();
  // Resize events of the note reach eventFilter, which refits its height.
  note_->installEventFilter(this);

  update_ = new QPushButton(QStringLiteral("Update the file"));
  update_->setObjectName(QStringLiteral("UPDATERECORDS"));
  update_->setToolTip(
      QStringLiteral("Rewrites the file for the current fields (the old one is kept as .bak): a "
                     "removed field's column is dropped, a value that no longer converts "
                     "becomes its nearest"));
  update_->hide();

  auto* row = new QHBoxLayout;
  row->addWidget(entry_, 1);
  row->addWidget(lookup);
  auto* noteRow = new QHBoxLayout;
  noteRow->addWidget(note_, 1);
  noteRow->addWidget(update_, 0, Qt::AlignTop);
  auto* column = new QVBoxLayout;
  column->addLayout(row);
  column->addLayout(noteRow);
  form->addRow(label, column);

  connect(lookup, &QPushButton::clicked, this, &InitialRecordsEntry::LookUp);
  connect(update_, &QPushButton::clicked, this, &InitialRecordsEntry::UpdateFile);
  // Every edit of the entry, SetFile included, emits changed.
  connect(entry_, &QLineEdit::textChanged, this, &InitialRecordsEntry::changed);
}

// The text is trimmed, so a name typed with spaces around it still matches the cache, and a blank
// entry counts as no file.
QString InitialRecordsEntry::file() const { return entry_->text().trimmed(); }

// A wrapped label's height follows its width, which a short window's layout
// does not ask for: without a minimum the note is squeezed and cut off.
void InitialRecordsEntry::FitNote() {
  // An empty note needs no height; a negative heightForWidth means the label gives no height for
  // its width, and that case is left alone.
  const int needed = note_->text().isEmpty() ? 0 : note_->heightForWidth(note_->width());
  // Setting the height only when it differs keeps each resize from asking for another layout pass.
  if (needed >= 0 && note_->minimumHeight() != needed) note_->setMinimumHeight(needed);
}

bool InitialRecordsEntry::eventFilter(QObject* watched, QEvent* event) {
  if (watched == note_ && event->type() == QEvent::Resize) FitNote();
  return QObject::eventFilter(watched, event);
}

void InitialRecordsEntry::SetFile(const QString& file) { entry_->setText(file); }

QString InitialRecordsEntry::problem() const {
  // Only a reading of the name now typed counts: after the entry is edited, this stays empty until
  // the next PreviewRows.
  return last_ && last_->file == file() ? QString::fromStdString(last_->problem) : QString();
}

std::vector<std::string> InitialRecordsEntry::warnings() const {
  return last_ && last_->file == file() ? last_->warnings : std::vector<std::string>{};
}

void InitialRecordsEntry::UpdateFile() {
  if (!last_) return;
  try {
    // Uses the fields of the last preview, which are the ones the note's warnings were about.
    const RecordsCsvUpdate update = UpdateRecordsCsvFile(PathFromQString(file()), last_->fields);
    QString text =
        update.backup.empty()
            ? QStringLiteral("%1 already fits the fields; nothing was written.").arg(file())
            : QStringLiteral("Rewrote %1 for the fields; the old file is kept as %2.")
                  .arg(file(), QStringFromPath(update.backup));
    for (const std::string& change : update.changes) {
      text += QStringLiteral("\n  ") + QString::fromStdString(change);
    }
    MessageBox::information(window_, kAppName, text);
  } catch (const DataError& error) {
    MessageBox::warning(window_, kAppName, QString::fromStdString(error.what()));
  }
  // Either way the cache is dropped and changed is emitted, so the next preview reads the file
  // again.
  last_.reset();
  emit changed();
}

void InitialRecordsEntry::LookUp() {
  const QString chosen =
      FileDialog::getOpenFileName(window_, QStringLiteral("Select Initial Records"), file(),
                                  QStringLiteral("Records (*.csv);;All files (*)"));
  // A cancelled dialog gives an empty text, and the entry is left as it was.
  if (!chosen.isEmpty()) entry_->setText(chosen);
}

std::optional<std::vector<std::string>> InitialRecordsEntry::PreviewRows(const FieldList& fields,
                                                                         int count) {
  const QString name = file();
  if (name.isEmpty()) {
    last_.reset();
    note_->hide();
    return std::nullopt;
  }
  const QFileInfo info(name);
  // A missing file gets time 0 and size -1, so it still has a cache key, and the read below still
  // runs.
  const qint64 modified = info.exists() ? info.lastModified().toMSecsSinceEpoch() : 0;
  const qint64 size = info.exists() ? info.size() : -1;
  if (!last_ || last_->file != name || last_->modified != modified || last_->size != size ||
      last_->fields != fields) {
    Reading reading{name, modified, size, fields, {}, {}, {}};
    try {
      InitialRecords records = ReadInitialRecords(PathFromQString(name), fields);
      // Up to 200 rows are kept whatever count asks for, so a later call with another count needs
      // no reread.
      reading.rows = ListRowTexts(fields, records.table, kMostPreviewRows);
      reading.warnings = std::move(records.warnings);
    } catch (const DataError& error) {
      reading.problem = error.what();
    }
    last_ = std::move(reading);
  }
  // The problem comes first, then each warning on its own line; a file with warnings but no
  // problem still shows the note and still returns rows.
  std::string noteText = last_->problem;
  for (const std::string& warning : last_->warnings) {
    noteText += (noteText.empty() ? "" : "\n") + warning;
  }
  note_->setText(QString::fromStdString(noteText));
  FitNote();
  note_->setVisible(!noteText.empty());
  update_->setVisible(!noteText.empty());
  if (!last_->problem.empty()) return std::nullopt;
  std::vector<std::string> rows = last_->rows;
  // The rows are cut to count, and a negative count gives none: count 25 of 200 cached rows gives
  // 25, and count 25 of 3 gives 3.
  rows.resize(std::min(rows.size(), static_cast<std::size_t>(std::max(count, 0))));
  return rows;
}

std::optional<ExtraOutput> InitialRecordsEntry::RunOutput(const ProjectSettings& settings,
                                                          const FieldList& fields) {
  const QString name = file();
  if (name.isEmpty()) return std::nullopt;
  // The preview cache is not used here: each run takes the file as it is at that moment.
  InitialDataFile data = MakeInitialDataFile(PathFromQString(name), settings, fields);
  return ExtraOutput{std::move(data.relativePath), std::move(data.bytes), "TABLENAME"};
}

}  // namespace tablesmith::ui
