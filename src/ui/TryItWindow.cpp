#include "ui/TryItWindow.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/DataError.h"
#include "model/PathText.h"
#include "play/PlayableProject.h"
#include "ui/PlayerView.h"

namespace tablesmith::ui {
namespace {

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
  setAttribute(Qt::WA_DeleteOnClose);

  auto* restart = new QPushButton(QStringLiteral("&Restart"), this);
  restart->setObjectName(QStringLiteral("TRYITRESTART"));
  auto* reset = new QPushButton(QStringLiteral("Reset &data"), this);
  reset->setObjectName(QStringLiteral("TRYITRESETDATA"));
  reset->setToolTip(QStringLiteral("Removes the records the program saved and starts it again"));
  auto* output = new QPushButton(QStringLiteral("Try the &output folder"), this);
  output->setObjectName(QStringLiteral("TRYITOUTPUT"));
  output->setToolTip(QStringLiteral("Runs the files on disk in the output folder, edits included"));
  auto* screenshot = new QPushButton(QStringLiteral("Save &screenshot..."), this);
  screenshot->setObjectName(QStringLiteral("TRYITSCREENSHOT"));
  connect(restart, &QPushButton::clicked, this, &TryItWindow::Restart);
  connect(reset, &QPushButton::clicked, this, &TryItWindow::ResetData);
  connect(output, &QPushButton::clicked, this, &TryItWindow::TryOutputFolder);
  connect(screenshot, &QPushButton::clicked, this, &TryItWindow::SaveScreenshot);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(restart);
  buttons->addWidget(reset);
  buttons->addWidget(output);
  buttons->addStretch();
  buttons->addWidget(screenshot);

  view_ = new PlayerView(this);
  connect(view_, &PlayerView::stopped, this, &TryItWindow::ShowProblem);
  errors_ = new QPlainTextEdit(this);
  errors_->setObjectName(QStringLiteral("TRYITERRORS"));
  errors_->setReadOnly(true);
  errors_->setMaximumHeight(110);
  errors_->hide();
  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("TRYITSTATUS"));

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(view_, 1);
  layout->addWidget(errors_);
  layout->addWidget(status_);
  resize(960, 620);
}

QString TryItWindow::errorText() const {
  return errors_->isHidden() ? QString() : errors_->toPlainText();
}

void TryItWindow::TryGenerated(const ProjectSettings& settings, const FieldList& fields,
                               std::map<std::string, std::string> mediaFiles) {
  settings_ = settings;
  fields_ = fields;
  mediaFiles_ = std::move(mediaFiles);
  fromOutputFolder_ = false;
  Restart();
}

void TryItWindow::TryOutputFolder() {
  fromOutputFolder_ = true;
  Restart();
}

void TryItWindow::Restart() {
  errors_->hide();
  view_->Stop();
  PlayableProject project;
  try {
    project = fromOutputFolder_ ? LoadOutputFolder(PathFromUtf8(settings_.OUTPUTFOLDER))
                                : GenerateInMemory(settings_, fields_, mediaFolder_, mediaFiles_);
  } catch (const DataError& error) {
    ShowProblem(QString::fromStdString(error.what()));
    return;
  }
  if (!project.program->errors.empty()) {
    ShowProblem(CompileErrorsText(*project.program));
    return;
  }
  std::error_code error;
  std::filesystem::create_directories(dataFolder_, error);
  status_->setText(fromOutputFolder_
                       ? QStringLiteral("Running the files of %1")
                             .arg(QString::fromStdString(settings_.OUTPUTFOLDER))
                       : QStringLiteral("Running the program of the current settings and fields"));
  view_->Start(std::move(project), dataFolder_);
  view_->setFocus();
}

void TryItWindow::ResetData() {
  view_->Stop();
  std::error_code error;
  std::filesystem::remove_all(dataFolder_, error);
  if (error) {
    ShowProblem(QStringLiteral("Could not remove %1: %2")
                    .arg(QString::fromStdString(PathToUtf8(dataFolder_)),
                         QString::fromStdString(error.message())));
    return;
  }
  Restart();
}

void TryItWindow::SaveScreenshot() {
  const QImage image = view_->Screenshot();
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
  errors_->setPlainText(text);
  errors_->show();
}

}  // namespace tablesmith::ui
