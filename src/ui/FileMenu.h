#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QMainWindow;
class QMenu;

namespace tablesmith::ui {

// The File menu of the Main window: "Open Project Folder...", the most
// recently opened project folders (kept in the user's QSettings) and "Restore
// Default Settings". Further commands are added to menu(); AddExit() then
// closes the menu with "Exit".
class FileMenu : public QObject {
  Q_OBJECT

 public:
  static constexpr int kMostRecent = 8;

  explicit FileMenu(QMainWindow* window);

  QMenu* menu() const { return menu_; }
  void AddExit();
  // Puts `folder` first in the recent folders and remembers the list.
  void Remember(const QString& folder);
  // Takes `folder` off the recent folders.
  void Forget(const QString& folder);
  // The recent folders, most recent first, as the user's QSettings keep them.
  static QStringList RecentFolders();

 signals:
  void openFolderRequested();                      // "Open Project Folder..."
  void recentFolderChosen(const QString& folder);  // one of the recent folders
  void restoreDefaultsRequested();

 private:
  void FillRecent();

  QMenu* menu_ = nullptr;
  QMenu* recent_ = nullptr;
};

}  // namespace tablesmith::ui
