#pragma once

#include <QElapsedTimer>
#include <QObject>

class QWidget;

namespace tablesmith::ui {

// For measuring the start: when the environment variable
// TABLESMITH_QUIT_AT_FIRST_PAINT is set, the wizard prints "first paint after
// N ms" (counted from `sinceStart`) on standard error as its main window is
// painted for the first time, and then quits, so that a timing tool sees the
// time from the program's start to its first visible window. Without the
// variable nothing is installed.
class FirstPaintProbe : public QObject {
 public:
  static void InstallIfAsked(QWidget& window, const QElapsedTimer& sinceStart);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  FirstPaintProbe(QWidget& window, const QElapsedTimer& sinceStart);

  QWidget& window_;
  QElapsedTimer sinceStart_;
  bool seen_ = false;
};

}  // namespace tablesmith::ui
