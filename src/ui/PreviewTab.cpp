/*
 * Builds the tab for one screen of the generated program: a left column of setting entries and
 * that screen's preview beside it. ContentOf holds, for each screen, which settings appear, in
 * what order, and which of them sit together in a titled group box with its object name. The
 * constructor walks those sections in order and hands each setting to the shared SettingEntries
 * through AddSetting. The preview takes all the width the column does not need.
 */
#include "ui/PreviewTab.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <vector>

#include "ui/SettingEntries.h"

namespace tablesmith::ui {
namespace {

// One stretch of a tab's left column: a box with a title around its entries,
// or, without a title, the entries alone.
struct Section {
  // A null title means no group box: the entries go straight into the column and objectName is not
  // used.
  const char* title;
  const char* objectName;
  std::vector<const char*> settings;
};

struct TabContent {
  std::vector<Section> sections;
  const char* previewName;
};

TabContent ContentOf(ScreenPreview::Screen screen) {
  switch (screen) {
    case ScreenPreview::Screen::List:
      return {{{"ListBox Size", "GROUP1", {"LISTX1", "LISTY1", "LISTW", "LISTH"}},
               {nullptr, nullptr, {"LISTPREFIX", "LISTMAXRECORDS", "KEYBOARD"}}},
              "IMAGE2"};
    case ScreenPreview::Screen::Form:
      return {{{nullptr, nullptr, {"FORMPREFIX"}},
               {"Form Size", "GROUP2", {"FORMW", "FORMH", "FORMX1", "FORMY1"}},
               {nullptr, nullptr, {"EDITBOXTEXTSIZE", "EDITBOXHEIGHT", "EDITBOXOFFSET"}}},
              "IMAGE3"};
    // Popup leaves the switch, so it gets the message box content returned below.
    case ScreenPreview::Screen::Popup:
      break;
  }
  return {{{nullptr, nullptr, {"MESSAGEPREFIX"}},
           {"Message Box Size", "GROUP3", {"MBOXX", "MBOXY", "MBOXW", "MBOXH"}},
           {nullptr, nullptr, {"MESSAGETEXTSIZE"}}},
          "IMAGE4"};
}

// A switch gets a check box, every other setting an entry.
void AddSetting(SettingEntries& entries, QFormLayout* form, const char* setting) {
  // Each name listed in ContentOf has to be one FindSetting finds, as its result is dereferenced
  // here.
  if (IsSwitch(*FindSetting(setting))) {
    entries.AddSwitch(form, setting);
  } else {
    entries.Add(form, setting);
  }
}

}  // namespace

PreviewTab::PreviewTab(ScreenPreview::Screen screen, SettingEntries& entries,
                       const std::filesystem::path& mediaFolder, QWidget* parent)
    : QWidget(parent) {
  const TabContent content = ContentOf(screen);
  auto* left = new QVBoxLayout;
  for (const Section& section : content.sections) {
    if (section.title) {
      auto* box = new QGroupBox(QString::fromLatin1(section.title));
      box->setObjectName(QString::fromLatin1(section.objectName));
      auto* form = new QFormLayout(box);
      for (const char* setting : section.settings) AddSetting(entries, form, setting);
      left->addWidget(box);
    } else {
      auto* form = new QFormLayout;
      for (const char* setting : section.settings) AddSetting(entries, form, setting);
      left->addLayout(form);
    }
  }
  // The stretch keeps the entries at the top when the tab is taller than they need.
  left->addStretch();

  preview_ = new ScreenPreview(screen, mediaFolder, this);
  preview_->setObjectName(QString::fromLatin1(content.previewName));
  auto* layout = new QHBoxLayout(this);
  // Stretch 0 against 1: the column keeps its natural width and the preview takes the rest.
  layout->addLayout(left, 0);
  layout->addWidget(preview_, 1);
}

}  // namespace tablesmith::ui
