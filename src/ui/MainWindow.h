#pragma once

#include <QMainWindow>
#include <QPointer>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "check/Finding.h"
#include "generator/ScreenLayout.h"
#include "model/FieldDefinition.h"
#include "model/ProjectSettings.h"
#include "model/SettingsFile.h"
#include "run/GenerateProject.h"
#include "run/RunFindings.h"
#include "ui/FieldForm.h"
#include "ui/ScreenPreview.h"

class QLabel;
class QTabWidget;
class QTableView;

namespace tablesmith {
class FieldStore;
}

class QFileSystemWatcher;

namespace tablesmith::ui {

class AppTab;
class FieldListModel;
class FieldTable;
class FileMenu;
class InitialRecordsEntry;
class OutputFilesCheck;
class ProblemsPanel;
class ProgressWindow;
class SettingEntries;
class TryItWindow;

// The store's folder is the project folder, which also holds the settings file.
struct MainWindowOptions {
  std::filesystem::path storeFile;  // the field store, created when missing
  RunEnvironment environment;       // where a run finds the theme images
};

// The wizard's Main window: every setting on four tabs, the field list with
// its Insert, Change and Delete, the output-folder lookup and the generate
// button. It opens the field store when it opens and closes it with itself.
class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  // Throws FieldStoreError when the store cannot be opened.
  explicit MainWindow(const MainWindowOptions& options, QWidget* parent = nullptr);
  ~MainWindow() override;

  // The settings as the controls hold them now.
  const ProjectSettings& settings() const { return settings_; }
  const std::filesystem::path& projectFolder() const { return folder_; }
  FileMenu& fileMenu() { return *fileMenu_; }
  FieldStore& store() { return *store_; }
  ProgressWindow& progressWindow() { return *progress_; }
  // What the project check finds in the settings and fields as they are now.
  const Findings& findings() const;

 public slots:
  void Generate();
  // Shows what generating now would do to each file, with differences,
  // without writing anything.
  void PreviewChanges();
  // Runs the program of the current settings and fields in a window, with
  // the project's own data folder.
  void TryIt();
  void LookUpOutputFolder();
  void InsertField();
  void ChangeField();
  void DeleteField();
  void ShowAbout();
  // Asks for a folder and switches to it.
  void OpenProjectFolder();
  // Keeps the settings in the current folder, then opens the field store and
  // the settings of `folder`, creating the folder and the store as needed.
  // Returns false (with a message) when the store cannot be opened; the
  // current project then stays open.
  bool SwitchProjectFolder(const QString& folder);
  // Switches to a folder of the recent list; one that is gone is taken off
  // the list (with a message), not made again.
  void OpenRecentFolder(const QString& folder);
  // Asks first, then puts every setting back to its default.
  void RestoreDefaults();
  // Offers to reload the project folder's settings file when another program
  // changed it since this window read or wrote it. Asked once per change.
  void CheckSettingsFileOnDisk();

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Getting the focus back looks for a settings file changed meanwhile and
  // compiles the output folder's files again (they may have been edited).
  void changeEvent(QEvent* event) override;

 private:
  void BuildMenus();
  QTabWidget* BuildSheet();
  AppTab* BuildAppTab();
  QWidget* BuildButtonBox();
  void BuildStatusBar();

  void AttachModel();
  void ShowSettings();
  // The project folder's settings file: read (problems reported once, their
  // settings keep the defaults) and written atomically (failures reported).
  void LoadProjectSettings();
  void LoadProjectThemes();
  // Follows the field store on disk: a change made by another program (a
  // `tablesmith-cli fields add`) shows in the field list at once.
  void WatchStore();
  void StoreChangedOnDisk();
  // Never replaces a settings file that another program changed meanwhile
  // without asking.
  void SaveProjectSettings();
  // The settings file's bytes now: nothing when there is none; `unreadable`
  // is set when it is there but cannot be read.
  std::optional<std::string> SettingsFileBytes(bool* unreadable = nullptr) const;
  // The initial records' file as the settings file keeps it: relative to
  // the project folder when it lies within reach of it.
  ProjectFileEntries FolderEntries() const;
  void ShowProjectFolder();
  std::filesystem::path SettingsFilePath() const;
  // The files a run writes besides the generated ones (the initial records'
  // data file). Warns and returns false when they cannot be made.
  bool RunExtras(const FieldList& fields, std::vector<ExtraOutput>& extras);
  void TakeControlValues();
  // The window's settings taken and the stored fields read, as a run or its
  // preview starts; nothing (said in a box) when the store cannot be read.
  std::optional<FieldList> ReadRunInput();
  void RunRequest(FieldRequest request);
  void ReloadList(std::int32_t selectId, int fallbackRow);
  std::int32_t SelectedId() const;
  void UpdateButtons();
  void ShowSubjectOf(const Finding& finding);
  // The check's findings with a warning per field change since the run
  // recorded in the output folder (whose fields are read once per folder),
  // and the compile errors of the output folder's files as they are on disk.
  Findings ProjectFindings();
  // The check's findings followed by what only the wizard knows: the compile
  // errors of the output folder's files and an unusable records file. The
  // output folder's check ends with this alone: the check is not made again.
  Findings WithWizardFindings(Findings findings) const;
  Findings CheckCandidate(FieldRequest request, const FieldDefinition& candidate) const;

  std::filesystem::path folder_;  // the project folder
  std::unique_ptr<FieldStore> store_;
  QFileSystemWatcher* storeWatcher_ = nullptr;
  RunEnvironment environment_;
  ProjectSettings settings_;  // as a run uses them: OUTPUTFOLDER found from the typed name
  std::string typedOutputFolder_;
  Findings checkFindings_;  // the check's findings as last made  // OUTPUTFOLDER as typed, as the
                            // settings file keeps it
  FieldList fields_;
  FieldHistory history_;

  SettingEntries* entries_ = nullptr;
  AppTab* appTab_ = nullptr;
  FieldTable* fieldTable_ = nullptr;
  QTableView* list_ = nullptr;  // the field table's view
  FieldListModel* model_ = nullptr;
  QLabel* browsing_ = nullptr;  // the status bar's "Browsing Records"
  std::vector<ScreenPreview*> previews_;
  InitialRecordsEntry* records_ = nullptr;
  ProgressWindow* progress_ = nullptr;
  // The themes a run can copy (shipped and the project's own), the problems
  // of the project's own theme images and the fields recorded in the output
  // folder: what the check compares with, read again only when they change.
  CheckBasis checkBasis_;
  ProblemsPanel* problems_ = nullptr;
  OutputFilesCheck* outputCheck_ = nullptr;  // compiles the output folder's files as on disk
  FileMenu* fileMenu_ = nullptr;
  QLabel* folderLabel_ = nullptr;
  QPointer<TryItWindow> tryIt_;
  bool filling_ = false;
  std::optional<std::string> recordedFolder_;  // where checkBasis_'s recorded fields are from
  // The settings file as this window last read or wrote it (nothing when
  // there was none), and a changed version the user chose not to reload.
  std::optional<std::string> settingsOnDisk_;
  std::optional<std::string> reloadDeclined_;
  bool checkingSettingsFile_ = false;
};

// Opens the Main window on its field store. When the store cannot be opened
// a message box names the file and the reason, and there is no window.
std::unique_ptr<MainWindow> OpenMainWindow(const MainWindowOptions& options,
                                           QWidget* parent = nullptr);

}  // namespace tablesmith::ui
