#pragma once

#include <QList>
#include <QMessageBox>
#include <QPair>
#include <QString>
#include <optional>

class QWidget;

namespace tablesmith::ui {

// Every message box of the wizard goes through here, so that a test can give
// the answer before the box opens and read what it would have shown.
class MessageBox {
 public:
  using Button = QMessageBox::StandardButton;

  struct Shown {
    QMessageBox::Icon icon;
    QString title;
    QString text;
    Button answer;
    QString informative;  // shown below the text, in smaller type
    QString details;      // the text of the details area, empty when there is none
  };

  // Yes/No question; No is the default button.
  static Button question(QWidget* parent, const QString& title, const QString& text);
  // A question with three answers: Yes and No, shown with the given texts,
  // and Cancel, the default.
  static Button choose(QWidget* parent, const QString& title, const QString& text,
                       const QString& yesText, const QString& noText);
  // A plain message with an OK button and no icon; `informative` goes below
  // the text.
  static void information(QWidget* parent, const QString& title, const QString& text,
                          const QString& informative = QString());
  static void warning(QWidget* parent, const QString& title, const QString& text);
  static void critical(QWidget* parent, const QString& title, const QString& text);
  // A warning whose long part (`details`, one item a line) sits in the box's
  // scrolling details area, so the box never grows taller than the screen;
  // `informative` goes below the text.
  static void warningWithDetails(QWidget* parent, const QString& title, const QString& text,
                                 const QString& details, const QString& informative = QString());

  // Test hooks. Answers are used in the order given, one per box; a box with
  // an answer waiting is not shown at all.
  static void setNextAnswer(Button answer);
  // When set, a box without an answer waiting is not shown either: it gets its
  // default button, so that a test never waits for a person.
  static void setNoPersonPresent(bool on);
  static const QList<Shown>& history();
  static void clearHistory();

 private:
  static Button Show(QMessageBox::Icon icon, QWidget* parent, const QString& title,
                     const QString& text, QMessageBox::StandardButtons buttons, Button byDefault,
                     const QString& informative = QString(), const QString& details = QString(),
                     const QList<QPair<Button, QString>>& buttonTexts = {});
};

// The folder-selection dialog, with the same kind of test hook.
class FolderDialog {
 public:
  // Returns the chosen folder with native separators, or an empty text when
  // the user cancelled. The working folder is the same afterwards.
  static QString getExistingDirectory(QWidget* parent, const QString& caption,
                                      const QString& startFolder);

  // Answers the next dialog without showing it: a folder, or an empty text
  // for a cancelled dialog.
  static void setNextDirectory(const QString& folder);
  static QString lastCaption();

 private:
  static std::optional<QString> next_;
  static QString lastCaption_;
};

}  // namespace tablesmith::ui
