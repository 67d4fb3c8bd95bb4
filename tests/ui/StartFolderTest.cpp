// Where the wizard opens its project as it starts: the folder it is started
// in, or, from the desktop menu, the home folder or the program's own folder,
// the last project folder.
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "ui/StartFolder.h"

using namespace tablesmith::ui;
using tablesmith::test::ToPath;
namespace fs = std::filesystem;

class StartFolderTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir root_;
  fs::path rootPath_;
  fs::path home_;

 private slots:
  void initTestCase() {
    QVERIFY(root_.isValid());
    rootPath_ = ToPath(root_.path());
    home_ = rootPath_ / "home";
    for (const char* folder : {"home/Inventory", "home/Books", "elsewhere", "program"}) {
      fs::create_directories(rootPath_ / folder);
    }
    std::error_code error;  // not every Windows account may make links
    fs::create_directory_symlink(home_, rootPath_ / "home-link", error);
  }

  // Folders are named relative to the temporary root; "relative:" keeps a
  // recent entry relative, as a hand-edited settings file may hold it.
  void choosesTheFolder_data() {
    QTest::addColumn<QString>("working");
    QTest::addColumn<QStringList>("recent");
    QTest::addColumn<bool>("lastProjectAsked");
    QTest::addColumn<QString>("expected");

    const QStringList recent{QStringLiteral("home/Books"), QStringLiteral("home/Inventory")};
    QTest::newRow("a terminal in a project folder keeps it")
        << "elsewhere" << recent << false << "elsewhere";
    QTest::newRow("the desktop entry opens the most recent folder")
        << "elsewhere" << recent << true << "home/Books";
    QTest::newRow("the home folder opens the most recent folder")
        << "home" << recent << false << "home/Books";
    QTest::newRow("the home folder under another name is the home folder")
        << "home-link" << recent << false << "home/Books";
    QTest::newRow("gone, relative and home entries are passed over")
        << "home"
        << QStringList{"home/Gone", "relative:home/Books", "home", "home-link", "home/Inventory"}
        << false << "home/Inventory";
    QTest::newRow("the program's own folder opens the most recent folder")
        << "program" << recent << false << "home/Books";
    QTest::newRow("no recent folder: the default projects folder")
        << "elsewhere" << QStringList{} << true << "documents/Tablesmith";
    QTest::newRow("only the home folder on the list: the default projects folder")
        << "home" << QStringList{"home"} << false << "documents/Tablesmith";
    QTest::newRow("the program's own folder, nothing recent: the default projects folder")
        << "program" << QStringList{} << false << "documents/Tablesmith";
  }

  void choosesTheFolder() {
    QFETCH(QString, working);
    QFETCH(QStringList, recent);
    QFETCH(bool, lastProjectAsked);
    QFETCH(QString, expected);
    const fs::path& root = rootPath_;
    if ((working == "home-link" || recent.contains("home-link")) &&
        !fs::exists(root / "home-link")) {
      QSKIP("no symbolic link could be made here");
    }
    StartPlace place{.workingFolder = root / working.toStdString(),
                     .homeFolder = home_,
                     .programFolder = root / "program",
                     .defaultFolder = root / "documents" / "Tablesmith",
                     .recentFolders = {},
                     .lastProjectAsked = lastProjectAsked};
    for (const QString& folder : recent) {
      const std::string name = folder.toStdString();
      const std::string relative = "relative:";
      place.recentFolders.push_back(
          name.starts_with(relative) ? fs::path(name.substr(relative.size())) : root / name);
    }
    // Compared with one separator: a folder the rule joins from parts has
    // Windows' own between them.
    QCOMPARE(QString::fromStdString(ChooseStartFolder(place).generic_string()),
             QString::fromStdString((root / expected.toStdString()).generic_string()));
  }
};

QTEST_APPLESS_MAIN(StartFolderTest)
#include "StartFolderTest.moc"
