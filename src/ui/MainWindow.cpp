#include "ui/MainWindow.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <limits>

#include "check/CheckProject.h"
#include "data/DataError.h"
#include "model/FieldStore.h"
#include "model/SettingsFile.h"
#include "run/IncompleteRunMessage.h"
#include "run/InterruptedRunMarker.h"
#include "run/ThemeMedia.h"
#include "ui/AboutWindow.h"
#include "ui/AppIcon.h"
#include "ui/DefinitionsMenu.h"
#include "ui/EntryValidators.h"
#include "ui/FieldListModel.h"
#include "ui/FileMenu.h"
#include "ui/InitialRecordsEntry.h"
#include "ui/Platform.h"
#include "ui/ProblemsPanel.h"
#include "ui/ProgressWindow.h"
#include "ui/RegenerationDialog.h"
#include "ui/ScreenPreview.h"
#include "ui/SettingToolTip.h"

namespace tablesmith::ui {
namespace {

const QString kAppName = QStringLiteral("Tablesmith");
const QString kEditions[] = {QStringLiteral("AGK Classic"), QStringLiteral("AGK Studio")};

// Two settings have controls whose names differ from the setting's name.
QString ControlName(std::string_view setting) {
  if (setting == "PROGRAMPREFIX") return QStringLiteral("PROGRAMPREFIX:");
  if (setting == "TABLENAME") return QStringLiteral("LC:TABLENAME");
  return QString::fromLatin1(setting.data(), static_cast<qsizetype>(setting.size()));
}

bool IsShort(const SettingInfo& info) {
  return std::holds_alternative<std::int16_t ProjectSettings::*>(info.member);
}

QString ForDisplay(const std::string& message) {
  return QString::fromStdString(message).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Column widths of the field list, in quarters of the average character width.
constexpr int kColumnQuarters[] = {19, 79, 87, 76};

}  // namespace

MainWindow::MainWindow(const MainWindowOptions& options, QWidget* parent)
    : QMainWindow(parent),
      folder_(std::filesystem::absolute(options.storeFile).parent_path()),
      store_(std::make_unique<FieldStore>(options.storeFile)),
      environment_(options.environment),
      themes_(LoadThemes(options.environment.mediaFolder)) {
  setObjectName(QStringLiteral("Main"));
  setWindowTitle(QStringLiteral("Tablesmith  for AGK Classic/Studio"));
  setWindowIcon(AppIcon());

  fileMenu_ = new FileMenu(this);
  connect(fileMenu_, &FileMenu::openFolderRequested, this, &MainWindow::OpenProjectFolder);
  connect(fileMenu_, &FileMenu::recentFolderChosen, this, &MainWindow::OpenRecentFolder);
  connect(fileMenu_, &FileMenu::restoreDefaultsRequested, this, &MainWindow::RestoreDefaults);
  new DefinitionsMenu(
      fileMenu_->menu(), this, [this]() -> FieldStore& { return *store_; },
      [this] { ReloadList(0, 0); });
  fileMenu_->AddExit();

  auto* project = menuBar()->addMenu(QStringLiteral("&Project"));
  project->setObjectName(QStringLiteral("PROJECTMENU"));
  auto* previewAction = project->addAction(QStringLiteral("&Preview changes..."));
  previewAction->setObjectName(QStringLiteral("PREVIEWACTION"));
  connect(previewAction, &QAction::triggered, this, &MainWindow::PreviewChanges);

  auto* help = menuBar()->addMenu(QStringLiteral("&Help"));
  help->setObjectName(QStringLiteral("MENU1ITEM1"));
  auto* aboutAction = help->addAction(QStringLiteral("&About"));
  aboutAction->setObjectName(QStringLiteral("ABOUT"));
  connect(aboutAction, &QAction::triggered, this, &MainWindow::ShowAbout);

  auto* sheet = new QTabWidget(this);
  sheet->setObjectName(QStringLiteral("SHEET1"));
  sheet->addTab(BuildAppTab(), QStringLiteral("App Defaults"));
  sheet->widget(0)->setObjectName(QStringLiteral("TAB1"));
  sheet->addTab(BuildListTab(), QStringLiteral("List Defaults"));
  sheet->widget(1)->setObjectName(QStringLiteral("TAB2"));
  sheet->addTab(BuildFormTab(), QStringLiteral("Form Defaults"));
  sheet->widget(2)->setObjectName(QStringLiteral("TAB3"));
  sheet->addTab(BuildMessageTab(), QStringLiteral("MessageBox Defaults"));
  sheet->widget(3)->setObjectName(QStringLiteral("TAB4"));

  // The generate and exit buttons stay in view whatever tab is shown.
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
  connect(exit, &QPushButton::clicked, this, &QWidget::close);
  auto* boxLayout = new QHBoxLayout(box);
  boxLayout->addStretch();
  boxLayout->addWidget(preview);
  boxLayout->addWidget(generate);
  boxLayout->addWidget(exit);

  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->addWidget(sheet, 1);
  layout->addWidget(box);
  setCentralWidget(central);

  auto* credit = new QLabel(QStringLiteral("Made by the Tablesmith team"), this);
  credit->setObjectName(QStringLiteral("STATUS1"));
  statusBar()->addWidget(credit, 1);
  auto* browsing = new QLabel(this);
  browsing->setObjectName(QStringLiteral("STATUS2"));
  statusBar()->addWidget(browsing);
  browsing_ = browsing;
  folderLabel_ = new QLabel(this);
  folderLabel_->setObjectName(QStringLiteral("PROJECTFOLDER"));
  statusBar()->addPermanentWidget(folderLabel_);

  progress_ = new ProgressWindow(this);

  problems_ = new ProblemsPanel(this);
  addDockWidget(Qt::BottomDockWidgetArea, problems_);
  problems_->hide();
  statusBar()->addPermanentWidget(problems_->CountButton());
  connect(problems_, &ProblemsPanel::activated, this, &MainWindow::ShowSubjectOf);

  // Focus moves in the order the controls are declared.
  const char* const order[] = {"OUTPUTFOLDER",
                               "LOOKUPFILE",
                               "FHEADER",
                               "PROJECTNAME",
                               "AGKVERSION:RADIO1",
                               "AGKVERSION:RADIO2",
                               "LIST",
                               "INSERT",
                               "CHANGE",
                               "DELETE",
                               "PROGRAMPREFIX:",
                               "LC:TABLENAME",
                               "RECORDSFILE",
                               "LOOKUPRECORDS",
                               "THEME",
                               "TEXTSOZE",
                               "SCROLLBARWIDTH",
                               "BUTTON4",
                               "BUTTON6",
                               "LISTX1",
                               "LISTY1",
                               "LISTW",
                               "LISTH",
                               "LISTPREFIX",
                               "LISTMAXRECORDS",
                               "FORMPREFIX",
                               "FORMW",
                               "FORMH",
                               "FORMX1",
                               "FORMY1",
                               "EDITBOXTEXTSIZE",
                               "EDITBOXHEIGHT",
                               "EDITBOXOFFSET",
                               "MESSAGEPREFIX",
                               "MBOXX",
                               "MBOXY",
                               "MBOXW",
                               "MBOXH",
                               "MESSAGETEXTSIZE"};
  QWidget* previous = nullptr;
  for (const char* name : order) {
    auto* widget = findChild<QWidget*>(QString::fromLatin1(name));
    if (previous && widget) setTabOrder(previous, widget);
    if (widget) previous = widget;
  }

  // The project folder's settings file gives the settings; what it lacks
  // keeps its default.
  LoadProjectSettings();
  ReloadList(0, 0);
  ShowProjectFolder();

  resize(1040, 680);
  Entry("OUTPUTFOLDER")->setFocus();
}

MainWindow::~MainWindow() = default;

// Gives the field list a model over the current store, in place of any
// earlier one (a project folder switch opens another store).
void MainWindow::AttachModel() {
  QAbstractItemModel* old = list_->model();
  model_ = new FieldListModel(*store_, this);
  // The view asks for pages while it lays itself out: report a failure
  // afterwards, not from inside that.
  connect(
      model_, &FieldListModel::storeFailed, this,
      [this](const QString& message) { MessageBox::critical(this, kAppName, message); },
      Qt::QueuedConnection);
  list_->setModel(model_);
  delete old;
  const int charWidth = std::max(1, list_->fontMetrics().averageCharWidth());
  for (int column = 0; column < FieldListModel::kColumnCount; ++column) {
    list_->setColumnWidth(column, kColumnQuarters[column] * charWidth / 4 + 8);
  }
  connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &MainWindow::UpdateButtons);
  connect(model_, &QAbstractItemModel::modelReset, this, &MainWindow::UpdateButtons);
}

QLineEdit* MainWindow::AddEntry(QFormLayout* form, const char* setting, QWidget* beside) {
  const SettingInfo* info = FindSetting(setting);
  const QString name = ControlName(setting);
  auto* label = new QLabel(QString::fromUtf8(info->prompt.data(), info->prompt.size()));
  label->setToolTip(SettingToolTip(*info));
  label->setObjectName(name + QStringLiteral(":PROMPT"));
  auto* entry = new QLineEdit;
  entry->setObjectName(name);
  entry->setToolTip(SettingToolTip(*info));
  label->setBuddy(entry);
  if (info->IsText()) {
    LimitText(entry, info->maxLength);
    if (info->maxLength <= 19) {
      entry->setMaximumWidth(180);
    } else {
      entry->setMinimumWidth(260);
    }
  } else {
    const bool isShort = IsShort(*info);
    LimitNumber(entry, info->maxLength,
                isShort ? std::numeric_limits<std::int16_t>::min()
                        : std::numeric_limits<std::int32_t>::min(),
                isShort ? std::numeric_limits<std::int16_t>::max()
                        : std::numeric_limits<std::int32_t>::max());
    entry->setMaximumWidth(110);
  }
  if (beside) {
    auto* row = new QHBoxLayout;
    row->addWidget(entry, 1);
    row->addWidget(beside);
    form->addRow(label, row);
  } else {
    form->addRow(label, entry);
  }
  entries_.emplace_back(info, entry);
  connect(entry, &QLineEdit::textChanged, this, &MainWindow::TakeControlValues);
  return entry;
}

QLineEdit* MainWindow::Entry(const char* setting) const {
  for (const auto& [info, entry] : entries_) {
    if (info->name == setting) return entry;
  }
  return nullptr;
}

QWidget* MainWindow::BuildAppTab() {
  auto* tab = new QWidget;

  auto* top = new QFormLayout;
  auto* lookup = new QPushButton(QStringLiteral("..."));
  lookup->setObjectName(QStringLiteral("LOOKUPFILE"));
  lookup->setToolTip(QStringLiteral("Select Output Folder"));
  lookup->setFixedWidth(lookup->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);
  connect(lookup, &QPushButton::clicked, this, &MainWindow::LookUpOutputFolder);
  AddEntry(top, "OUTPUTFOLDER", lookup);
  AddEntry(top, "FHEADER");
  AddEntry(top, "PROJECTNAME");

  auto* editionBox = new QGroupBox(QStringLiteral("AGK Version Files Export"));
  editionBox->setObjectName(QStringLiteral("AGKVERSION"));
  editionBox->setToolTip(SettingToolTip(*FindSetting("AGKVERSION")));
  auto* editionLayout = new QHBoxLayout(editionBox);
  edition_ = new QButtonGroup(this);
  for (int i = 0; i < 2; ++i) {
    auto* radio = new QRadioButton(kEditions[i], editionBox);
    radio->setObjectName(QStringLiteral("AGKVERSION:RADIO%1").arg(i + 1));
    edition_->addButton(radio, i);
    editionLayout->addWidget(radio);
  }
  editionLayout->addStretch();
  connect(edition_, &QButtonGroup::idToggled, this, [this](int, bool on) {
    if (on) TakeControlValues();
  });

  auto* bottom = new QFormLayout;
  AddEntry(bottom, "PROGRAMPREFIX");
  AddEntry(bottom, "TABLENAME");
  records_ = new InitialRecordsEntry(bottom, this);
  connect(records_, &InitialRecordsEntry::changed, this, &MainWindow::TakeControlValues);
  const SettingInfo& themeInfo = *FindSetting("THEME");
  auto* themePrompt =
      new QLabel(QString::fromUtf8(themeInfo.prompt.data(), themeInfo.prompt.size()));
  themePrompt->setToolTip(SettingToolTip(themeInfo));
  themePrompt->setObjectName(QStringLiteral("THEME:PROMPT"));
  theme_ = new QComboBox;
  theme_->setObjectName(QStringLiteral("THEME"));
  theme_->setToolTip(SettingToolTip(themeInfo));
  // Exactly the themes the program ships: the theme folders beside it.
  for (const std::string& name : ListThemes(environment_.mediaFolder)) {
    theme_->addItem(QString::fromStdString(name));
  }
  theme_->setMaximumWidth(180);
  themePrompt->setBuddy(theme_);
  bottom->addRow(themePrompt, theme_);
  connect(theme_, &QComboBox::currentTextChanged, this, &MainWindow::TakeControlValues);
  AddEntry(bottom, "TEXTSOZE");
  AddEntry(bottom, "SCROLLBARWIDTH");

  auto* picture = new QLabel;
  picture->setObjectName(QStringLiteral("IMAGE1"));
  picture->setPixmap(AppPicture(72));
  picture->setAlignment(Qt::AlignLeft | Qt::AlignBottom);

  auto* left = new QVBoxLayout;
  left->addLayout(top);
  left->addWidget(editionBox);
  left->addLayout(bottom);
  left->addStretch();
  left->addWidget(picture);

  auto* table = new QGroupBox(QStringLiteral("Database Table"));
  table->setObjectName(QStringLiteral("GROUP4"));
  list_ = new QTableView(table);
  list_->setObjectName(QStringLiteral("LIST"));
  list_->setTabKeyNavigation(false);  // Tab moves on to the next control, not the next cell
  AttachModel();
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setSortingEnabled(false);
  list_->setShowGrid(true);
  list_->setWordWrap(false);
  list_->verticalHeader()->hide();
  list_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  list_->horizontalHeader()->setStretchLastSection(true);
  list_->horizontalHeader()->setHighlightSections(false);
  list_->setStyleSheet(
      QStringLiteral("QTableView::item { padding-left: 2px; padding-right: 2px; }"));
  list_->installEventFilter(this);
  connect(list_, &QTableView::doubleClicked, this, &MainWindow::ChangeField);

  // The list's own ways to the same three requests: right-click menu and keys.
  auto listAction = [this](const QString& text, const char* name, QKeySequence key,
                           void (MainWindow::*slot)()) {
    auto* action = new QAction(text, list_);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(key);
    action->setShortcutContext(Qt::WidgetShortcut);
    connect(action, &QAction::triggered, this, slot);
    list_->addAction(action);
    return action;
  };
  listAction(QStringLiteral("&Insert"), "LIST:INSERT", QKeySequence(Qt::Key_Insert),
             &MainWindow::InsertField);
  listAction(QStringLiteral("&Change"), "LIST:CHANGE", QKeySequence(Qt::Key_Return),
             &MainWindow::ChangeField);
  listAction(QStringLiteral("&Delete"), "LIST:DELETE", QKeySequence(QKeySequence::Delete),
             &MainWindow::DeleteField);
  list_->setContextMenuPolicy(Qt::ActionsContextMenu);

  auto* insert = new QPushButton(QStringLiteral("&Insert"));
  insert->setObjectName(QStringLiteral("INSERT"));
  change_ = new QPushButton(QStringLiteral("&Change"));
  change_->setObjectName(QStringLiteral("CHANGE"));
  delete_ = new QPushButton(QStringLiteral("&Delete"));
  delete_->setObjectName(QStringLiteral("DELETE"));
  connect(insert, &QPushButton::clicked, this, &MainWindow::InsertField);
  connect(change_, &QPushButton::clicked, this, &MainWindow::ChangeField);
  connect(delete_, &QPushButton::clicked, this, &MainWindow::DeleteField);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(insert);
  buttons->addWidget(change_);
  buttons->addWidget(delete_);
  auto* tableLayout = new QVBoxLayout(table);
  tableLayout->addWidget(list_, 1);
  tableLayout->addLayout(buttons);

  auto* layout = new QHBoxLayout(tab);
  layout->addLayout(left, 0);
  layout->addWidget(table, 1);
  return tab;
}

QWidget* MainWindow::BuildListTab() {
  auto* tab = new QWidget;
  auto* size = new QGroupBox(QStringLiteral("ListBox Size"));
  size->setObjectName(QStringLiteral("GROUP1"));
  auto* sizeForm = new QFormLayout(size);
  AddEntry(sizeForm, "LISTX1");
  AddEntry(sizeForm, "LISTY1");
  AddEntry(sizeForm, "LISTW");
  AddEntry(sizeForm, "LISTH");
  auto* form = new QFormLayout;
  AddEntry(form, "LISTPREFIX");
  AddEntry(form, "LISTMAXRECORDS");

  auto* left = new QVBoxLayout;
  left->addWidget(size);
  left->addLayout(form);
  left->addStretch();
  AddPreviewBeside(tab, left, ScreenPreview::Screen::List, QStringLiteral("IMAGE2"));
  return tab;
}

// Lays out a settings tab: its entries on the left, the live preview of the
// generated screen on the right, taking the room that is left.
void MainWindow::AddPreviewBeside(QWidget* tab, QLayout* left, ScreenPreview::Screen screen,
                                  const QString& objectName) {
  auto* preview = new ScreenPreview(screen, environment_.mediaFolder, tab);
  preview->setObjectName(objectName);
  previews_.push_back(preview);
  auto* layout = new QHBoxLayout(tab);
  layout->addLayout(left, 0);
  layout->addWidget(preview, 1);
}

QWidget* MainWindow::BuildFormTab() {
  auto* tab = new QWidget;
  auto* top = new QFormLayout;
  AddEntry(top, "FORMPREFIX");
  auto* size = new QGroupBox(QStringLiteral("Form Size"));
  size->setObjectName(QStringLiteral("GROUP2"));
  auto* sizeForm = new QFormLayout(size);
  AddEntry(sizeForm, "FORMW");
  AddEntry(sizeForm, "FORMH");
  AddEntry(sizeForm, "FORMX1");
  AddEntry(sizeForm, "FORMY1");
  auto* boxes = new QFormLayout;
  AddEntry(boxes, "EDITBOXTEXTSIZE");
  AddEntry(boxes, "EDITBOXHEIGHT");
  AddEntry(boxes, "EDITBOXOFFSET");

  auto* left = new QVBoxLayout;
  left->addLayout(top);
  left->addWidget(size);
  left->addLayout(boxes);
  left->addStretch();
  AddPreviewBeside(tab, left, ScreenPreview::Screen::Form, QStringLiteral("IMAGE3"));
  return tab;
}

QWidget* MainWindow::BuildMessageTab() {
  auto* tab = new QWidget;
  auto* top = new QFormLayout;
  AddEntry(top, "MESSAGEPREFIX");
  auto* size = new QGroupBox(QStringLiteral("Message Box Size"));
  size->setObjectName(QStringLiteral("GROUP3"));
  auto* sizeForm = new QFormLayout(size);
  AddEntry(sizeForm, "MBOXX");
  AddEntry(sizeForm, "MBOXY");
  AddEntry(sizeForm, "MBOXW");
  AddEntry(sizeForm, "MBOXH");
  auto* text = new QFormLayout;
  AddEntry(text, "MESSAGETEXTSIZE");

  auto* left = new QVBoxLayout;
  left->addLayout(top);
  left->addWidget(size);
  left->addLayout(text);
  left->addStretch();
  AddPreviewBeside(tab, left, ScreenPreview::Screen::Popup, QStringLiteral("IMAGE4"));
  return tab;
}

void MainWindow::ShowSettings() {
  filling_ = true;
  for (const auto& [info, entry] : entries_) {
    entry->setText(QString::fromStdString(SettingValueText(settings_, *info)));
  }
  const int edition = settings_.AGKVERSION == kAgkClassic ? 0 : 1;
  if (settings_.AGKVERSION == kAgkClassic || settings_.AGKVERSION == kAgkStudio) {
    edition_->button(edition)->setChecked(true);
  }
  theme_->setCurrentText(QString::fromStdString(settings_.THEME));
  filling_ = false;
  TakeControlValues();
}

void MainWindow::TakeControlValues() {
  if (filling_) return;
  for (const auto& [info, entry] : entries_) {
    QString value = entry->text();
    if (!info->IsText() && (value.isEmpty() || value == QLatin1String("-"))) {
      value = QStringLiteral("0");  // an entry being typed counts as 0
    }
    // The entries only take what fits, so this cannot refuse a value.
    AssignSetting(settings_, *info, value.toStdString());
  }
  if (edition_->checkedId() >= 0) {
    settings_.AGKVERSION = kEditions[edition_->checkedId()].toStdString();
  }
  settings_.THEME = theme_->currentText().toStdString();
  const auto recordRows = records_->PreviewRows(fields_, settings_.LISTMAXRECORDS);
  for (ScreenPreview* preview : previews_) {
    preview->SetProject(settings_, fields_);
    preview->SetRecordRows(recordRows);
  }
  if (problems_) problems_->SetFindings(CheckProject(settings_, fields_, themes_));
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
  return FindingsAboutField(CheckProject(settings_, fields, themes_), probe.ID);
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
  Entry("OUTPUTFOLDER")->setText(chosen);
}

void MainWindow::Generate() {
  TakeControlValues();
  FieldList fields;
  try {
    fields = store_->All();
  } catch (const FieldStoreError& error) {
    MessageBox::critical(this, kAppName, QString::fromStdString(error.what()));
    return;
  }
  if (!GenerateDespiteErrors(this, CheckProject(settings_, fields, themes_))) return;
  std::vector<ExtraOutput> extras;
  if (!RunExtras(fields, extras)) return;
  AskingRunObserver observer(*progress_, this);
  const RunReport report =
      GenerateProject(settings_, fields, environment_, &observer, extras);
  SaveProjectSettings();
  if (report.previousRunInterrupted) {
    MessageBox::warning(this, kAppName,
                        ForDisplay(InterruptedRunNotice(settings_.OUTPUTFOLDER)));
  }
  // The final message of a complete run has no icon and no caption; a
  // refused run wrote nothing and warns, unless the user cancelled it; an
  // incomplete run warns with its root cause in the box and every further
  // failure in the details area. The counts of what was done go below the
  // message of a run that went through.
  const QString summary = QString::fromStdString(report.summary);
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
        text += QStringLiteral("\n\n%1 could not be written; Show Details lists each with "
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
                                       "used.\n") + QString::fromStdString(error.what()));
    return false;
  }
  return true;
}

void MainWindow::PreviewChanges() {
  TakeControlValues();
  FieldList fields;
  try {
    fields = store_->All();
  } catch (const FieldStoreError& error) {
    MessageBox::critical(this, kAppName, QString::fromStdString(error.what()));
    return;
  }
  std::vector<ExtraOutput> extras;
  if (!RunExtras(fields, extras)) return;
  const RunPreview preview = PreviewRun(settings_, fields, environment_, extras);
  if (!preview.refusals.empty()) {
    std::string text = "Nothing would be generated:";
    for (const std::string& reason : preview.refusals) text += "\n" + reason;
    MessageBox::warning(this, kAppName, QString::fromStdString(text));
    return;
  }
  RegenerationDialog dialog(preview.plan, RegenerationDialog::Mode::Preview, this);
  dialog.exec();
}

void MainWindow::InsertField() { RunRequest(FieldRequest::Insert); }
void MainWindow::ChangeField() { RunRequest(FieldRequest::Change); }
void MainWindow::DeleteField() { RunRequest(FieldRequest::Delete); }

void MainWindow::RunRequest(FieldRequest request) {
  const std::int32_t selected = SelectedId();
  if (request != FieldRequest::Insert && selected == 0) return;
  const int row = list_->currentIndex().isValid() ? list_->currentIndex().row() : 0;
  std::int32_t stored = 0;
  const FieldResponse response =
      updatefields(this, *store_, request, selected, history_, &stored,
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

void MainWindow::UpdateButtons() {
  const bool selected = SelectedId() != 0;
  change_->setEnabled(selected);
  delete_->setEnabled(selected);
}

void MainWindow::ShowAbout() {
  TakeControlValues();
  about(this);
  update();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == list_) {
    if (event->type() == QEvent::FocusIn) {
      static_cast<QLabel*>(browsing_)->setText(QStringLiteral("Browsing Records"));
    } else if (event->type() == QEvent::FocusOut) {
      static_cast<QLabel*>(browsing_)->clear();
    }
  }
  return QMainWindow::eventFilter(watched, event);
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
