#pragma once

#include <QHash>
#include <QImage>
#include <QWidget>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "generator/ScreenLayout.h"
#include "model/FieldDefinition.h"
#include "model/ProjectSettings.h"
#include "ui/PreviewScene.h"

namespace tablesmith::ui {

// A to-scale picture of the generated program's 1280 x 720 screen with the
// current settings: the list view, and in front of it the record form, and
// in front of that the delete popup, as far as `screen` asks. Sprites are
// drawn with the theme images when they are found, else in flat colours.
class ScreenPreview : public QWidget {
  Q_OBJECT

 public:
  enum class Screen { List, Form, Popup };

  // `mediaFolder` holds one folder of images per theme; the preview draws
  // with the images of the theme that the settings' THEME names.
  ScreenPreview(Screen screen, const std::filesystem::path& mediaFolder, QWidget* parent);

  void SetProject(const ProjectSettings& settings, const FieldList& fields);
  // The project's own themes folder (empty: none), searched before the media
  // folder; the theme shown is loaded again from there.
  void SetOwnThemes(const std::filesystem::path& ownThemes);
  // The list's row texts from the user's initial records; without them the
  // list shows sample rows naming the fields a row holds.
  void SetRecordRows(std::optional<std::vector<std::string>> rows);

  QSize sizeHint() const override { return {480, heightForWidth(480)}; }
  QSize minimumSizeHint() const override { return {256, heightForWidth(256)}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

  // Where the parts of the picture go in the widget: the screen, and under it
  // the notes on the rectangle that this tab's settings describe, so that no
  // note is ever drawn over the generated program's texts or another note.
  struct Geometry {
    QRectF screen;
    double scale = 1;
    QRectF marked;  // the rectangle of this tab's settings, on the screen
    QString corner, extent;
    QRectF cornerNote, extentNote;
  };
  Geometry Layout() const;

  // The theme whose images are loaded ("" when none could be).
  QString LoadedTheme() const;

  // The picture's parts, for tests and for readers of the drawing code.
  ListLayout List() const;
  FormLayout Form() const;
  PopupLayout Popup() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  PreviewScene Scene() const;
  void PaintNotes(QPainter& painter, const Geometry& geometry) const;
  QImage Image(const QString& name) const;
  ButtonShapes Shapes() const;
  // The images are read when the preview first needs them (its first paint),
  // not when the theme is named, so that the window's start reads none.
  void LoadTheme(const std::string& theme);
  void ReadThemeImages() const;
  QFont NoteFont() const;

  Screen screen_;
  std::filesystem::path mediaFolder_;
  std::filesystem::path ownThemes_;
  std::string wantedTheme_;
  mutable bool imagesRead_ = false;  // images_ and loadedTheme_ hold wantedTheme_'s
  mutable QString loadedTheme_;
  mutable QHash<QString, QImage> images_;
  ProjectSettings settings_;
  FieldList fields_;
  std::optional<std::vector<std::string>> recordRows_;
};

}  // namespace tablesmith::ui
