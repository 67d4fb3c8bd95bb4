#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace tablesmith::ui {

// The open and save file dialogs of the wizard, with a test hook like the
// folder dialog's: a test gives the answer before the dialog would open.
class FileDialog {
 public:
  // The chosen file, or an empty text when the user cancelled. The working
  // folder is the same afterwards.
  static QString getOpenFileName(QWidget* parent, const QString& caption, const QString& start,
                                 const QString& filter);
  static QString getSaveFileName(QWidget* parent, const QString& caption, const QString& start,
                                 const QString& filter);

  // Answers the next dialog without showing it: a file, or an empty text for
  // a cancelled dialog.
  static void setNextFileName(const QString& file);
  static QString lastCaption();

 private:
  static QString Ask(QWidget* parent, const QString& caption, const QString& start,
                     const QString& filter, bool save);

  static std::optional<QString> next_;
  static QString lastCaption_;
};

}  // namespace tablesmith::ui
