// Grabs the wizard's Main window, opened on a small inventory project, to
// PNG files: wizard-app.png (the App tab) and wizard-list.png (the list
// screen's settings and preview).
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <cstdio>
#include <filesystem>

#include "model/FieldStore.h"
#include "model/SettingsFile.h"
#include "ui/MainWindow.h"
#include "ui/QtPath.h"

namespace {

using namespace tablesmith;

// Writes the five inventory fields into the field store under the default store file name, then
// writes a small settings file beside it. If the settings file cannot be opened, nothing is
// written and no error is reported.
void MakeProject(const QString& folder) {
  FieldStore store(
      ui::PathFromQString(QDir(folder).filePath(QString::fromLatin1(kDefaultStoreFile))));
  store.InsertAll({{0, "Item number", "id", "Integer"},
                   {0, "Item name", "name", "String"},
                   {0, "Quantity", "quantity", "Integer"},
                   {0, "Unit price", "price", "Float"},
                   {0, "Shelf", "shelf", "String"}},
                  true);
  QFile settings(QDir(folder).filePath(QString::fromLatin1(kSettingsFileName)));
  if (settings.open(QIODevice::WriteOnly)) {
    settings.write(
        "OUTPUTFOLDER=/home/you/AGK/Inventory\n"
        "FHEADER=Inventory\n"
        "PROJECTNAME=Inventory\n"
        "AGKVERSION=AGK Studio\n");
  }
}

bool Save(QWidget& window, const QDir& into, const char* name) {
  // Pending layout and paint events run first, so the grab shows the window as it has just been
  // shown or switched, and not the frame before.
  QApplication::processEvents();
  const QString file = into.filePath(QString::fromLatin1(name));
  if (!window.grab().save(file)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
    return false;
  }
  std::printf("%s\n", qPrintable(QDir::toNativeSeparators(file)));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // The recent project folders go to a throwaway place, not the user's.
  QTemporaryDir config;
  // Set before the application object exists, so every later lookup of the configuration location
  // sees the temporary folder.
  qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
  QApplication app(argc, argv);
  // The organization name is part of where QSettings stores its data, so anything the wizard saves
  // goes under this name.
  QApplication::setOrganizationName(QStringLiteral("Tablesmith pictures"));
  if (argc != 2) {
    std::fprintf(stderr, "usage: wizard_picture FOLDER\n");
    return 2;
  }
  const QDir into(QString::fromLocal8Bit(argv[1]));
  QTemporaryDir project;
  if (!project.isValid() || !into.exists()) {
    std::fprintf(stderr, "no folder %s\n", argv[1]);
    return 1;
  }
  MakeProject(project.path());
  ui::MainWindow window(ui::MainWindowOptions{
      ui::PathFromQString(QDir(project.path()).filePath(QString::fromLatin1(kDefaultStoreFile))),
      RunEnvironment{TABLESMITH_MEDIA_FOLDER}});
  // A fixed window size gives the same picture size on every run.
  window.resize(1040, 680);
  window.show();
  auto* sheet = window.findChild<QTabWidget*>(QStringLiteral("SHEET1"));
  bool saved = Save(window, into, "wizard-app.png");
  // Index 1 is the tab that wizard-list.png shows. Save is evaluated before `&& saved`, so this
  // picture is written even if the first one failed.
  sheet->setCurrentIndex(1);
  saved = Save(window, into, "wizard-list.png") && saved;
  return saved ? 0 : 1;
}
