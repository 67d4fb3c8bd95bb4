/*
 * Routes the open and save dialogs through Ask. Ask either returns an answer a test queued with
 * setNextFileName or shows the real dialog, and it records each caption for lastCaption.
 */
#include "ui/FileDialog.h"

#include <QDir>
#include <QFileDialog>

namespace tablesmith::ui {

std::optional<QString> FileDialog::next_;
QString FileDialog::lastCaption_;

QString FileDialog::Ask(QWidget* parent, const QString& caption, const QString& start,
                        const QString& filter, bool save) {
  // Recorded before a queued answer is used, so a test can check which dialog would have opened.
  lastCaption_ = caption;
  if (next_) {
    const QString answer = *next_;
    next_.reset();
    return answer;
  }
  const QString workingFolder = QDir::currentPath();
  const QString chosen = save ? QFileDialog::getSaveFileName(parent, caption, start, filter)
                              : QFileDialog::getOpenFileName(parent, caption, start, filter);
  // Restores the working folder that was read before the dialog.
  QDir::setCurrent(workingFolder);
  return chosen;
}

QString FileDialog::getOpenFileName(QWidget* parent, const QString& caption, const QString& start,
                                    const QString& filter) {
  return Ask(parent, caption, start, filter, false);
}

QString FileDialog::getSaveFileName(QWidget* parent, const QString& caption, const QString& start,
                                    const QString& filter) {
  return Ask(parent, caption, start, filter, true);
}

void FileDialog::setNextFileName(const QString& file) { next_ = file; }

QString FileDialog::lastCaption() { return lastCaption_; }

}  // namespace tablesmith::ui
