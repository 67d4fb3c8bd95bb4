/*
 * Builds the File menu at the front of the window's menu bar and keeps its recent-folder submenu
 * in step with a string list in QSettings. Remember and Forget edit that list and rebuild the
 * submenu through FillRecent, and each entry emits recentFolderChosen with its folder. AddExit
 * belongs after any commands that callers append to menu().
 */
#include "ui/FileMenu.h"

#include <QAction>
#include <QDir>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>

namespace tablesmith::ui {
namespace {

const QString kRecentKey = QStringLiteral("recentProjectFolders");

}  // namespace

FileMenu::FileMenu(QMainWindow* window) : QObject(window) {
  // The File menu comes first, before any menu the window already has.
  menu_ = new QMenu(QStringLiteral("&File"), window);
  menu_->setObjectName(QStringLiteral("FILEMENU"));
  QMenuBar* bar = window->menuBar();
  const QList<QAction*> existing = bar->actions();
  // insertMenu with nullptr appends, for a bar that has no menus yet.
  bar->insertMenu(existing.isEmpty() ? nullptr : existing.constFirst(), menu_);

  auto* open = menu_->addAction(QStringLiteral("&Open Project Folder..."));
  open->setObjectName(QStringLiteral("OPENFOLDER"));
  open->setShortcut(QKeySequence::Open);
  connect(open, &QAction::triggered, this, &FileMenu::openFolderRequested);

  recent_ = menu_->addMenu(QStringLiteral("&Recent Project Folders"));
  recent_->setObjectName(QStringLiteral("RECENTFOLDERS"));
  FillRecent();

  menu_->addSeparator();
  auto* defaults = menu_->addAction(QStringLiteral("Restore &Default Settings"));
  defaults->setObjectName(QStringLiteral("RESTOREDEFAULTS"));
  connect(defaults, &QAction::triggered, this, &FileMenu::restoreDefaultsRequested);

  menu_->addSeparator();
}

void FileMenu::AddExit() {
  menu_->addSeparator();
  auto* exit = menu_->addAction(QStringLiteral("E&xit"));
  exit->setObjectName(QStringLiteral("EXITMENU"));
  // The parent is the window given to the constructor, so Exit closes that window.
  connect(exit, &QAction::triggered, static_cast<QWidget*>(parent()), &QWidget::close);
}

QStringList FileMenu::RecentFolders() { return QSettings().value(kRecentKey).toStringList(); }

void FileMenu::Remember(const QString& folder) {
  QStringList folders = RecentFolders();
  // cleanPath makes "/a/b/" and "/a/b" one entry.
  const QString clean = QDir::cleanPath(folder);
  // Saved only when the list changes: saving waits for the disk, and most
  // starts open the folder that is first already.
  if (folders.value(0) != clean) {
    folders.removeAll(clean);
    folders.prepend(clean);
    while (folders.size() > kMostRecent) folders.removeLast();
    QSettings().setValue(kRecentKey, folders);
  }
  FillRecent();
}

void FileMenu::Forget(const QString& folder) {
  QStringList folders = RecentFolders();
  folders.removeAll(QDir::cleanPath(folder));
  QSettings().setValue(kRecentKey, folders);
  FillRecent();
}

void FileMenu::FillRecent() {
  // The old entries are dropped, then rebuilt from the stored list.
  recent_->clear();
  const QStringList folders = RecentFolders();
  int number = 1;
  for (const QString& folder : folders) {
    auto* action = recent_->addAction(
        QStringLiteral("&%1 %2").arg(number++).arg(QDir::toNativeSeparators(folder)));
    action->setData(folder);
    connect(action, &QAction::triggered, this, [this, folder] { emit recentFolderChosen(folder); });
  }
  // The submenu is greyed out while no folder is remembered.
  recent_->setEnabled(!folders.isEmpty());
}

}  // namespace tablesmith::ui
