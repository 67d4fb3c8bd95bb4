// The Main window's project folder: its settings file and switching to
// another folder. A project folder holds the field store and the settings.
#include <QCloseEvent>
#include <QDir>
#include <QFileSystemWatcher>
#include <QLabel>
#include <QTableView>
#include <QTimer>
#include <algorithm>

#include "model/FieldStore.h"
#include "model/InputText.h"
#include "model/PathText.h"
#include "model/SettingsFile.h"
#include "run/SettingsFileWriter.h"
#include "run/ThemeMedia.h"
#include "ui/AppName.h"
#include "ui/AppTab.h"
#include "ui/FileMenu.h"
#include "ui/InitialRecordsEntry.h"
#include "ui/MainWindow.h"
#include "ui/OutputFilesCheck.h"
#include "ui/Platform.h"
#include "ui/ProblemsPanel.h"
#include "ui/QtPath.h"

namespace tablesmith::ui {
namespace {

QString Native(const std::filesystem::path& path) {
  return QDir::toNativeSeparators(QStringFromPath(path));
}

std::filesystem::path ToPath(const QString& text) { return PathFromQString(QDir::cleanPath(text)); }

}  // namespace

std::filesystem::path MainWindow::SettingsFilePath() const { return folder_ / kSettingsFileName; }

std::optional<std::string> MainWindow::SettingsFileBytes(bool* unreadable) const {
  return tablesmith::SettingsFileBytes(SettingsFilePath(), unreadable);
}

void MainWindow::LoadProjectSettings() {
  ProjectSettings loaded;
  ProjectFileEntries entries;
  std::vector<std::string> problems;
  const std::filesystem::path file = SettingsFilePath();
  settingsOnDisk_ = SettingsFileBytes();
  reloadDeclined_.reset();
  if (NameIsTaken(file)) problems = ReadSettingsFile(file, loaded, &entries);
  // The theme list offers the shipped themes and the project's own; another
  // name keeps the default.
  const std::vector<std::string> themes =
      ListThemes(environment_.mediaFolder, environment_.ownThemes);
  if (std::find(themes.begin(), themes.end(), loaded.THEME) == themes.end()) {
    problems.push_back(Native(file).toStdString() + ": THEME \"" + loaded.THEME +
                       "\" is not a theme that Tablesmith ships or the project folder holds; \"" +
                       ProjectSettings{}.THEME + "\" is used instead");
    loaded.THEME = ProjectSettings{}.THEME;
  }
  settings_ = loaded;
  // The initial records belong to this folder: another folder's file is not
  // carried over.
  QString records;
  if (!entries.initialRecords.empty()) {
    records = Native((folder_ / PathFromUtf8(entries.initialRecords)).lexically_normal());
  }
  filling_ = true;
  records_->SetFile(records);
  filling_ = false;
  ShowSettings();
  if (!problems.empty()) {
    QString text = QStringLiteral(
        "Some settings could not be taken from the settings file; "
        "they keep their defaults:\n");
    for (const std::string& problem : problems)
      text += QLatin1Char('\n') + QString::fromStdString(problem);
    MessageBox::warning(this, kAppName, text);
  }
}

// The shipped themes and those of the project folder's own themes folder,
// read again whenever the project folder changes; the theme list, the
// previews and the check follow.
void MainWindow::LoadProjectThemes() {
  const std::filesystem::path own = folder_ / kOwnThemesFolderName;
  std::error_code error;
  environment_.ownThemes =
      std::filesystem::is_directory(own, error) ? own : std::filesystem::path{};
  CheckBasis basis = LoadCheckBasis(environment_);
  basis.recordedFields = std::move(checkBasis_.recordedFields);
  checkBasis_ = std::move(basis);
  appTab_->ShowThemes(ListThemes(environment_.mediaFolder, environment_.ownThemes));
  for (ScreenPreview* preview : previews_) preview->SetOwnThemes(environment_.ownThemes);
}

void MainWindow::WatchStore() {
  if (!storeWatcher_) {
    storeWatcher_ = new QFileSystemWatcher(this);
    // A commit may touch the file several times: look once they are done.
    const auto later = [this] { QTimer::singleShot(150, this, &MainWindow::StoreChangedOnDisk); };
    connect(storeWatcher_, &QFileSystemWatcher::fileChanged, this, later);
    connect(storeWatcher_, &QFileSystemWatcher::directoryChanged, this, later);
  }
  if (!storeWatcher_->files().isEmpty()) storeWatcher_->removePaths(storeWatcher_->files());
  if (!storeWatcher_->directories().isEmpty()) {
    storeWatcher_->removePaths(storeWatcher_->directories());
  }
  // The folder too: a store made there, or put in place by a rename, is
  // seen as well.
  storeWatcher_->addPath(Native(store_->path().parent_path()));
  std::error_code error;
  if (std::filesystem::exists(store_->path(), error))
    storeWatcher_->addPath(Native(store_->path()));
}

void MainWindow::StoreChangedOnDisk() {
  if (!storeWatcher_->files().contains(Native(store_->path()))) WatchStore();
  FieldList now;
  try {
    now = store_->All();
  } catch (const FieldStoreError&) {
    return;  // busy or being written: the next change is looked at again
  }
  if (now == fields_) return;
  const int row = list_->currentIndex().row();
  ReloadList(SelectedId(), std::max(row, 0));
}

ProjectFileEntries MainWindow::FolderEntries() const {
  const QString records = records_->file();
  if (records.isEmpty()) return {};
  const std::filesystem::path file = std::filesystem::absolute(ToPath(records)).lexically_normal();
  std::filesystem::path relative = file.lexically_relative(folder_);
  if (relative.empty()) relative = file;  // another drive: kept as it is
  return {GenericPathToUtf8(relative)};
}

void MainWindow::SaveProjectSettings() {
  TakeControlValues();
  // The output folder as the user typed it: a "~" or a name relative to the
  // project folder stays one, so that the folder can move with its project.
  ProjectSettings saved = settings_;
  saved.OUTPUTFOLDER = typedOutputFolder_;
  const std::string text = FormatSettingsFile(saved, FolderEntries());
  bool unreadable = false;
  const std::optional<std::string> now = SettingsFileBytes(&unreadable);
  if (!unreadable && now != settingsOnDisk_ && now != text) {
    const auto answer = MessageBox::question(
        this, kAppName,
        QStringLiteral("The settings file %1 was changed by another program after Tablesmith "
                       "read it.\n\nReplace it with the settings shown here? No leaves the "
                       "file as the other program wrote it.")
            .arg(Native(SettingsFilePath())));
    if (answer != QMessageBox::Yes) return;
  }
  if (auto error = WriteSettingsFile(SettingsFilePath(), saved, FolderEntries())) {
    MessageBox::warning(this, kAppName,
                        QStringLiteral("The settings could not be saved in %1: %2")
                            .arg(Native(SettingsFilePath()), QString::fromStdString(*error)));
    return;
  }
  settingsOnDisk_ = text;
  reloadDeclined_.reset();
}

void MainWindow::CheckSettingsFileOnDisk() {
  if (checkingSettingsFile_) return;
  bool unreadable = false;
  const std::optional<std::string> now = SettingsFileBytes(&unreadable);
  if (unreadable || !now || now == settingsOnDisk_ || now == reloadDeclined_) return;
  checkingSettingsFile_ = true;
  const auto answer = MessageBox::question(
      this, kAppName,
      QStringLiteral("The settings file %1 was changed by another program.\n\nReload it? The "
                     "settings shown here are then replaced by the file's.")
          .arg(Native(SettingsFilePath())));
  if (answer == QMessageBox::Yes) {
    LoadProjectSettings();
  } else {
    reloadDeclined_ = now;
  }
  checkingSettingsFile_ = false;
}

void MainWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // Asked once the activation is over, not from inside it.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
    // A themes folder made or changed meanwhile shows in the theme list.
    LoadProjectThemes();
    if (problems_) problems_->SetFindings(ProjectFindings());
    outputCheck_->Start(settings_.OUTPUTFOLDER);
    QTimer::singleShot(0, this, &MainWindow::CheckSettingsFileOnDisk);
  }
}

// Shows the folder in the status bar and puts it first among the recent ones.
void MainWindow::ShowProjectFolder() {
  fileMenu_->Remember(Native(folder_));
  folderLabel_->setText(QStringLiteral("Project folder: %1").arg(Native(folder_)));
  folderLabel_->setToolTip(
      QStringLiteral("Holds the field list (%1) and the settings (%2)")
          .arg(QString::fromLatin1(kDefaultStoreFile), QString::fromLatin1(kSettingsFileName)));
}

void MainWindow::OpenProjectFolder() {
  const QString chosen = FolderDialog::getExistingDirectory(
      this, QStringLiteral("Open Project Folder"), Native(folder_));
  if (!chosen.isEmpty()) SwitchProjectFolder(chosen);
}

bool MainWindow::SwitchProjectFolder(const QString& folderText) {
  const std::filesystem::path folder = std::filesystem::absolute(ToPath(folderText));
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error || !std::filesystem::is_directory(folder, error)) {
    MessageBox::critical(this, kAppName,
                         QStringLiteral("The folder %1 cannot be used as a project folder: %2")
                             .arg(Native(folder), QString::fromStdString(error.message())));
    return false;
  }
  std::unique_ptr<FieldStore> store;
  try {
    store = std::make_unique<FieldStore>(folder / kDefaultStoreFile);
  } catch (const FieldStoreError& failure) {
    MessageBox::critical(this, kAppName, QString::fromStdString(failure.what()));
    return false;
  }
  SaveProjectSettings();  // the folder being left keeps its settings
  // The old model reads the old store: replace the model before the store.
  std::swap(store_, store);
  folder_ = folder;
  AttachModel();
  store.reset();
  LoadProjectThemes();
  LoadProjectSettings();
  ReloadList(0, 0);
  ShowProjectFolder();
  return true;
}

void MainWindow::OpenRecentFolder(const QString& folder) {
  if (!QDir(folder).exists()) {
    MessageBox::warning(this, kAppName,
                        QStringLiteral("The project folder %1 no longer exists; it is taken off "
                                       "the recent folders. Use Open Project Folder... to "
                                       "choose it where it is now.")
                            .arg(QDir::toNativeSeparators(folder)));
    fileMenu_->Forget(folder);
    return;
  }
  SwitchProjectFolder(folder);
}

void MainWindow::RestoreDefaults() {
  const auto answer = MessageBox::question(
      this, kAppName,
      QStringLiteral("Put every setting back to its default? The values shown now are "
                     "replaced; the settings file gets the defaults when the window closes "
                     "or a run starts."));
  if (answer != QMessageBox::Yes) return;
  settings_ = ProjectSettings{};
  ShowSettings();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  SaveProjectSettings();
  QMainWindow::closeEvent(event);
}

}  // namespace tablesmith::ui
