/*
 * Builds the modal About dialog and shows it through about(), which returns once the dialog
 * closes. The dialog holds the program picture, a column of centred text labels with the version
 * slipped in after the second one, and a Close button that accepts. Each widget gets an object
 * name: IMAGE1, STRING1 to STRING9, VERSION and BUTTON1.
 */
#include "ui/AboutWindow.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/AppIcon.h"

namespace tablesmith::ui {

AboutWindow::AboutWindow(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("about"));
  setWindowTitle(QStringLiteral("About"));
  setModal(true);

  auto* layout = new QVBoxLayout(this);
  auto* picture = new QLabel(this);
  picture->setObjectName(QStringLiteral("IMAGE1"));
  picture->setPixmap(AppPicture(96));
  picture->setAlignment(Qt::AlignCenter);
  layout->addWidget(picture);

  const QString lines[] = {
      QStringLiteral("Made by the Tablesmith team"),
      QStringLiteral("Tablesmith for AGK Classic & Studio"),
      QStringLiteral("This is a Tool to help generate Code compatible with"),
      QStringLiteral("The Game Creators AGK Classic and AGK Studio Products"),
      QStringLiteral("https://tablesmith.example.org"),
      QStringLiteral("This is NOT a product from The Game Creators"),
      QStringLiteral("and I am NOT involved with The Game Creators Products"),
      QStringLiteral("Please direct ANY questions/comments regarding this tool to"),
      QStringLiteral("tablesmith@example.org"),
  };
  int number = 1;
  for (const QString& text : lines) {
    if (number == 3) {  // the version under the program's name
      auto* version =
          new QLabel(QStringLiteral("Version %1").arg(QStringLiteral(TABLESMITH_VERSION)), this);
      version->setObjectName(QStringLiteral("VERSION"));
      version->setAlignment(Qt::AlignCenter);
      layout->addWidget(version);
    }
    auto* label = new QLabel(text, this);
    label->setObjectName(QStringLiteral("STRING%1").arg(number++));
    label->setTextFormat(Qt::PlainText);  // "&" is shown as it stands
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
  }

  auto* close = new QPushButton(QStringLiteral("&Close"), this);
  close->setObjectName(QStringLiteral("BUTTON1"));
  close->setDefault(true);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  layout->addSpacing(8);
  layout->addWidget(close, 0, Qt::AlignCenter);
  // Fixed to the size hint taken after every widget is in place, so the dialog cannot be resized
  // and still fits its longest line.
  setFixedSize(sizeHint());
}

void about(QWidget* parent) {
  // A dialog on the stack: exec blocks until Close or Escape, and the window is destroyed when
  // about() returns.
  AboutWindow window(parent);
  window.exec();
}

}  // namespace tablesmith::ui
