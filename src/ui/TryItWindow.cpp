/*
 * Runs the generated program in an embedded PlayerView and keeps its data folder usable between
 * tries. Restart() is the one path to a run. It stops the view and builds a PlayableProject,
 * either in memory from the stored settings and fields or from the output folder. Compile errors
 * are shown instead of starting, and PrepareData() brings the saved records to the program's
 * fields before the view starts. Problems go to a read-only box that stays hidden until
 * ShowProblem() fills it. The status line and the busy bar follow the view's busyChanged signal.
 */
#include "ui/TryItWindow.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/DataError.h"
#include "model/PathText.h"
#include "play/PlayableProject.h"
#include "play/TryItData.h"
#include "ui/AppName.h"
#include "ui/Platform.h"
#include "ui/PlayerView.h"

namespace tablesmith::ui {
namespace {

// Puts each compile error's description on its own line under one heading; two errors give three
// lines.
QString CompileErrorsText(const agk::CompiledProgram& program) {
  QStringList lines;
  for (const agk::CompileError& error : program.errors) {
    lines << QString::fromStdString(error.Describe());
  }
  return QStringLiteral("The program does not compile:\n") + lines.join(QLatin1Char('\n'));
}

}  // namespace

TryItWindow::TryItWindow(std::filesystem::path mediaFolder, std::filesystem::path dataFolder,
                         QWidget* parent)
    : QWidget(parent, Qt::Window),
      mediaFolder_(std::move(mediaFolder)),
      dataFolder_(std::move(dataFolder)) {
  setObjectName(QStringLiteral("TRYITWINDOW"));
  setWindowTitle(QStringLiteral("Try it"));
  // Closing the window deletes it, together with its child widgets.
  setAttribute(Qt::WA_DeleteOnClose);

  auto* restart = new QPushButton(QStringLiteral("&Restart"), this);
  restart->setObjectName(QStringLiteral("TRYITRESTART"));
  stop_ = new QPushButton(QStringLiteral("S&top"), this);
  stop_->setObjectName(QStringLiteral("TRYITSTOP"));
  stop_->setToolTip(QStringLiteral("Ends the program, also while it loads its records"));
  // Stop stays disabled until Restart() starts a program; the view's stopped signal and
  // StopProgram() disable it again.
  stop_->setEnabled(false);
  auto* reset = new QPushButton(QStringLiteral("Reset &data"), this);
  reset->setObjectName(QStringLiteral("TRYITRESETDATA"));
  reset->setToolTip(QStringLiteral("Removes the records the program saved and starts it again"));
  auto* output = new QPushButton(QStringLiteral("Try the &output folder"), this);
  output->setObjectName(QStringLiteral("TRYITOUTPUT"));
  output->setToolTip(QStringLiteral("Runs the files on disk in the output folder, edits included"));
  screenshot_ = new QPushButton(QStringLiteral("Save &screenshot..."), this);
  screenshot_->setObjectName(QStringLiteral("TRYITSCREENSHOT"));
  connect(restart, &QPushButton::clicked, this, &TryItWindow::Restart);
  connect(stop_, &QPushButton::clicked, this, &TryItWindow::StopProgram);
  connect(reset, &QPushButton::clicked, this, &TryItWindow::ResetData);
  connect(output, &QPushButton::clicked, this, &TryItWindow::TryOutputFolder);
  connect(screenshot_, &QPushButton::clicked, this, &TryItWindow::SaveScreenshot);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(restart);
  buttons->addWidget(stop_);
  buttons->addWidget(reset);
  buttons->addWidget(output);
  buttons->addStretch();
  buttons->addWidget(screenshot_);

  view_ = new PlayerView(this);
  connect(view_, &PlayerView::stopped, this, &TryItWindow::ShowProblem);
  connect(view_, &PlayerView::stopped, stop_, [this] { stop_->setEnabled(false); });
  connect(view_, &PlayerView::busyChanged, this, &TryItWindow::ShowBusy);
  errors_ = new QPlainTextEdit(this);
  errors_->setObjectName(QStringLiteral("TRYITERRORS"));
  errors_->setReadOnly(true);
  errors_->setMaximumHeight(110);
  errors_->hide();
  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("TRYITSTATUS"));
  progress_ = new QProgressBar(this);
  progress_->setObjectName(QStringLiteral("TRYITPROGRESS"));
  // A range of 0 to 0 makes the bar show a busy indicator instead of a percentage.
  progress_->setRange(0, 0);  // how long the frame takes is not known
  progress_->setTextVisible(false);
  progress_->hide();

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(view_, 1);
  layout->addWidget(errors_);
  layout->addWidget(progress_);
  layout->addWidget(status_);
  resize(960, 620);
}

QString TryItWindow::errorText() const {
  return errors_->isHidden() ? QString() : errors_->toPlainText();
}

void TryItWindow::TryGenerated(const ProjectSettings& settings, const FieldList& fields,
                               std::map<std::string, std::string> mediaFiles,
                               std::filesystem::path themeFolder) {
  // Stored so that later Restart(), ResetData() and TryOutputFolder() calls rebuild from them; the
  // output folder's path also comes from settings_.
  settings_ = settings;
  fields_ = fields;
  mediaFiles_ = std::move(mediaFiles);
  themeFolder_ = std::move(themeFolder);
  fromOutputFolder_ = false;
  Restart();
}

void TryItWindow::TryOutputFolder() {
  fromOutputFolder_ = true;
  Restart();
}

void TryItWindow::Restart() {
  errors_->hide();
  // The running program is stopped before anything is built, so a failed build leaves nothing
  // running.
  view_->Stop();
  stop_->setEnabled(false);
  PlayableProject project;
  try {
    // A DataError from either builder is shown as the problem, and nothing starts.
    project = fromOutputFolder_
                  ? LoadOutputFolder(PathFromUtf8(settings_.OUTPUTFOLDER))
                  : GenerateInMemory(settings_, fields_, mediaFolder_, mediaFiles_, themeFolder_);
  } catch (const DataError& error) {
    ShowProblem(QString::fromStdString(error.what()));
    return;
  }
  if (!project.program->errors.empty()) {
    ShowProblem(CompileErrorsText(*project.program));
    return;
  }
  // PrepareData() shows its own problem or asks the user, so a false result here only returns.
  if (!PrepareData(project)) return;
  runningText_ = fromOutputFolder_
                     ? QStringLiteral("Running the files of %1")
                           .arg(QString::fromStdString(settings_.OUTPUTFOLDER))
                     : QStringLiteral("Running the program of the current settings and fields");
  // The conversion note is used once: it is appended to this run's status and then cleared, so the
  // next restart does not repeat it.
  if (!convertedText_.isEmpty()) runningText_ += QStringLiteral(". ") + convertedText_;
  convertedText_.clear();
  status_->setText(runningText_);
  stop_->setEnabled(true);
  view_->Start(std::move(project), dataFolder_);
  view_->setFocus();
}

bool TryItWindow::PrepareData(const PlayableProject& project) {
  // From the output folder, the fields and the table come from the loaded project; otherwise they
  // come from what TryGenerated() stored.
  const FieldList& fields = fromOutputFolder_ ? project.fields : fields_;
  const std::string& table = fromOutputFolder_ ? project.dataFile : settings_.TABLENAME;
  if (auto problem = MakePlayDataFolder(dataFolder_)) {
    ShowProblem(QString::fromStdString(*problem));
    return false;
  }
  // The data folder is made before this check, so even a run with unknown fields has its folder.
  if (fields.empty()) return true;  // an output folder without a run record: fields unknown
  PlayDataState state = PreparePlayData(dataFolder_, table, fields);
  using Kind = PlayDataState::Kind;
  if (state.kind == Kind::Refused) {
    // Yes runs PreparePlayData again with its last argument true, No resets the data folder, and
    // any other answer keeps the records and does not start.
    const auto answer = MessageBox::choose(
        this, kAppName,
        QStringLiteral("The records saved by an earlier try were written for other fields, and "
                       "some values do not convert:\n\n%1")
            .arg(QString::fromStdString(state.report)),
        QStringLiteral("Migrate with losses"), QStringLiteral("Reset data"));
    if (answer == QMessageBox::Yes) {
      // The second result still passes through the checks below, so it can end as Unreadable or
      // Converted.
      state = PreparePlayData(dataFolder_, table, fields, true);
    } else if (answer == QMessageBox::No) {
      return ResetDataFolder();
    } else {
      ShowProblem(QStringLiteral("Not started: the records of the earlier try were kept as they "
                                 "are.\n\n%1")
                      .arg(QString::fromStdString(state.report)));
      return false;
    }
  }
  if (state.kind == Kind::Unreadable) {
    const auto answer = MessageBox::question(
        this, kAppName,
        QStringLiteral("%1\n\nReset the data of Try it (its saved records are removed)?")
            .arg(QString::fromStdString(state.report)));
    // The folder is reset only on Yes; any other answer leaves it as it is and does not start.
    if (answer == QMessageBox::Yes) return ResetDataFolder();
    ShowProblem(QStringLiteral("Not started: %1").arg(QString::fromStdString(state.report)));
    return false;
  }
  if (state.kind == Kind::Converted) {
    const std::string& report = state.report;
    // Only the report's first line is kept; a report without a newline is kept whole, since find
    // returns npos and substr then takes everything.
    convertedText_ = QString::fromStdString(report.substr(0, report.find('\n')));
  }
  return true;
}

bool TryItWindow::ResetDataFolder() {
  // Removes and then remakes the folder, so the run starts with no saved records; either failure
  // is shown and blocks the start.
  if (auto problem = ResetPlayDataFolder(dataFolder_)) {
    ShowProblem(QString::fromStdString(*problem));
    return false;
  }
  if (auto problem = MakePlayDataFolder(dataFolder_)) {
    ShowProblem(QString::fromStdString(*problem));
    return false;
  }
  return true;
}

void TryItWindow::StopProgram() {
  view_->Stop();
  stop_->setEnabled(false);
  status_->setText(QStringLiteral("Stopped. Restart runs the program again."));
}

// The busy time is shown in seconds with one decimal, e.g. 1500 ms gives "1.5". Screenshots are
// disabled while the program is busy.
void TryItWindow::ShowBusy(bool busy, qint64 milliseconds) {
  progress_->setVisible(busy);
  screenshot_->setEnabled(!busy);
  if (busy) {
    status_->setText(QStringLiteral("The program has been busy for %1 s (reading or writing its "
                                    "records?). Stop ends it.")
                         .arg(QString::number(static_cast<double>(milliseconds) / 1000, 'f', 1)));
  } else if (view_->player()) {
    status_->setText(runningText_);
  }
}

void TryItWindow::ResetData() {
  // The program is stopped before its records are removed. Restart() then runs the same source
  // again, and PrepareData() makes the folder anew.
  view_->Stop();
  if (auto problem = ResetPlayDataFolder(dataFolder_)) {
    ShowProblem(QString::fromStdString(*problem));
    return;
  }
  Restart();
}

void TryItWindow::SaveScreenshot() {
  const QImage image = view_->Screenshot();
  // A null frame means there is nothing to save, so no dialog opens; an empty file name means the
  // user cancelled.
  if (image.isNull()) return;
  const QString file = QFileDialog::getSaveFileName(this, QStringLiteral("Save Screenshot"),
                                                    QStringLiteral("screenshot.png"),
                                                    QStringLiteral("PNG images (*.png)"));
  if (file.isEmpty()) return;
  if (!image.save(file, "PNG")) {
    QMessageBox::warning(this, QStringLiteral("Save Screenshot"),
                         QStringLiteral("Could not write %1.").arg(file));
  }
}

void TryItWindow::ShowProblem(const QString& text) {
  // Each problem replaces the box's text, so only the latest one is shown.
  errors_->setPlainText(text);
  errors_->show();
}

}  // namespace tablesmith::ui
