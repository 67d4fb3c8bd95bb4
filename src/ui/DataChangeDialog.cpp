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
  auto* heading = new QLabel(
      QStringLiteral("The fields changed since the last run into the output folder, and its "
                     "data file %1 holds records written for the old fields. The new program "
                     "would read them as garbage.")
          .arg(QString::fromStdString(PathToUtf8(change.file))),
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
  auto* keep =
      buttons->addButton(QStringLiteral("&Keep the old data file"), QDialogButtonBox::AcceptRole);
  keep->setObjectName(QStringLiteral("KEEPDATA"));
  auto* cancel = buttons->addButton(QDialogButtonBox::Cancel);
  cancel->setObjectName(QStringLiteral("CANCELDATA"));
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
