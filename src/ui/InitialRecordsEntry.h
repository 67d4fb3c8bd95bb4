#pragma once

#include <QObject>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "model/FieldDefinition.h"
#include "model/ProjectSettings.h"
#include "run/ExtraOutput.h"

class QFormLayout;
class QLabel;
class QPushButton;
class QLineEdit;
class QWidget;

namespace tablesmith::ui {

// The "Initial records" entry of the App tab: a CSV file of records that the
// generated program starts with instead of its demonstration records. It
// gives the list preview the rows of the file's first records and a run the
// data file to write; a note under the entry says why a file cannot be used.
class InitialRecordsEntry : public QObject {
  Q_OBJECT

 public:
  // Adds the prompt, the entry (RECORDSFILE), its lookup (LOOKUPRECORDS) and
  // the note (RECORDSNOTE) to `form`.
  InitialRecordsEntry(QFormLayout* form, QWidget* window);

  QString file() const;
  // Names another file (or none, for an empty text), as a project folder's
  // settings file does when it is read.
  void SetFile(const QString& file);
  // Why the named file cannot be used, as the note says; empty when it can.
  // Up to date after PreviewRows.
  QString problem() const;
  // What the named file holds that is ignored (columns of removed fields),
  // one sentence each. Up to date after PreviewRows.
  std::vector<std::string> warnings() const;

  // The texts of the first `count` list rows for the file's records, or
  // nothing when no file is named or it cannot be used (the note says why).
  std::optional<std::vector<std::string>> PreviewRows(const FieldList& fields, int count);

  // The data file for a run, or nothing when no file is named. Throws
  // DataError naming the file, row and column when it cannot be used.
  std::optional<ExtraOutput> RunOutput(const ProjectSettings& settings, const FieldList& fields);

 signals:
  void changed();

 protected:
  // Keeps the note as tall as its wrapped text at its width.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FitNote();
  void LookUp();
  // "Update the file": rewrites the named file for the fields last previewed.
  void UpdateFile();

  QWidget* window_;
  QLineEdit* entry_;
  QLabel* note_;
  QPushButton* update_;
  // The last file read for the preview, so that typing elsewhere does not read it again.
  struct Reading {
    QString file;
    qint64 modified = 0, size = -1;
    FieldList fields;
    std::vector<std::string> rows;  // all of the file's rows, up to the most a preview shows
    std::string problem;
    std::vector<std::string> warnings;
  };
  std::optional<Reading> last_;
};

}  // namespace tablesmith::ui
