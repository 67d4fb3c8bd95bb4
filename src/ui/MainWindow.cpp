#include "ui/MainWindow.h"

#include <QAction>
#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "check/CheckProject.h"
#include "data/DataError.h"
#include "data/DataFieldChange.h"
#include "data/InitialRecords.h"
#include "model/FieldStore.h"
#include "model/PathText.h"
#include "run/IncompleteRunMessage.h"
#include "run/PreparedRun.h"
#include "run/ThemeMedia.h"
#include "ui/AboutWindow.h"
#include "ui/AppName.h"
#include "ui/AppTab.h"
#include "ui/DataMigrationActions.h"
#include "ui/DefinitionsMenu.h"
#include "ui/EntryValidators.h"
#include "ui/FieldListModel.h"
#include "ui/FieldTable.h"
#include "ui/FileMenu.h"
#include "ui/InitialRecordsEntry.h"
#include "ui/OutputFilesCheck.h"
#include "ui/Platform.h"
#include "ui/PreviewTab.h"
#include "ui/ProblemsPanel.h"
#include "ui/ProgressWindow.h"
#include "ui/QtPath.h"
#include "ui/RegenerationDialog.h"
#include "ui/ScreenPreview.h"
#include "ui/SettingEntries.h"
#include "ui/TabOrder.h"
#include "ui/TryItWindow.h"

namespace tablesmith::ui {
namespace {

// The records entry is not a setting; its findings name the entry's control.
constexpr std::string_view kRecordsSubject = "RECORDSFILE";

QString ForDisplay(const std::string& message) {
  return QString::fromStdString(message).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Tab moves through each tab's controls in reading order; the buttons under
// the tabs, always in view, come right after the first tab's controls.
void OrderTabStops(const QTabWidget& sheet, const QWidget& buttonBox) {
  std::vector<const QLayout*> parts = {sheet.widget(0)->layout(), buttonBox.layout()};
  for (int tab = 1; tab < sheet.count(); ++tab) parts.push_back(sheet.widget(tab)->layout());
  std::vector<QWidget*> stops;
  for (const QLayout* part : parts) {
    const std::vector<QWidget*> more = TabStops(*part);
    stops.insert(stops.end(), more.begin(), more.end());
  }
  SetTabOrder(stops);
}

}  // namespace

MainWindow::MainWindow(const MainWindowOptions& options, QWidget* parent)
    : QMainWindow(parent),
      folder_(std::filesystem::absolute(options.storeFile).parent_path()),
      store_(std::make_unique<FieldStore>(options.storeFile)),
      environment_(options.environment) {
  setObjectName(QStringLiteral("Main"));
  setWindowTitle(QStringLiteral("Tablesmith  for AGK Classic/Studio"));
  BuildMenus();

  auto* sheet = BuildSheet();
  auto* box = BuildButtonBox();
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->addWidget(sheet, 1);
  layout->addWidget(box);
  setCentralWidget(central);

  BuildStatusBar();
  progress_ = new ProgressWindow(this);
  outputCheck_ = new OutputFilesCheck(this);
  connect(outputCheck_, &OutputFilesCheck::finished, this,
          [this] { problems_->SetFindings(WithWizardFindings(checkFindings_)); });
  problems_ = new ProblemsPanel(this);
  addDockWidget(Qt::BottomDockWidgetArea, problems_);
  problems_->hide();
  statusBar()->addPermanentWidget(problems_->CountButton());
  connect(problems_, &ProblemsPanel::activated, this, &MainWindow::ShowSubjectOf);

  OrderTabStops(*sheet, *box);

  // The project folder's settings file gives the settings; what it lacks
  // keeps its default.
  LoadProjectThemes();
  LoadProjectSettings();
  ReloadList(0, 0);
  ShowProjectFolder();

  resize(1040, 680);
  entries_->Entry("OUTPUTFOLDER")->setFocus();
}

void MainWindow::BuildMenus() {
  fileMenu_ = new FileMenu(this);
  connect(fileMenu_, &FileMenu::openFolderRequested, this, &MainWindow::OpenProjectFolder);
  connect(fileMenu_, &FileMenu::recentFolderChosen, this, &MainWindow::OpenRecentFolder);
  connect(fileMenu_, &FileMenu::restoreDefaultsRequested, this, &MainWindow::RestoreDefaults);
  new DefinitionsMenu(
      fileMenu_->menu(), this, [this]() -> FieldStore& { return *store_; },
      [this] { ReloadList(0, 0); });
  auto* migrate = fileMenu_->menu()->addAction(QStringLiteral("Migrate a Data File..."));
  migrate->setObjectName(QStringLiteral("MIGRATEDATAFILE"));
  connect(migrate, &QAction::triggered, this, [this] {
    if (const auto fields = ReadRunInput()) MigrateDataFileCopy(this, settings_, *fields);
  });
  fileMenu_->AddExit();

  auto* project = menuBar()->addMenu(QStringLiteral("&Project"));
  project->setObjectName(QStringLiteral("PROJECTMENU"));
  auto* previewAction = project->addAction(QStringLiteral("&Preview changes..."));
  previewAction->setObjectName(QStringLiteral("PREVIEWACTION"));
  connect(previewAction, &QAction::triggered, this, &MainWindow::PreviewChanges);
  auto* tryAction = project->addAction(QStringLiteral("&Try it"));
  tryAction->setObjectName(QStringLiteral("TRYITACTION"));
  tryAction->setShortcut(QKeySequence(Qt::Key_F5));
  connect(tryAction, &QAction::triggered, this, &MainWindow::TryIt);

  auto* help = menuBar()->addMenu(QStringLiteral("&Help"));
  help->setObjectName(QStringLiteral("MENU1ITEM1"));
  auto* aboutAction = help->addAction(QStringLiteral("&About"));
  aboutAction->setObjectName(QStringLiteral("ABOUT"));
  connect(aboutAction, &QAction::triggered, this, &MainWindow::ShowAbout);
}

// The four tabs of settings: App, and one per screen of the generated program
// with its preview.
QTabWidget* MainWindow::BuildSheet() {
  entries_ = new SettingEntries(this);
  connect(entries_, &SettingEntries::changed, this, &MainWindow::TakeControlValues);
  auto* sheet = new QTabWidget(this);
  sheet->setObjectName(QStringLiteral("SHEET1"));
  sheet->addTab(BuildAppTab(), QStringLiteral("App Defaults"));
  const std::pair<ScreenPreview::Screen, QString> screens[] = {
      {ScreenPreview::Screen::List, QStringLiteral("List Defaults")},
      {ScreenPreview::Screen::Form, QStringLiteral("Form Defaults")},
      {ScreenPreview::Screen::Popup, QStringLiteral("MessageBox Defaults")}};
  for (const auto& [screen, title] : screens) {
    auto* tab = new PreviewTab(screen, *entries_, environment_.mediaFolder);
    previews_.push_back(tab->preview());
    sheet->addTab(tab, title);
  }
  for (int tab = 0; tab < sheet->count(); ++tab) {
    sheet->widget(tab)->setObjectName(QStringLiteral("TAB%1").arg(tab + 1));
  }
  return sheet;
}

// The buttons under the tabs (preview, generate, exit), which stay in view
// whatever tab is shown.
QWidget* MainWindow::BuildButtonBox() {
  auto* box = new QFrame(this);
  box->setObjectName(QStringLiteral("BOX1"));
  box->setFrameShape(QFrame::StyledPanel);
  auto* generate = new QPushButton(QStringLiteral("LET\"S DO IT!!!!"), box);
  generate->setObjectName(QStringLiteral("BUTTON4"));
  auto* exit = new QPushButton(QStringLiteral("&EXIT"), box);
  exit->setObjectName(QStringLiteral("BUTTON6"));
  auto* preview = new QPushButton(QStringLiteral("Preview changes"), box);
  preview->setObjectName(QStringLiteral("PREVIEWCHANGES"));
  connect(generate, &QPushButton::clicked, this, &MainWindow::Generate);
  connect(preview, &QPushButton::clicked, this, &MainWindow::PreviewChanges);
  auto* tryIt = new QPushButton(QStringLiteral("Try it"), box);
  tryIt->setObjectName(QStringLiteral("TRYIT"));
  tryIt->setToolTip(QStringLiteral("Runs the generated program here, without AGK (F5)"));
  connect(tryIt, &QPushButton::clicked, this, &MainWindow::TryIt);
  connect(exit, &QPushButton::clicked, this, &QWidget::close);
  auto* boxLayout = new QHBoxLayout(box);
  boxLayout->addStretch();
  boxLayout->addWidget(preview);
  boxLayout->addWidget(tryIt);
  boxLayout->addWidget(generate);
  boxLayout->addWidget(exit);
  return box;
}

void MainWindow::BuildStatusBar() {
  auto* credit = new QLabel(QStringLiteral("Made by the Tablesmith team"), this);
  credit->setObjectName(QStringLiteral("STATUS1"));
  statusBar()->addWidget(credit, 1);
  browsing_ = new QLabel(this);
  browsing_->setObjectName(QStringLiteral("STATUS2"));
  statusBar()->addWidget(browsing_);
  folderLabel_ = new QLabel(this);
  folderLabel_->setObjectName(QStringLiteral("PROJECTFOLDER"));
  statusBar()->addPermanentWidget(folderLabel_);
}

// The App tab, wired to the window: its lookup, its choices and the field
// list's requests.
AppTab* MainWindow::BuildAppTab() {
  auto* tab = new AppTab(*entries_, environment_.mediaFolder);
  appTab_ = tab;
  records_ = tab->records();
  fieldTable_ = tab->fieldTable();
  list_ = fieldTable_->view();
  connect(tab, &AppTab::lookUpOutputFolderRequested, this, &MainWindow::LookUpOutputFolder);
  connect(tab, &AppTab::changed, this, &MainWindow::TakeControlValues);
  connect(fieldTable_, &FieldTable::insertRequested, this, &MainWindow::InsertField);
  connect(fieldTable_, &FieldTable::changeRequested, this, &MainWindow::ChangeField);
  connect(fieldTable_, &FieldTable::deleteRequested, this, &MainWindow::DeleteField);
  connect(fieldTable_, &FieldTable::selectionChanged, this, &MainWindow::UpdateButtons);
  connect(fieldTable_, &FieldTable::browsingChanged, this, [this](bool browsing) {
    browsing_->setText(browsing ? QStringLiteral("Browsing Records") : QString());
  });
  AttachModel();
  return tab;
}

MainWindow::~MainWindow() = default;

// Gives the field list a model over the current store, in place of any
// earlier one (a project folder switch opens another store).
void MainWindow::AttachModel() {
  model_ = new FieldListModel(*store_, this);
  WatchStore();
  // The view asks for pages while it lays itself out: report a failure
  // afterwards, not from inside that.
  connect(
      model_, &FieldListModel::storeFailed, this,
      [this](const QString& message) { MessageBox::critical(this, kAppName, message); },
      Qt::QueuedConnection);
  fieldTable_->SetModel(model_);
}

void MainWindow::ShowSettings() {
  filling_ = true;
  entries_->Show(settings_);
  appTab_->ShowChoices(settings_);
  filling_ = false;
  TakeControlValues();
}

void MainWindow::TakeControlValues() {
  if (filling_) return;
  entries_->Take(settings_);
  typedOutputFolder_ = settings_.OUTPUTFOLDER;
  // A typed "~/AGK/Inventory" or a relative name means the folder a shell
  // would find from the project folder, never a folder named "~" beside the
  // program's start folder.
  settings_.OUTPUTFOLDER = TypedFolderName(settings_.OUTPUTFOLDER, folder_,
                                           PathToUtf8(PathFromQString(QDir::homePath())).c_str());
  appTab_->TakeChoices(settings_);
  const auto recordRows = records_->PreviewRows(fields_, settings_.LISTMAXRECORDS);
  for (ScreenPreview* preview : previews_) {
    preview->SetProject(settings_, fields_);
    preview->SetRecordRows(recordRows);
  }
  if (problems_) problems_->SetFindings(ProjectFindings());
}

// The findings of the problems list: those of the run's check, which the
// command line's check tells too, then what only the wizard knows about.
Findings MainWindow::ProjectFindings() {
  if (recordedFolder_ != settings_.OUTPUTFOLDER) {
    recordedFolder_ = settings_.OUTPUTFOLDER;
    checkBasis_.recordedFields = RecordedFields(settings_.OUTPUTFOLDER);
    outputCheck_->Start(settings_.OUTPUTFOLDER);
  }
  checkFindings_ = CheckRun(settings_, fields_, checkBasis_).findings;
  return WithWizardFindings(checkFindings_);
}

Findings MainWindow::WithWizardFindings(Findings findings) const {
  for (const Finding& finding : outputCheck_->findings()) findings.push_back(finding);
  // A records file that cannot be used makes a run refuse, so it counts as
  // an error beside the check's findings.
  const QString recordsProblem = records_->problem();
  const auto recordsFinding = [&findings](Severity severity, const std::string& detail) {
    Finding finding = SettingFinding(severity, kRecordsSubject, detail);
    finding.message = kInitialRecordsHeading + finding.detail;
    findings.push_back(std::move(finding));
  };
  if (!recordsProblem.isEmpty()) recordsFinding(Severity::Error, recordsProblem.toStdString());
  for (const std::string& warning : records_->warnings()) {
    recordsFinding(Severity::Warning, warning);
  }
  return findings;
}

const Findings& MainWindow::findings() const { return problems_->findings(); }

// Takes the user to what a finding is about: the tab and entry of a setting,
// or the field's row in the field list.
void MainWindow::ShowSubjectOf(const Finding& finding) {
  auto* sheet = findChild<QTabWidget*>(QStringLiteral("SHEET1"));
  QWidget* target = nullptr;
  if (!finding.setting.empty()) {
    target = findChild<QWidget*>(ControlName(finding.setting));
  } else if (finding.field) {
    const int row = model_->RowOf(*finding.field);
    if (row >= 0) {
      list_->selectRow(row);
      list_->scrollTo(model_->index(row, 0));
    }
    target = list_;
  }
  if (!target) return;
  for (int tab = 0; tab < sheet->count(); ++tab) {
    if (sheet->widget(tab)->isAncestorOf(target)) sheet->setCurrentIndex(tab);
  }
  target->setFocus();
}

// The findings about one definition as the field form holds it, were it
// stored now: an insert gets the ID the store will give it.
Findings MainWindow::CheckCandidate(FieldRequest request, const FieldDefinition& candidate) const {
  FieldList fields = fields_;
  FieldDefinition probe = candidate;
  if (request == FieldRequest::Insert) {
    std::int32_t highest = 0;
    for (const FieldDefinition& field : fields) highest = std::max(highest, field.ID);
    probe.ID = highest + 1;
    fields.push_back(probe);
  } else {
    for (FieldDefinition& field : fields) {
      if (field.ID == probe.ID) field = probe;
    }
  }
  return FindingsAboutField(
      CheckProject(settings_, fields, checkBasis_.themes, checkBasis_.themeProblems), probe.ID);
}

void MainWindow::LookUpOutputFolder() {
  TakeControlValues();
  const QString chosen = FolderDialog::getExistingDirectory(
      this, QStringLiteral("Select Output Folder"), QString::fromStdString(settings_.OUTPUTFOLDER));
  const SettingInfo* info = FindSetting("OUTPUTFOLDER");
  if (CharacterCount(chosen) > info->maxLength) {
    MessageBox::warning(this, kAppName,
                        QStringLiteral("The folder path is longer than %1 characters, so it "
                                       "cannot be the output folder. Choose a folder with a "
                                       "shorter path.")
                            .arg(info->maxLength));
    return;
  }
  // A cancelled dialog empties the output folder.
  entries_->Entry("OUTPUTFOLDER")->setText(chosen);
}

std::optional<FieldList> MainWindow::ReadRunInput() {
  TakeControlValues();
  try {
    return store_->All();
  } catch (const FieldStoreError& error) {
    MessageBox::critical(this, kAppName, QString::fromStdString(error.what()));
    return std::nullopt;
  }
}

void MainWindow::Generate() {
  const std::optional<FieldList> read = ReadRunInput();
  if (!read) return;
  const FieldList& fields = *read;
  std::vector<ExtraOutput> extras;
  if (!RunExtras(fields, extras)) return;
  PreparedRun prepared = PrepareRun({settings_, fields, extras}, environment_);
  // A run that cannot start is told at once; errors it could write through
  // are the user's to weigh.
  if (!prepared.Refused() && !GenerateDespiteErrors(this, prepared.findings.findings)) return;
  std::optional<DataMigrationStep> migration;
  if (!prepared.Refused() &&
      !DecideDataChange(this, settings_, fields, prepared.dataChange, migration)) {
    return;
  }
  if (migration) prepared.input.dataFile = migration->decision;
  AskingRunObserver observer(*progress_, this);
  const RunReport report = ApplyRun(std::move(prepared), &observer);
  SaveProjectSettings();
  // The run recorded its fields: the check compares with them from now on.
  recordedFolder_.reset();
  if (problems_) problems_->SetFindings(ProjectFindings());
  const std::string migrated = migration ? DescribeDataMigration(*migration, report) : "";
  if (report.previousRunInterrupted) {
    MessageBox::warning(this, kAppName, ForDisplay(InterruptedRunNotice(settings_.OUTPUTFOLDER)));
  }
  // The final message of a complete run has no icon and no caption; a
  // refused run wrote nothing and warns, unless the user cancelled it; an
  // incomplete run warns with its root cause in the box and every further
  // failure in the details area. The counts of what was done go below the
  // message of a run that went through.
  QString summary = QString::fromStdString(report.summary);
  if (!migrated.empty()) summary += QStringLiteral("\n") + QString::fromStdString(migrated);
  switch (report.outcome) {
    case RunReport::Outcome::Refused:
      if (!observer.cancelled()) MessageBox::warning(this, QString(), ForDisplay(report.message));
      break;
    case RunReport::Outcome::Incomplete: {
      RunShortfall rootCause = report.shortfall;
      rootCause.failures.clear();
      QStringList details;
      for (const std::string& failure : report.shortfall.failures) {
        details << QString::fromStdString(failure);
      }
      QString text = ForDisplay(IncompleteRunMessage(settings_.OUTPUTFOLDER, rootCause));
      if (!details.isEmpty()) {
        text += QStringLiteral(
                    "\n\n%1 could not be written; Show Details lists each with "
                    "its reason.")
                    .arg(details.size() == 1 ? QStringLiteral("One file")
                                             : QStringLiteral("%1 files").arg(details.size()));
      }
      MessageBox::warningWithDetails(this, kAppName, text, details.join(QLatin1Char('\n')),
                                     summary);
      break;
    }
    case RunReport::Outcome::Done:
      MessageBox::information(this, QString(), ForDisplay(report.message), summary);
      break;
  }
}

bool MainWindow::RunExtras(const FieldList& fields, std::vector<ExtraOutput>& extras) {
  try {
    if (auto records = records_->RunOutput(settings_, fields)) extras.push_back(*records);
  } catch (const DataError& error) {
    MessageBox::warning(this, QString(),
                        QStringLiteral("Nothing was generated: the initial records cannot be "
                                       "used.\n") +
                            QString::fromStdString(error.what()));
    return false;
  }
  return true;
}

void MainWindow::PreviewChanges() {
  const std::optional<FieldList> read = ReadRunInput();
  if (!read) return;
  const FieldList& fields = *read;
  std::vector<ExtraOutput> extras;
  if (!RunExtras(fields, extras)) return;
  const PreparedRun prepared = PrepareRun({settings_, fields, std::move(extras)}, environment_);
  if (prepared.Refused()) {
    std::string text = "Nothing would be generated:";
    for (const std::string& reason : prepared.refusals) text += "\n" + reason;
    MessageBox::warning(this, kAppName, QString::fromStdString(text));
    return;
  }
  RegenerationDialog dialog(prepared.plan, RegenerationDialog::Mode::Preview, this);
  dialog.exec();
}

void MainWindow::TryIt() {
  const std::optional<FieldList> read = ReadRunInput();
  if (!read) return;
  std::vector<ExtraOutput> extras;
  if (!RunExtras(*read, extras)) return;
  // The initial records are read from the media folder, as a generated
  // project reads them until the program saves its own data file.
  std::map<std::string, std::string> mediaFiles;
  for (const ExtraOutput& extra : extras) {
    const std::filesystem::path relative = extra.relativePath.lexically_relative("media");
    if (!relative.empty() && *relative.begin() != "..") {
      mediaFiles[relative.generic_string()] = extra.bytes;
    }
  }
  if (!tryIt_) {
    tryIt_ = new TryItWindow(environment_.mediaFolder, folder_ / ".tablesmith-tryit", this);
  }
  // A theme of the project's own themes folder is played from there, as a
  // run copies it from there.
  std::filesystem::path themeFolder;
  if (!ThemeFolderProblem(settings_.THEME, environment_.mediaFolder, environment_.ownThemes)) {
    themeFolder = ThemeFolder(environment_.mediaFolder, settings_.THEME, environment_.ownThemes);
  }
  tryIt_->TryGenerated(settings_, *read, std::move(mediaFiles), std::move(themeFolder));
  tryIt_->show();
  tryIt_->raise();
  tryIt_->activateWindow();
}

void MainWindow::InsertField() { RunRequest(FieldRequest::Insert); }
void MainWindow::ChangeField() { RunRequest(FieldRequest::Change); }
void MainWindow::DeleteField() {
  const QModelIndexList rows = list_->selectionModel()->selectedRows();
  if (rows.size() < 2) {
    RunRequest(FieldRequest::Delete);
    return;
  }
  // Several rows: one question and one transaction for all of them.
  std::vector<std::int32_t> ids;
  int firstRow = rows.constFirst().row();
  for (const QModelIndex& index : rows) {
    ids.push_back(model_->At(index.row()).ID);
    firstRow = std::min(firstRow, index.row());
  }
  if (MessageBox::question(this, QStringLiteral("Confirm Delete"),
                           QStringLiteral("Are you sure you want to delete the %1 highlighted "
                                          "records?")
                               .arg(ids.size())) != QMessageBox::Yes) {
    return;
  }
  try {
    store_->DeleteAll(ids);
  } catch (const FieldStoreError& error) {
    MessageBox::critical(this, kAppName, QString::fromStdString(error.what()));
  }
  ReloadList(0, firstRow);
}

void MainWindow::RunRequest(FieldRequest request) {
  const std::int32_t selected = SelectedId();
  if (request != FieldRequest::Insert && selected == 0) return;
  const int row = list_->currentIndex().isValid() ? list_->currentIndex().row() : 0;
  std::int32_t stored = 0;
  const FieldResponse response = updatefields(this, *store_, request, selected, history_, &stored,
                                              [this, request](const FieldDefinition& candidate) {
                                                return CheckCandidate(request, candidate);
                                              });
  const bool completed = response == FieldResponse::Completed;
  ReloadList(completed && request != FieldRequest::Delete ? stored : selected, row);
}

void MainWindow::ReloadList(std::int32_t selectId, int fallbackRow) {
  model_->Reload();
  try {
    fields_ = store_->All();
  } catch (const FieldStoreError& error) {
    fields_.clear();
    MessageBox::critical(this, kAppName, QString::fromStdString(error.what()));
  }
  int row = selectId != 0 ? model_->RowOf(selectId) : -1;
  if (row < 0 && model_->rowCount() > 0) row = std::clamp(fallbackRow, 0, model_->rowCount() - 1);
  if (row >= 0) {
    list_->selectRow(row);
    list_->scrollTo(model_->index(row, 0));
  }
  UpdateButtons();
  TakeControlValues();
}

std::int32_t MainWindow::SelectedId() const {
  const QModelIndexList rows = list_->selectionModel()->selectedRows();
  return rows.isEmpty() ? 0 : model_->At(rows.constFirst().row()).ID;
}

void MainWindow::UpdateButtons() { fieldTable_->EnableRowButtons(SelectedId() != 0); }

void MainWindow::ShowAbout() {
  TakeControlValues();
  about(this);
  update();
}

std::unique_ptr<MainWindow> OpenMainWindow(const MainWindowOptions& options, QWidget* parent) {
  try {
    return std::make_unique<MainWindow>(options, parent);
  } catch (const FieldStoreError& error) {
    MessageBox::critical(parent, kAppName,
                         QString::fromStdString(error.what()) +
                             QStringLiteral("\n\nMove the file away or repair it, then start "
                                            "Tablesmith again."));
    return nullptr;
  }
}

}  // namespace tablesmith::ui
