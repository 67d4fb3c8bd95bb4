#pragma once

#include <QElapsedTimer>
#include <QObject>

class QWidget;

namespace tablesmith::ui {

// For measuring the start: when the environment variable
// TABLESMITH_QUIT_AT_FIRST_PAINT is set, the wizard prints "first paint after
// N ms" (counted from `sinceStart`) on standard error as its main window is
// painted for the first time, and then quits, so that a timing tool sees the
// time from the program's start to its first visible window. When the
// variable holds the instant the program was launched, in nanoseconds since
// 1970 (as `date +%s%N` prints it), the time since then is printed too:
// "first paint N ms after launch", the loading of the libraries included.
// Without the variable nothing is installed.
class FirstPaintProbe : public QObject {
 public:
  static void InstallIfAsked(QWidget& window, const QElapsedTimer& sinceStart);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  FirstPaintProbe(QWidget& window, const QElapsedTimer& sinceStart);

  QWidget& window_;
  QElapsedTimer sinceStart_;
  qint64 launchedAt_ = 0;  // nanoseconds since 1970; 0: not given
  bool seen_ = false;
};

}  // namespace tablesmith::ui
