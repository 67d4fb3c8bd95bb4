#pragma once

#include <QWidget>
#include <filesystem>
#include <string>
#include <vector>

#include "model/ProjectSettings.h"

class QButtonGroup;
class QComboBox;

namespace tablesmith::ui {

class FieldTable;
class InitialRecordsEntry;
class SettingEntries;

// The "App Defaults" tab: the output folder and its lookup, the project's
// title and name, the AGK edition, the program prefix, the data file's name,
// the initial records, the theme and the list's text size and scroll bar on
// the left; the field list on the right.
class AppTab : public QWidget {
  Q_OBJECT

 public:
  // The entries go into `entries`; the theme list offers the themes in
  // `mediaFolder`.
  AppTab(SettingEntries& entries, const std::filesystem::path& mediaFolder,
         QWidget* parent = nullptr);

  FieldTable* fieldTable() const { return fieldTable_; }
  InitialRecordsEntry* records() const { return records_; }

  // The settings that are chosen rather than typed: the edition and the theme.
  void ShowChoices(const ProjectSettings& settings);
  // Offers these themes in the theme list (the shipped and the project's own).
  void ShowThemes(const std::vector<std::string>& themes);
  void TakeChoices(ProjectSettings& settings) const;

 signals:
  void lookUpOutputFolderRequested();
  // The edition, the theme or the initial records changed.
  void changed();

 private:
  QWidget* NewEditionBox();
  QComboBox* NewThemeList(const std::filesystem::path& mediaFolder);

  QButtonGroup* edition_ = nullptr;
  QComboBox* theme_ = nullptr;
  InitialRecordsEntry* records_ = nullptr;
  FieldTable* fieldTable_ = nullptr;
};

}  // namespace tablesmith::ui
