/*
 * Paints the generated program's screen, as one of the three tabs shows it, at the largest 16:9
 * size the widget allows. It works from the project's settings and fields and, when given, from
 * real record rows. The setters only store what they get and schedule a repaint; each paint builds
 * a fresh PreviewScene from the layouts the generator computes and draws it scaled and clipped to
 * the screen. It then marks the tab's rectangle and writes that rectangle's position and size
 * underneath. Theme pictures load lazily: LoadTheme only records the wanted theme and empties the
 * cache, and the first call that needs images reads them.
 */
#include "ui/ScreenPreview.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "generator/ListRow.h"
#include "model/PathText.h"
#include "run/OutputPlan.h"
#include "run/ThemeMedia.h"
#include "ui/PreviewScene.h"
#include "ui/QtPath.h"

namespace tablesmith::ui {
namespace {

// The flat colours of the sprites whose theme picture is missing.
const QColor kFrameColour(0x5c, 0x6b, 0x7a);
// The bar colour stands for both the header and the footer.
const QColor kBarColour(0xa8, 0xc8, 0xe8);
const QColor kPanelColour(0xf4, 0xf6, 0xf8);
const QColor kButtonColour(0xe6, 0xec, 0xf2);
const QColor kArrowColour(0x8a, 0x9c, 0xb0);

// Depths not given as numbers below are the ones AGK uses when the generated code sets none.
constexpr double kSpriteDepth = PreviewScene::kDefaultSpriteDepth;
constexpr double kTextDepth = PreviewScene::kDefaultTextDepth;

// Lower depths are drawn in front. The frame at 1501 lies behind the header and panel at 1500, and
// the thumb at 1299 lies in front of its background at 1499. The buttons and rows, at the default
// depths, lie in front of all of these.
void AddListView(PreviewScene& scene, const ListLayout& list) {
  scene.AddSprite(list.frame, "border.png", kFrameColour, 1501);
  scene.AddSprite(list.header, "winheader.png", kBarColour, 1500);
  scene.AddText(list.headerText, Qt::black, 1499);
  scene.AddSprite(list.panel, "win.png", kPanelColour, 1500);
  scene.AddSprite(list.scrollBackground, "sidebg.png", QColor(0xd0, 0xd6, 0xdc), 1499);
  scene.AddSprite(list.scrollUp, "upimage.png", kArrowColour, 1450);
  scene.AddSprite(list.scrollDown, "downimage.png", kArrowColour, 1450);
  scene.AddSprite(list.thumb, "scrimage.png", QColor(0x4a, 0x60, 0x78), 1299);
  scene.AddSprite(list.footer, "winfooter.png", kBarColour, 1450);
  scene.AddSprite(list.close, "close.png", kButtonColour, kSpriteDepth, "Close");
  scene.AddSprite(list.remove, "delete.png", kButtonColour, kSpriteDepth, "Delete");
  scene.AddSprite(list.change, "change.png", kButtonColour, kSpriteDepth, "Change");
  scene.AddSprite(list.insert, "insert.png", kButtonColour, kSpriteDepth, "Insert");
  for (const TextItem& row : list.rows) scene.AddText(row, Qt::black, kTextDepth);
}

// The record form; each edit box shows its field's name as a sample.
void AddRecordForm(PreviewScene& scene, const FormLayout& form, const FieldList& fields,
                   const ProjectSettings& settings) {
  // The form's sprites at depths 70 to 60 lie in front of the whole list view; its header and
  // header text, at the default depths, lie in front of the rest of the form.
  scene.AddSprite(form.border, "borderf.png", QColor(0x5c, 0x7a, 0x66), 70);
  scene.AddSprite(form.header, "winheader.png", kBarColour, kSpriteDepth);
  scene.AddText(form.headerText, Qt::black, kTextDepth);
  scene.AddSprite(form.background, "win.png", kPanelColour, 65);
  for (std::size_t i = 0; i < form.editBoxes.size(); ++i) {
    const Box box = form.editBoxes[i];
    const bool framed = i > 0;  // the first box is made without a border
    // The sample is inset 3 from the left and centred vertically, taking text to be 0.8 of its
    // size tall: a box 40 high with size 20 puts it 12 below the top. fields needs at least one
    // entry per edit box.
    const TextItem sample{fields[i].FIELDNAME, box.x + 3,
                          box.y + (box.h - 0.8 * settings.EDITBOXTEXTSIZE) / 2,
                          double(settings.EDITBOXTEXTSIZE)};
    scene.AddEditBox(box, framed, sample, 60);
  }
  for (const TextItem& label : form.labels) scene.AddText(label, Qt::black, 65);
  scene.AddSprite(form.ok, "ok.png", kButtonColour, 60, "OK");
  scene.AddSprite(form.cancel, "cancel.png", kButtonColour, 60, "Cancel");
}

void AddDeletePopup(PreviewScene& scene, const PopupLayout& popup) {
  // Depths 5 and 4 put the popup in front of everything in the list and form; its texts, added
  // after the background at the same depth, land on top of it.
  scene.AddSprite(popup.border, "border.png", kFrameColour, 5);
  scene.AddSprite(popup.header, "winheader.png", kBarColour, 5);
  scene.AddSprite(popup.background, "win.png", kPanelColour, 5);
  scene.AddSprite(popup.ok, "ok.png", kButtonColour, 4, "OK");
  scene.AddSprite(popup.cancel, "cancel.png", kButtonColour, 4, "Cancel");
  scene.AddText(popup.title, QColor(255, 0, 0), 5);
  scene.AddText(popup.question, QColor(255, 0, 0), 5);
}

}  // namespace

ScreenPreview::ScreenPreview(Screen screen, const std::filesystem::path& mediaFolder,
                             QWidget* parent)
    : QWidget(parent), screen_(screen), mediaFolder_(mediaFolder) {
  // This only marks the theme in settings_ as wanted; nothing is read until the first call that
  // needs images.
  LoadTheme(settings_.THEME);
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  // Height for width lets layouts give the widget a height that matches the screen plus its notes.
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  setToolTip(QStringLiteral("The generated program's 1280 x 720 screen with these settings"));
}

void ScreenPreview::LoadTheme(const std::string& theme) {
  wantedTheme_ = theme;
  imagesRead_ = false;
  images_.clear();
  loadedTheme_.clear();
}

void ScreenPreview::ReadThemeImages() const {
  // Runs once per wanted theme; the cache fields are changed from const methods.
  if (imagesRead_) return;
  imagesRead_ = true;
  images_.clear();
  loadedTheme_.clear();
  // No such theme: flat colours.
  if (ThemeFolderProblem(wantedTheme_, mediaFolder_, ownThemes_)) return;
  const std::filesystem::path folder = ThemeFolder(mediaFolder_, wantedTheme_, ownThemes_);
  for (std::string_view name : kThemeImages) {
    QImage image(QStringFromPath(folder / name));
    // A picture that fails to read is left out on its own; its sprite gets the flat box.
    if (!image.isNull()) images_.insert(QString::fromLatin1(name), image);
  }
  // The theme counts as loaded once at least one picture was read.
  if (!images_.isEmpty()) loadedTheme_ = QString::fromStdString(wantedTheme_);
}

QString ScreenPreview::LoadedTheme() const {
  ReadThemeImages();
  return loadedTheme_;
}

void ScreenPreview::SetOwnThemes(const std::filesystem::path& ownThemes) {
  ownThemes_ = ownThemes;
  // The own-themes folder changes where the theme is found, so the cache is dropped even when the
  // theme's name stays the same.
  LoadTheme(settings_.THEME);
  update();
}

void ScreenPreview::SetProject(const ProjectSettings& settings, const FieldList& fields) {
  // Compared before settings_ is replaced; only a change of theme drops the images.
  if (settings.THEME != settings_.THEME) LoadTheme(settings.THEME);
  settings_ = settings;
  fields_ = fields;
  update();
}

void ScreenPreview::SetRecordRows(std::optional<std::vector<std::string>> rows) {
  if (rows == recordRows_) return;
  recordRows_ = std::move(rows);
  update();
}

QImage ScreenPreview::Image(const QString& name) const {
  ReadThemeImages();
  return images_.value(name);
}

ButtonShapes ScreenPreview::Shapes() const {
  auto shape = [this](const char* name) {
    const QImage image = Image(QString::fromLatin1(name));
    // Width over height: a 120 by 40 picture gives 3.0, and a missing one counts as 1.0.
    return image.isNull() || image.height() == 0 ? 1.0 : double(image.width()) / image.height();
  };
  return {shape("insert.png"), shape("change.png"), shape("delete.png"),
          shape("close.png"),  shape("ok.png"),     shape("cancel.png")};
}

ListLayout ScreenPreview::List() const {
  if (recordRows_) return LayOutList(settings_, Shapes(), *recordRows_);
  std::vector<std::string> rows;
  // Without real rows, sample rows run from 1 to LISTMAXRECORDS, at most 200; a count of 0 or less
  // gives none.
  for (int k = 1; k <= std::min<int>(settings_.LISTMAXRECORDS, 200); ++k) {
    rows.push_back(SampleListRow(k, fields_));
  }
  return LayOutList(settings_, Shapes(), rows);
}

FormLayout ScreenPreview::Form() const {
  // On the popup tab the form stands for the record being deleted; on the others, for one being
  // inserted.
  const std::string header = screen_ == Screen::Popup ? "Delete Record: 1" : "Insert Record: ";
  return LayOutForm(settings_, fields_, Shapes(), header);
}

PopupLayout ScreenPreview::Popup() const { return LayOutPopup(settings_, Shapes()); }

// The generated program's screen as far as this tab shows it: the list view,
// in front of it the record form, in front of that the delete popup.
PreviewScene ScreenPreview::Scene() const {
  // The scene keeps a reference to images_, so the images are read first, and the scene must not
  // outlive this widget.
  ReadThemeImages();
  PreviewScene scene(images_);
  scene.AddText(LayOutTitle(settings_), QColor(249, 242, 11), 9);
  AddListView(scene, List());
  if (screen_ != Screen::List) AddRecordForm(scene, Form(), fields_, settings_);
  if (screen_ == Screen::Popup) AddDeletePopup(scene, Popup());
  return scene;
}

void ScreenPreview::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);

  const Geometry geometry = Layout();
  const QRectF screen = geometry.screen;
  painter.fillRect(screen, Qt::black);  // the generated program's clear colour
  painter.setPen(QPen(palette().mid().color(), 1));
  // The border lies half a pixel outside the screen so it does not cover the screen's edge.
  painter.drawRect(screen.adjusted(-0.5, -0.5, 0.5, 0.5));

  painter.save();
  painter.translate(screen.topLeft());
  painter.scale(geometry.scale, geometry.scale);
  // From here on the painter works in the generated program's coordinates, and anything past the
  // screen's edges is cut off.
  painter.setClipRect(QRectF(0, 0, kScreenWidth, kScreenHeight));
  Scene().Paint(painter);
  painter.restore();

  // Called after restore, so the notes are drawn in widget coordinates at full size.
  PaintNotes(painter, geometry);
}

// The rectangle that the settings on this tab describe, marked on top of the
// screen; its notes go in the strip under the screen.
void ScreenPreview::PaintNotes(QPainter& painter, const Geometry& geometry) const {
  // The marked rectangle is clipped to the screen, so one that reaches past the edge is shown only
  // up to it.
  painter.setClipRect(geometry.screen);
  painter.setPen(QPen(QColor(0x30, 0xd0, 0xff), 1, Qt::DashLine));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(geometry.marked);
  painter.setClipping(false);
  painter.setFont(NoteFont());
  painter.setPen(palette().text().color());
  painter.drawText(geometry.cornerNote, Qt::AlignLeft | Qt::AlignVCenter, geometry.corner);
  painter.drawText(geometry.extentNote, Qt::AlignRight | Qt::AlignVCenter, geometry.extent);
}

QFont ScreenPreview::NoteFont() const {
  QFont small = font();
  small.setPixelSize(11);
  return small;
}

int ScreenPreview::heightForWidth(int width) const {
  const QFontMetricsF metrics(NoteFont());
  // Must agree with Layout: a width of 640 asks for 360 for the screen, plus twice the note font's
  // line height and 6.
  return width * 9 / 16 + static_cast<int>(2 * metrics.height() + 6);
}

ScreenPreview::Geometry ScreenPreview::Layout() const {
  Geometry g;
  // The list's rectangle is the default, used on the List tab.
  Box marked{double(settings_.LISTX1), double(settings_.LISTY1), double(settings_.LISTW),
             double(settings_.LISTH)};
  if (screen_ == Screen::Form) {
    marked = {double(settings_.FORMX1), double(settings_.FORMY1), double(settings_.FORMW),
              double(settings_.FORMH)};
  } else if (screen_ == Screen::Popup) {
    marked = {double(settings_.MBOXX), double(settings_.MBOXY), double(settings_.MBOXW),
              double(settings_.MBOXH)};
  }
  g.corner = QStringLiteral("Start X %1, Start Y %2").arg(marked.x).arg(marked.y);
  g.extent = QStringLiteral("Width %1 x Height %2").arg(marked.w).arg(marked.h);

  // The notes take one line under the screen when both fit side by side,
  // else two; the screen gets the rest, as large as fits at 16:9.
  const QFontMetricsF metrics(NoteFont());
  const double gap = 12;
  const double lineHeight = metrics.height() + 2;
  const QRectF area = QRectF(rect()).adjusted(1, 1, -1, -1);
  const double cornerWidth = metrics.horizontalAdvance(g.corner) + 2;
  const double extentWidth = metrics.horizontalAdvance(g.extent) + 2;
  auto fit = [&](int lines) {
    // The scale is the smaller of what the width allows and what the height left over for the note
    // lines allows; that height never drops below zero.
    const double height = std::max(0.0, area.height() - lines * lineHeight - 2);
    return std::min(area.width() / kScreenWidth, height / kScreenHeight);
  };
  double scale = fit(1);
  // The notes are tried side by side at the one-line scale. If they do not fit, the scale is taken
  // again with two lines, which leaves the screen the same size or smaller.
  const bool sideBySide = cornerWidth + gap + extentWidth <= kScreenWidth * scale;
  if (!sideBySide) scale = fit(2);
  const int lines = sideBySide ? 1 : 2;
  const double screenHeight = kScreenHeight * scale;
  // The screen and its notes together are centred vertically, and the screen is centred
  // horizontally.
  const double top =
      area.y() + std::max(0.0, (area.height() - screenHeight - lines * lineHeight - 2) / 2);
  g.scale = scale;
  g.screen = QRectF(area.x() + (area.width() - kScreenWidth * scale) / 2, top, kScreenWidth * scale,
                    screenHeight);
  // The marked rectangle goes from screen coordinates to widget ones with the same scale and
  // offset that the painter used for the scene.
  g.marked = QRectF(g.screen.x() + marked.x * scale, g.screen.y() + marked.y * scale,
                    marked.w * scale, marked.h * scale);
  const double notesTop = g.screen.bottom() + 2;
  g.cornerNote = QRectF(g.screen.left(), notesTop, cornerWidth, lineHeight);
  if (sideBySide) {
    // Side by side, the size note is aligned to the screen's right edge; otherwise it takes the
    // second line.
    g.extentNote = QRectF(g.screen.right() - extentWidth, notesTop, extentWidth, lineHeight);
  } else {
    g.extentNote = QRectF(g.screen.left(), notesTop + lineHeight, extentWidth, lineHeight);
  }
  return g;
}

}  // namespace tablesmith::ui
