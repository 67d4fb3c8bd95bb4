#pragma once

#include <QApplication>
#include <QDialog>
#include <QString>
#include <QTimer>
#include <QtGlobal>
#include <filesystem>
#include <functional>

namespace tablesmith::test {

// Runs `act` on the next modal dialog as soon as it is open. The dialog is
// closed afterwards if `act` left it open (a failed check returns early), so
// a test never hangs on a dialog.
inline void WhenModalOpens(std::function<void(QDialog*)> act) {
  auto* timer = new QTimer;
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, act] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    act(dialog);
    if (dialog->isVisible()) dialog->done(QDialog::Rejected);
  });
  timer->start();
}

// A path from a Qt text, without a trip through the local code page.
inline std::filesystem::path ToPath(const QString& text) {
  return std::filesystem::path(text.toStdU16String());
}

// Keeps the offscreen platform's "propagateSizeHints" notices out of the
// test output; every other message goes to the handler that was installed.
inline void InstallQuietMessageHandler() {
  static QtMessageHandler previous = nullptr;
  previous = qInstallMessageHandler(
      [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (message.contains(QLatin1String("propagateSizeHints"))) return;
        previous(type, context, message);
      });
}

}  // namespace tablesmith::test
