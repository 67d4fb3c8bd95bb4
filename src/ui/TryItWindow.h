#pragma once

#include <QWidget>
#include <filesystem>
#include <map>
#include <string>

#include "model/FieldDefinition.h"
#include "model/ProjectSettings.h"
#include "play/PlayableProject.h"

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace tablesmith::ui {

class PlayerView;

// The generated program running inside the wizard: the program of the
// current settings and fields made in memory, or the files of the output
// folder as they are on disk. Its data lives in the project's own data
// folder between tries until "Reset data"; when the fields change, the saved
// records are converted to them (or the user decides), never read with the
// wrong layout. Compile and runtime errors show
// the file, the line and its text. While a frame takes long (a large data
// file loading) a progress bar runs, and Stop ends the program.
class TryItWindow : public QWidget {
  Q_OBJECT

 public:
  // `dataFolder` is AGK's write folder for this project.
  TryItWindow(std::filesystem::path mediaFolder, std::filesystem::path dataFolder,
              QWidget* parent = nullptr);

  // Runs the program of the settings and fields (generated in memory).
  // `mediaFiles` are files of the media folder that a run would write (the
  // initial records), by their name there.
  // `themeFolder`: where a run would copy THEME's images from (a project's
  // own theme); empty: the media folder's.
  void TryGenerated(const ProjectSettings& settings, const FieldList& fields,
                    std::map<std::string, std::string> mediaFiles = {},
                    std::filesystem::path themeFolder = {});
  // Runs the files in the settings' OUTPUTFOLDER, the user's edits included.
  void TryOutputFolder();
  void ResetData();
  // Ends the program, also in the middle of a long frame.
  void StopProgram();
  // Asks for a file and saves the frame as PNG there.
  void SaveScreenshot();

  PlayerView& view() { return *view_; }
  QString errorText() const;

 private:
  void Restart();
  // Brings the data folder's records to the program's fields (asking when a
  // value does not convert, or the records cannot be read). False: do not start.
  bool PrepareData(const PlayableProject& project);
  bool ResetDataFolder();
  void ShowProblem(const QString& text);
  void ShowBusy(bool busy, qint64 milliseconds);

  std::filesystem::path mediaFolder_;
  std::filesystem::path dataFolder_;
  ProjectSettings settings_;
  FieldList fields_;
  std::map<std::string, std::string> mediaFiles_;
  std::filesystem::path themeFolder_;
  bool fromOutputFolder_ = false;
  PlayerView* view_ = nullptr;
  QPlainTextEdit* errors_ = nullptr;
  QLabel* status_ = nullptr;
  QString runningText_;    // the status while the program runs
  QString convertedText_;  // what the start did to the saved records, if anything
  QProgressBar* progress_ = nullptr;
  QPushButton* stop_ = nullptr;
  QPushButton* screenshot_ = nullptr;
};

}  // namespace tablesmith::ui
