/*
 * Routes every message box and folder dialog through static hooks. A queued answer or a preset
 * folder is used instead of showing anything, and every message box, shown or not, is recorded in
 * a history a test can read. The queue, history and no-person flag are process-wide, so an answer
 * set in one place stays queued until some box uses it.
 */
#include "ui/Platform.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileDialog>
#include <QQueue>

namespace tablesmith::ui {
namespace {

// Built on first use; answers are dequeued front first, one per Show call.
QQueue<MessageBox::Button>& Answers() {
  static QQueue<MessageBox::Button> answers;
  return answers;
}

QList<MessageBox::Shown>& History() {
  static QList<MessageBox::Shown> history;
  return history;
}

bool noPersonPresent = false;

}  // namespace

MessageBox::Button MessageBox::Show(QMessageBox::Icon icon, QWidget* parent, const QString& title,
                                    const QString& text, QMessageBox::StandardButtons buttons,
                                    Button byDefault, const QString& informative,
                                    const QString& details,
                                    const QList<QPair<Button, QString>>& buttonTexts) {
  // The default stands when no box is shown: the queue is empty and no person is present.
  Button answer = byDefault;
  if (!Answers().isEmpty()) {
    answer = Answers().dequeue();
  } else if (!noPersonPresent) {
    QMessageBox box(icon, title, text, buttons, parent);
    box.setDefaultButton(byDefault);
    if (!informative.isEmpty()) box.setInformativeText(informative);
    if (!details.isEmpty()) box.setDetailedText(details);
    // Only buttons named in `buttons` may be renamed here; choose() renames Yes and No, which its
    // button set holds.
    for (const auto& [button, buttonText] : buttonTexts) box.button(button)->setText(buttonText);
    box.exec();
    const auto clicked = box.standardButton(box.clickedButton());
    // A box closed without a standard button being clicked reports NoButton, which is mapped to
    // the default.
    answer = clicked == QMessageBox::NoButton ? byDefault : clicked;
  }
  // Recorded in every case, whether the answer came from the queue, a person or the default.
  History().append({icon, title, text, answer, informative, details});
  return answer;
}

MessageBox::Button MessageBox::question(QWidget* parent, const QString& title,
                                        const QString& text) {
  return Show(QMessageBox::Question, parent, title, text, QMessageBox::Yes | QMessageBox::No,
              QMessageBox::No);
}

MessageBox::Button MessageBox::choose(QWidget* parent, const QString& title, const QString& text,
                                      const QString& yesText, const QString& noText) {
  return Show(QMessageBox::Question, parent, title, text,
              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel, {}, {},
              {{QMessageBox::Yes, yesText}, {QMessageBox::No, noText}});
}

void MessageBox::information(QWidget* parent, const QString& title, const QString& text,
                             const QString& informative) {
  Show(QMessageBox::NoIcon, parent, title, text, QMessageBox::Ok, QMessageBox::Ok, informative);
}

void MessageBox::warning(QWidget* parent, const QString& title, const QString& text) {
  Show(QMessageBox::Warning, parent, title, text, QMessageBox::Ok, QMessageBox::Ok);
}

void MessageBox::critical(QWidget* parent, const QString& title, const QString& text) {
  Show(QMessageBox::Critical, parent, title, text, QMessageBox::Ok, QMessageBox::Ok);
}

void MessageBox::warningWithDetails(QWidget* parent, const QString& title, const QString& text,
                                    const QString& details, const QString& informative) {
  Show(QMessageBox::Warning, parent, title, text, QMessageBox::Ok, QMessageBox::Ok, informative,
       details);
}

void MessageBox::setNextAnswer(Button answer) { Answers().enqueue(answer); }

void MessageBox::setNoPersonPresent(bool on) { noPersonPresent = on; }

const QList<MessageBox::Shown>& MessageBox::history() { return History(); }

void MessageBox::clearHistory() { History().clear(); }

std::optional<QString> FolderDialog::next_;
QString FolderDialog::lastCaption_;

QString FolderDialog::getExistingDirectory(QWidget* parent, const QString& caption,
                                           const QString& startFolder) {
  lastCaption_ = caption;
  // A preset answer is used once and cleared; an empty one becomes a null text, as a cancel gives.
  if (next_) {
    const QString answer = *next_;
    next_.reset();
    return answer.isEmpty() ? QString() : QDir::toNativeSeparators(answer);
  }

  // The process working folder is saved here and put back after the dialog, whatever the dialog
  // left it as.
  const QString workingFolder = QDir::currentPath();
  QFileDialog dialog(parent, caption, startFolder);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setNameFilter(QStringLiteral("All Files (*.*)"));
  QString chosen;
  // A cancelled dialog, or one with no selection, leaves `chosen` empty.
  if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
    chosen = QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
  }
  QDir::setCurrent(workingFolder);
  return chosen;
}

void FolderDialog::setNextDirectory(const QString& folder) { next_ = folder; }

QString FolderDialog::lastCaption() { return lastCaption_; }

}  // namespace tablesmith::ui
