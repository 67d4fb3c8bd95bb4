/*
 * Installs an application-wide event filter. On the first paint of any widget in the watched
 * window, it prints the elapsed times to standard error and queues the application's quit.
 */
#include "FirstPaintProbe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>

namespace tablesmith::ui {

void FirstPaintProbe::InstallIfAsked(QWidget& window, const QElapsedTimer& sinceStart) {
  if (qEnvironmentVariableIsSet("TABLESMITH_QUIT_AT_FIRST_PAINT")) {
    // The window is the parent, so Qt deletes the probe along with the window; no pointer to it is
    // kept here.
    new FirstPaintProbe(window, sinceStart);  // owned by the window
  }
}

FirstPaintProbe::FirstPaintProbe(QWidget& window, const QElapsedTimer& sinceStart)
    : QObject(&window),
      window_(window),
      sinceStart_(sinceStart),
      launchedAt_(qEnvironmentVariable("TABLESMITH_QUIT_AT_FIRST_PAINT").toLongLong()) {
  // The first widget of the window to be painted may be any of its children.
  qApp->installEventFilter(this);
}

bool FirstPaintProbe::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Paint && !seen_ && watched->isWidgetType() &&
      static_cast<QWidget*>(watched)->window() == &window_) {
    // This flag keeps later paints from printing again or queueing another quit.
    seen_ = true;
    std::fprintf(stderr, "first paint after %lld ms\n",
                 static_cast<long long>(sinceStart_.elapsed()));
    if (launchedAt_ > 0) {
      // The value is nanoseconds since the epoch, in the same units as the launch value, so a
      // difference of 250,000,000 prints as 250.0 ms.
      const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
      std::fprintf(stderr, "first paint %.1f ms after launch\n",
                   static_cast<double>(now - launchedAt_) / 1e6);
    }
    // Quit once this paint has reached the screen.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
  }
  // The filter never swallows an event, so the paint it noticed still happens.
  return QObject::eventFilter(watched, event);
}

}  // namespace tablesmith::ui
