/*
 * Builds the dialog that asks what to do with an output folder's data file whose fields changed,
 * and records the button pressed in choice_. Its heading says either why the file cannot be read
 * or which field list wrote it. The list below shows one described line per field change.
 */
#include "ui/DataChangeDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/PathText.h"
#include "ui/AppName.h"

namespace tablesmith::ui {

DataChangeDialog::DataChangeDialog(const DataFieldChange& change, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("DATACHANGE"));
  setWindowTitle(kAppName);
  auto* layout = new QVBoxLayout(this);
  const QString file = QString::fromStdString(PathToUtf8(change.file));
  auto* heading = new QLabel(
      change.unreadable
          ? QStringLiteral("The output folder's data file %1 cannot be read with the fields of "
                           "any run into the folder: %2")
                .arg(file, QString::fromStdString(*change.unreadable))
          : QStringLiteral("The output folder's data file %1 was written with %2, and the fields "
                           "changed since. The new program would read its records as garbage.")
                .arg(file, QString::fromStdString(change.writtenWith)),
      this);
  heading->setWordWrap(true);
  layout->addWidget(heading);

  auto* list = new QListWidget(this);
  list->setObjectName(QStringLiteral("DATACHANGES"));
  for (const FieldChange& each : change.changes) {
    list->addItem(QString::fromStdString(DescribeFieldChange(each)));
  }
  layout->addWidget(list);

  auto* note = new QLabel(
      QStringLiteral("Migrate converts its records to the new fields and "
                     "keeps the old file as %1.bak. %2")
          .arg(QString::fromStdString(change.relativePath), QString::fromUtf8(kDeviceCopiesNote)),
      this);
  note->setWordWrap(true);
  layout->addWidget(note);

  auto* buttons = new QDialogButtonBox(this);
  auto* migrate = buttons->addButton(QStringLiteral("&Migrate"), QDialogButtonBox::AcceptRole);
  migrate->setObjectName(QStringLiteral("MIGRATEDATA"));
  // Migrate needs fields to convert from. It is off when the file is unreadable, unless an older
  // recorded list also reads it.
  migrate->setEnabled(!change.unreadable || change.ambiguousWithList != 0);
  if (change.ambiguousWithList != 0) {
    // For an ambiguous file, Migrate converts from that recorded list, for example "&Migrate from
    // field list 2".
    migrate->setText(QStringLiteral("&Migrate from field list %1").arg(change.ambiguousWithList));
    auto* holds = buttons->addButton(QStringLiteral("It holds the &new fields"),
                                     QDialogButtonBox::AcceptRole);
    holds->setObjectName(QStringLiteral("HOLDSNEWFIELDS"));
    connect(holds, &QPushButton::clicked, this, [this] {
      choice_ = Choice::HoldsRunFields;
      accept();
    });
  }
  // Every action button has AcceptRole but sets choice_ itself before accept, so the caller tells
  // them apart only through choice().
  auto* keep =
      buttons->addButton(QStringLiteral("&Keep the old data file"), QDialogButtonBox::AcceptRole);
  keep->setObjectName(QStringLiteral("KEEPDATA"));
  auto* cancel = buttons->addButton(QDialogButtonBox::Cancel);
  cancel->setObjectName(QStringLiteral("CANCELDATA"));
  // Cancel is the default button and choice_ starts as Cancel, so Enter, Escape and closing the
  // window all leave the run cancelled.
  cancel->setDefault(true);
  connect(migrate, &QPushButton::clicked, this, [this] {
    choice_ = Choice::Migrate;
    accept();
  });
  connect(keep, &QPushButton::clicked, this, [this] {
    choice_ = Choice::Keep;
    accept();
  });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  layout->addWidget(buttons);
  resize(560, 360);
}

}  // namespace tablesmith::ui
