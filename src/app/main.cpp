#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "FirstPaintProbe.h"
#include "model/FieldStore.h"
#include "run/MediaFolder.h"
#include "run/RunEnvironment.h"
#include "ui/AppIcon.h"
#include "ui/DragWindowSetting.h"
#include "ui/MainWindow.h"
#include "ui/QtPath.h"

namespace {

// The wizard's runs: the media folder beside the program, the local clock, or
// the one instant of SOURCE_DATE_EPOCH when the process was given one.
tablesmith::RunEnvironment WizardRunEnvironment() {
  tablesmith::RunEnvironment environment{
      tablesmith::FindMediaFolder(tablesmith::CurrentExecutable())};
  tablesmith::PinClockToSourceDateEpoch(environment, std::getenv("SOURCE_DATE_EPOCH"));
  return environment;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tablesmith;
  using namespace tablesmith::ui;

  QElapsedTimer sinceStart;
  sinceStart.start();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tablesmith"));
  QApplication::setApplicationVersion(QStringLiteral(TABLESMITH_VERSION));
  QApplication::setDesktopFileName(QStringLiteral("tablesmith"));
  QApplication::setWindowIcon(AppIcon());

  // The user's own preferences (the recent project folders) live in QSettings
  // under this name; a project's settings live in its folder's settings file.
  QApplication::setOrganizationName(QStringLiteral("Tablesmith"));

  // Window contents are not shown while dragging during the program's run.
  const auto dragSetting = SystemDragWindowSetting();
  DragWindowGuard dragGuard(*dragSetting);
  // A log-off or shutdown ends the event loop and then the process: restore
  // the setting while the program still can.
  QObject::connect(&app, &QCoreApplication::aboutToQuit, [&dragGuard] { dragGuard.Restore(); });

  int exitCode = 0;
  {
    const MainWindowOptions options{
        PathFromQString(QDir::current().absoluteFilePath(QString::fromLatin1(kDefaultStoreFile))),
        WizardRunEnvironment()};
    const std::unique_ptr<MainWindow> window = OpenMainWindow(options);
    if (window) {
      FirstPaintProbe::InstallIfAsked(*window, sinceStart);
      window->show();
      exitCode = QApplication::exec();
    } else {
      exitCode = 1;
    }
  }  // the Main window closes the field store as it goes

  dragGuard.Restore();
  return exitCode;
}
