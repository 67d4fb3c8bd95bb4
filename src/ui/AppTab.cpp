/*
 * Lays out the App Defaults tab and moves its two chosen settings, the edition and the theme,
 * between the widgets and ProjectSettings. Typed settings go to SettingEntries, which builds their
 * rows. The tab itself keeps only the edition buttons, the theme list, the initial records and the
 * field table. Changes to edition, theme or records are all reported through the one changed
 * signal.
 */
#include "ui/AppTab.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "run/ThemeMedia.h"
#include "ui/AppIcon.h"
#include "ui/FieldTable.h"
#include "ui/InitialRecordsEntry.h"
#include "ui/SettingEntries.h"
#include "ui/SettingToolTip.h"

namespace tablesmith::ui {
namespace {

QString Q(std::string_view text) {
  // Takes the length from the view, since a string_view need not end in a null.
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QPushButton* NewLookUpButton() {
  auto* lookup = new QPushButton(QStringLiteral("..."));
  lookup->setObjectName(QStringLiteral("LOOKUPFILE"));
  lookup->setToolTip(QStringLiteral("Select Output Folder"));
  // Wide enough for the three dots plus 24 pixels of margin, so the button stays small beside the
  // folder entry.
  lookup->setFixedWidth(lookup->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);
  return lookup;
}

QLabel* NewPicture() {
  auto* picture = new QLabel;
  picture->setObjectName(QStringLiteral("IMAGE1"));
  picture->setPixmap(AppPicture(72));
  picture->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
  return picture;
}

}  // namespace

AppTab::AppTab(SettingEntries& entries, const std::filesystem::path& mediaFolder, QWidget* parent)
    : QWidget(parent) {
  auto* top = new QFormLayout;
  auto* lookup = NewLookUpButton();
  connect(lookup, &QPushButton::clicked, this, &AppTab::lookUpOutputFolderRequested);
  entries.Add(top, "OUTPUTFOLDER", lookup);
  entries.Add(top, "FHEADER");
  entries.Add(top, "PROJECTNAME");

  auto* upperLeft = new QVBoxLayout;
  upperLeft->addLayout(top);
  upperLeft->addWidget(NewEditionBox());

  fieldTable_ = new FieldTable;

  auto* bottom = new QFormLayout;
  entries.Add(bottom, "PROGRAMPREFIX");
  entries.Add(bottom, "TABLENAME");
  records_ = new InitialRecordsEntry(bottom, this);
  connect(records_, &InitialRecordsEntry::changed, this, &AppTab::changed);
  theme_ = NewThemeList(mediaFolder);
  // The theme is a combo box rather than an entry, so its prompt is made here. The buddy sends the
  // prompt's mnemonic focus to the list.
  auto* themePrompt = NewPrompt(*FindSetting("THEME"));
  themePrompt->setBuddy(theme_);
  bottom->addRow(themePrompt, theme_);
  entries.Add(bottom, "TEXTSOZE");
  entries.Add(bottom, "SCROLLBARWIDTH");

  auto* lowerLeft = new QVBoxLayout;
  lowerLeft->addLayout(bottom);
  lowerLeft->addStretch();
  lowerLeft->addWidget(NewPicture());

  // The field list takes the right, beside both halves of the settings; in
  // reading order (which Tab follows) it comes after the edition.
  auto* layout = new QGridLayout(this);
  layout->addLayout(upperLeft, 0, 0);
  // The field table spans both rows of column 1. Row 1 and column 1 take the spare room, so the
  // stretch in the lower left pushes the picture to the bottom.
  layout->addWidget(fieldTable_, 0, 1, 2, 1);
  layout->addLayout(lowerLeft, 1, 0);
  layout->setRowStretch(1, 1);
  layout->setColumnStretch(1, 1);
}

QWidget* AppTab::NewEditionBox() {
  auto* box = new QGroupBox(QStringLiteral("AGK Version Files Export"));
  box->setObjectName(QStringLiteral("AGKVERSION"));
  box->setToolTip(SettingToolTip(*FindSetting("AGKVERSION")));
  auto* layout = new QHBoxLayout(box);
  edition_ = new QButtonGroup(this);
  for (std::size_t i = 0; i < kAgkEditions.size(); ++i) {
    auto* radio = new QRadioButton(Q(kAgkEditions[i]), box);
    radio->setObjectName(QStringLiteral("AGKVERSION:RADIO%1").arg(i + 1));
    // The button id is the index into kAgkEditions; ShowChoices and TakeChoices rely on it to map
    // back.
    edition_->addButton(radio, static_cast<int>(i));
    layout->addWidget(radio);
  }
  layout->addStretch();
  // idToggled fires for the button switched off as well as the one switched on. Reacting only to
  // "on" emits changed once per new choice.
  connect(edition_, &QButtonGroup::idToggled, this, [this](int, bool on) {
    if (on) emit changed();
  });
  return box;
}

// The themes the program ships (the theme folders beside it); the project's
// own are added by ShowThemes.
QComboBox* AppTab::NewThemeList(const std::filesystem::path& mediaFolder) {
  auto* theme = new QComboBox;
  theme->setObjectName(QStringLiteral("THEME"));
  theme->setToolTip(SettingToolTip(*FindSetting("THEME")));
  for (const std::string& name : ListThemes(mediaFolder)) {
    theme->addItem(QString::fromStdString(name));
  }
  theme->setMaximumWidth(180);
  connect(theme, &QComboBox::currentTextChanged, this, &AppTab::changed);
  return theme;
}

void AppTab::ShowThemes(const std::vector<std::string>& themes) {
  // Blocks currentTextChanged while the list is cleared and refilled, so offering new themes
  // reports no change. If the old name is not among them, the first name added stays current.
  const QSignalBlocker quiet(theme_);
  const QString current = theme_->currentText();
  theme_->clear();
  for (const std::string& name : themes) theme_->addItem(QString::fromStdString(name));
  theme_->setCurrentText(current);
}

void AppTab::ShowChoices(const ProjectSettings& settings) {
  // When AGKVERSION matches no edition, whichever button was checked stays checked.
  for (std::size_t i = 0; i < kAgkEditions.size(); ++i) {
    if (settings.AGKVERSION == kAgkEditions[i]) {
      edition_->button(static_cast<int>(i))->setChecked(true);
    }
  }
  // A THEME that is not in the list leaves the shown theme as it was.
  theme_->setCurrentText(QString::fromStdString(settings.THEME));
}

void AppTab::TakeChoices(ProjectSettings& settings) const {
  const int edition = edition_->checkedId();
  // checkedId is -1 while no edition is checked; AGKVERSION then keeps its value.
  if (edition >= 0) {
    settings.AGKVERSION = std::string(kAgkEditions[static_cast<std::size_t>(edition)]);
  }
  settings.THEME = theme_->currentText().toStdString();
}

}  // namespace tablesmith::ui
