#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

#include "FirstPaintProbe.h"
#include "model/FieldStore.h"
#include "run/MediaFolder.h"
#include "run/RunEnvironment.h"
#include "ui/AppIcon.h"
#include "ui/AppName.h"
#include "ui/DragWindowNote.h"
#include "ui/DragWindowSetting.h"
#include "ui/FileMenu.h"
#include "ui/MainWindow.h"
#include "ui/Platform.h"
#include "ui/QtPath.h"
#include "ui/StartFolder.h"

namespace {

// The wizard's runs: the media folder beside the program, the local clock, or
// the one instant of SOURCE_DATE_EPOCH when the process was given one.
tablesmith::RunEnvironment WizardRunEnvironment() {
  tablesmith::RunEnvironment environment{
      tablesmith::FindMediaFolder(tablesmith::CurrentExecutable())};
  tablesmith::PinClockToSourceDateEpoch(environment, std::getenv("SOURCE_DATE_EPOCH"));
  return environment;
}

// The project folder opened when there is no recent one: <home>/Tablesmith,
// or <Documents>\Tablesmith on Windows, where programs keep the user's files.
std::filesystem::path DefaultProjectsFolder() {
  using tablesmith::ui::PathFromQString;
  QString base = QDir::homePath();
#ifdef _WIN32
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!documents.isEmpty()) base = documents;
#endif
  return PathFromQString(base) / tablesmith::ui::kDefaultProjectsFolderName;
}

// Whether the command line asks for the last project folder; --help prints
// the options and ends the program.
bool LastProjectAsked(const QApplication& app, const std::filesystem::path& defaultFolder) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral(
      "Writes record-manager projects for AGK BASIC. Works in the project folder it is "
      "started in; started in the home folder or its own folder, it opens the most recent "
      "project folder."));
  parser.addHelpOption();
  const QCommandLineOption lastProject(
      QStringLiteral("last-project-folder"),
      QStringLiteral("Open the most recent project folder, or %1 (made when missing) when "
                     "there is none, whatever folder it is started in.")
          .arg(QDir::toNativeSeparators(tablesmith::ui::QStringFromPath(defaultFolder))));
  parser.addOption(lastProject);
  parser.process(app);
  return parser.isSet(lastProject);
}

// The project folder to open as the wizard starts (ChooseStartFolder), made
// when missing; nothing, after a message naming it, when it cannot be made.
std::optional<std::filesystem::path> OpenStartFolder(const std::filesystem::path& defaultFolder,
                                                     bool lastProjectAsked) {
  using namespace tablesmith::ui;
  StartPlace place{.workingFolder = PathFromQString(QDir::currentPath()),
                   .homeFolder = PathFromQString(QDir::homePath()),
                   .programFolder = PathFromQString(QCoreApplication::applicationDirPath()),
                   .defaultFolder = defaultFolder,
                   .recentFolders = {},
                   .lastProjectAsked = lastProjectAsked};
  for (const QString& folder : FileMenu::RecentFolders()) {
    place.recentFolders.push_back(PathFromQString(folder));
  }
  std::filesystem::path folder = ChooseStartFolder(place);
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    MessageBox::critical(
        nullptr, kAppName,
        QStringLiteral("The project folder %1 cannot be made: %2\n\nMake the folder yourself, "
                       "or start Tablesmith from a terminal in the project folder you want.")
            .arg(QDir::toNativeSeparators(QStringFromPath(folder)),
                 QString::fromStdString(error.message())));
    return std::nullopt;
  }
  return folder;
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

  const std::filesystem::path defaultFolder = DefaultProjectsFolder();
  const std::optional<std::filesystem::path> folder =
      OpenStartFolder(defaultFolder, LastProjectAsked(app, defaultFolder));
  if (!folder) return 1;

  // Window contents are not shown while dragging during the program's run;
  // the note in the user's preferences lets a later start undo what a killed
  // run left switched off.
  const auto dragSetting = SystemDragWindowSetting();
  const auto dragNote = UserPreferencesDragWindowNote();
  DragWindowGuard dragGuard(*dragSetting, *dragNote);
  // A log-off or shutdown ends the event loop and then the process: restore
  // the setting while the program still can.
  QObject::connect(&app, &QCoreApplication::aboutToQuit, [&dragGuard] { dragGuard.Restore(); });

  int exitCode = 0;
  {
    const MainWindowOptions options{*folder / kDefaultStoreFile, WizardRunEnvironment()};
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
