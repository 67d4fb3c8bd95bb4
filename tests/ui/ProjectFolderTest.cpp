// The wizard keeps a project's work: its settings file, project folders, the
// theme list and previews drawn with the chosen theme, help on every setting.
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "UiTestSupport.h"
#include "generator/ListRow.h"
#include "model/FieldStore.h"
#include "model/SettingsFile.h"
#include "run/OutputPlan.h"
#include "run/ThemeMedia.h"
#include "ui/FileMenu.h"
#include "ui/MainWindow.h"
#include "ui/Platform.h"
#include "ui/ProblemsPanel.h"
#include "ui/ScreenPreview.h"
#include "ui/SettingToolTip.h"

using namespace tablesmith;
using namespace tablesmith::ui;
using test::ToPath;
using test::WhenModalOpens;

namespace {

// The shipped media folder with the built-in themes; tests copy theme images out of it and compare
// preview geometry against its images.
const std::filesystem::path kMedia(TABLESMITH_MEDIA_FOLDER);

}  // namespace

// Each test opens MainWindow on a store inside its own temporary folder, so the settings file
// tablesmith.INI, the field store and any themes folder all sit in that folder.
class ProjectFolderTest : public QObject {
  Q_OBJECT

 private:
  // Recreated in each init; replacing it removes the previous test's folder.
  std::unique_ptr<QTemporaryDir> folder_;
  // Made once with the test object and kept for all tests, so the recent-folders list lasts across
  // tests but never touches the user's settings.
  QTemporaryDir userSettings_;

  // An empty name gives the folder itself, any other name a path inside it.
  QString Folder(const QString& name = {}) const {
    return name.isEmpty() ? folder_->path() : folder_->filePath(name);
  }
  // The window gets only the store path; the tests expect the settings file and themes folder
  // beside that store.
  std::unique_ptr<MainWindow> Open(const QString& folder) {
    auto window = std::make_unique<MainWindow>(MainWindowOptions{
        ToPath(QDir(folder).filePath(QStringLiteral("DBFIELDS.sqlite"))), RunEnvironment{kMedia}});
    window->show();
    return window;
  }
  // Logs the missing name and returns null when no control has it, so a later failure can be
  // traced in the log.
  template <typename T = QWidget>
  static T* Find(QObject* parent, const char* name) {
    auto* widget = parent->findChild<T*>(QString::fromLatin1(name));
    if (!widget) qWarning("no control named %s", name);
    return widget;
  }
  // setText sets the whole text at once, so the entry changes only once.
  static void Type(MainWindow& window, const char* entry, const QString& text) {
    Find<QLineEdit>(&window, entry)->setText(text);
  }
  // On a failed open QVERIFY returns from this helper only; the failure is recorded, nothing is
  // written, and the calling test carries on.
  static void WriteText(const QString& path, const QByteArray& text) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
  }
  // A missing or unreadable file reads as an empty string, so the contains checks fail instead of
  // crashing.
  static QString ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }

 private slots:
  void initTestCase() {
    test::InstallQuietMessageHandler();
    MessageBox::setNoPersonPresent(true);
    // The recent folders go to a QSettings file of the test's own, not the
    // user's: an INI file on every system, as Windows' native store is the
    // registry, which has no path to set.
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, userSettings_.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, userSettings_.path());
  }

  // Runs before each test, so message history counts start at zero.
  void init() {
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    MessageBox::clearHistory();
  }

  // A relative output folder lies in the project folder, a leading "~" in the home folder, and the
  // settings file keeps the name exactly as typed.
  void typedOutputFolderIsFoundFromTheProjectFolderAndHome() {
    auto window = Open(Folder());
    // A relative name lies in the project folder, not in the folder the
    // program was started from; the run writes there.
    Type(*window, "OUTPUTFOLDER", QStringLiteral("AGK/Inventory"));
    // Both sides go through cleanPath, so differences in separators or "." parts do not count.
    QCOMPARE(QDir::cleanPath(QString::fromStdString(window->settings().OUTPUTFOLDER)),
             QDir::cleanPath(Folder(QStringLiteral("AGK/Inventory"))));
    // Ok answers the message shown after the run.
    MessageBox::setNextAnswer(QMessageBox::Ok);
    QTest::mouseClick(Find(window.get(), "BUTTON4"), Qt::LeftButton);
    QVERIFY(QFile::exists(Folder(QStringLiteral("AGK/Inventory/main.agc"))));
    // A leading "~" is the home folder, as a shell reads it.
    Type(*window, "OUTPUTFOLDER", QStringLiteral("~/AGK/Inventory"));
    QCOMPARE(QDir::cleanPath(QString::fromStdString(window->settings().OUTPUTFOLDER)),
             QDir::cleanPath(QDir::home().filePath(QStringLiteral("AGK/Inventory"))));
    // The settings file keeps the name as typed, so the project can move.
    window->close();
    // Closing writes the settings file, so it is read only after close.
    QVERIFY2(ReadFile(Folder(QStringLiteral("tablesmith.INI")))
                 .contains(QStringLiteral("OUTPUTFOLDER=~/AGK/Inventory")),
             qPrintable(ReadFile(Folder(QStringLiteral("tablesmith.INI")))));
  }

  void settingsSurviveARestart() {
    ProjectSettings changed;
    {
      auto window = Open(Folder());
      Type(*window, "FHEADER", QStringLiteral("My records"));
      Type(*window, "TEXTSOZE", QStringLiteral("24"));
      Type(*window, "LISTW", QStringLiteral("700"));
      Type(*window, "OUTPUTFOLDER", Folder(QStringLiteral("out")));
      Find<QRadioButton>(window.get(), "AGKVERSION:RADIO1")->setChecked(true);
      Find<QComboBox>(window.get(), "THEME")->setCurrentText(QStringLiteral("Theme2"));
      // The whole settings as the window holds them, compared with the written file and the
      // reopened window.
      changed = window->settings();
      QCOMPARE(changed.THEME, std::string("Theme2"));
      QCOMPARE(changed.AGKVERSION, std::string("AGK Classic"));
      window->close();
    }
    const QString ini = Folder(QStringLiteral("tablesmith.INI"));
    // The file must equal FormatSettings of those settings exactly.
    QCOMPARE(ReadFile(ini), QString::fromStdString(FormatSettings(changed)));
    // The store and the settings file; no temporary file stays.
    QCOMPARE(QDir(Folder()).entryList(QDir::Files | QDir::Hidden).size(), 2);

    auto again = Open(Folder());
    // An empty history below also shows that the reload found no damaged lines.
    QCOMPARE(again->settings(), changed);
    QCOMPARE(Find<QLineEdit>(again.get(), "FHEADER")->text(), QStringLiteral("My records"));
    QVERIFY(MessageBox::history().isEmpty());

    // A generation keeps the settings too, before the window closes.
    Type(*again, "LISTH", QStringLiteral("400"));
    // Ok answers the message shown after the run.
    MessageBox::setNextAnswer(QMessageBox::Ok);
    QTest::mouseClick(Find(again.get(), "BUTTON4"), Qt::LeftButton);
    // The newlines on both sides match only a whole LISTH line, so for example LISTH=4000 would
    // not count.
    QVERIFY(ReadFile(ini).contains(QLatin1String("\nLISTH=400\n")));
    // The chosen theme's images are copied into the output's media folder.
    QVERIFY(QFile::exists(Folder(QStringLiteral("out/media/Theme2/ok.png"))));

    // Restoring the defaults asks first.
    MessageBox::clearHistory();
    const ProjectSettings before = again->settings();
    // No keeps every setting; the Yes after it resets them, two questions in all.
    MessageBox::setNextAnswer(QMessageBox::No);
    Find<QAction>(again.get(), "RESTOREDEFAULTS")->trigger();
    QCOMPARE(again->settings(), before);
    MessageBox::setNextAnswer(QMessageBox::Yes);
    Find<QAction>(again.get(), "RESTOREDEFAULTS")->trigger();
    QCOMPARE(MessageBox::history().size(), 2);
    QCOMPARE(MessageBox::history().back().icon, QMessageBox::Question);
    // Reset means default-constructed settings, and the theme box follows them to Theme1.
    QCOMPARE(again->settings(), ProjectSettings{});
    QCOMPARE(Find<QComboBox>(again.get(), "THEME")->currentText(), QStringLiteral("Theme1"));
  }

  // Another program's change to the settings file is offered for reloading
  // when the window gets the focus, and never written over without asking.
  void aSettingsFileChangedOnDiskIsOfferedAndNotOverwrittenSilently() {
    const QString ini = Folder(QStringLiteral("tablesmith.INI"));
    auto window = Open(Folder());
    Type(*window, "FHEADER", QStringLiteral("Mine"));
    // Another program writes the file while the window holds the unsaved title 'Mine'.
    WriteText(ini, "FHEADER=Theirs\n");

    // No answers the reload question, so the window keeps its own title.
    MessageBox::setNextAnswer(QMessageBox::No);
    window->CheckSettingsFileOnDisk();
    window->CheckSettingsFileOnDisk();  // asked once per change
    QCOMPARE(MessageBox::history().size(), 1);
    QVERIFY(MessageBox::history().front().text.contains(QLatin1String("Reload it?")));
    QCOMPARE(window->settings().FHEADER, std::string("Mine"));
    window->close();  // nobody says yes: the file stays as the other program wrote it
    // The second box is the replace question asked on close, which gets no yes.
    QCOMPARE(MessageBox::history().size(), 2);
    QVERIFY(MessageBox::history().back().text.contains(QLatin1String("Replace it")));
    QCOMPARE(ReadFile(ini), QStringLiteral("FHEADER=Theirs\n"));
    // The window is destroyed before the next one opens on the same folder.
    window.reset();

    // The new window reads the other program's text.
    window = Open(Folder());
    QCOMPARE(window->settings().FHEADER, std::string("Theirs"));
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    // Short waits let pending window events run before the next state change.
    QTest::qWait(20);
    // Cleared so only the reload question is counted below.
    MessageBox::clearHistory();
    window->setWindowState(Qt::WindowMinimized);
    QTest::qWait(20);
    // The file changes while the window is minimized, so only getting the focus back can notice
    // it.
    WriteText(ini, "FHEADER=Changed again\n");
    // Yes accepts the reload this time.
    MessageBox::setNextAnswer(QMessageBox::Yes);
    {
      // The window getting the focus back.
      QWidget other;
      other.show();
      other.activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(&other));
    }
    window->showNormal();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    // Polls until the reload has run.
    QTRY_COMPARE(window->settings().FHEADER, std::string("Changed again"));
    QCOMPARE(MessageBox::history().size(), 1);
    window->close();
    QCOMPARE(MessageBox::history().size(), 1);  // its own reading: saved without a question
  }

  void damagedLinesAreReportedOnceAndTheRestLoads() {
    QFile ini(Folder(QStringLiteral("tablesmith.INI")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("FHEADER=Kept title\nTEXTSOZE=123456789\nLISTW=720\nTHEME=Theme7\n");
    ini.close();
    auto window = Open(Folder());
    // Both bad lines are reported together in one warning box.
    QCOMPARE(MessageBox::history().size(), 1);
    const QString text = MessageBox::history().front().text;
    QCOMPARE(MessageBox::history().front().icon, QMessageBox::Warning);
    QVERIFY2(text.contains(QLatin1String("tablesmith.INI line 2: TEXTSOZE")), qPrintable(text));
    QVERIFY2(text.contains(QLatin1String("\"Theme7\"")), qPrintable(text));
    QCOMPARE(window->settings().FHEADER, std::string("Kept title"));
    QCOMPARE(window->settings().LISTW, 720);
    // The out-of-range size falls back to its default, as the unknown theme falls back to Theme1.
    QCOMPARE(window->settings().TEXTSOZE, ProjectSettings{}.TEXTSOZE);
    QCOMPARE(window->settings().THEME, std::string("Theme1"));
  }

  void openProjectFolderSwitchesFieldsAndSettings() {
    const QString first = Folder(QStringLiteral("first"));
    const QString second = Folder(QStringLiteral("second/deeper"));  // created on opening
    // Only the first folder is made beforehand.
    QDir().mkpath(first);
    {
      // The store goes out of scope before the window opens the file.
      FieldStore store(ToPath(first + QStringLiteral("/DBFIELDS.sqlite")));
      store.Insert({0, "Record number", "id", "Integer"});
      store.Insert({0, "Title", "title", "String"});
    }
    auto window = Open(first);
    const QString title = window->windowTitle();
    auto* list = Find<QTableView>(window.get(), "LIST");
    QCOMPARE(list->model()->rowCount(), 2);
    Type(*window, "FHEADER", QStringLiteral("First project"));
    // The initial records belong to the folder, kept relative to it.
    const QString records = QDir::toNativeSeparators(first + QStringLiteral("/data/start.csv"));
    Type(*window, "RECORDSFILE", records);

    // The folder dialog returns this path the next time it is asked, without being shown.
    FolderDialog::setNextDirectory(second);
    Find<QAction>(window.get(), "OPENFOLDER")->trigger();
    QCOMPARE(window->projectFolder(), ToPath(QDir(second).absolutePath()));
    // The new folder has an empty store and default settings, while switching writes the first
    // folder's settings file.
    QCOMPARE(list->model()->rowCount(), 0);
    QCOMPARE(window->settings(), ProjectSettings{});
    QVERIFY(QFile::exists(second + QStringLiteral("/DBFIELDS.sqlite")));
    QVERIFY(ReadFile(first + QStringLiteral("/tablesmith.INI"))
                .contains(QLatin1String("FHEADER=First project\n")));
    QVERIFY(ReadFile(first + QStringLiteral("/tablesmith.INI"))
                .endsWith(QLatin1String("\nINITIALRECORDS=data/start.csv\n")));
    QCOMPARE(Find<QLineEdit>(window.get(), "RECORDSFILE")->text(), QString());
    QCOMPARE(window->windowTitle(), title);
    QVERIFY(Find<QLabel>(window.get(), "PROJECTFOLDER")
                ->text()
                .contains(QDir::toNativeSeparators(QDir(second).absolutePath())));
    // Inserts through the window's store and reads back with a separate FieldStore, showing that
    // the window now writes to the second folder.
    window->store().Insert({0, "Only here", "here", "String"});
    QCOMPARE(FieldStore(ToPath(second + QStringLiteral("/DBFIELDS.sqlite"))).All().size(),
             std::size_t{1});
    // The folder just opened heads the recent list.
    QVERIFY(window->fileMenu().RecentFolders().startsWith(QDir(second).absolutePath()));

    // Back by the recent-folders list: the first project's fields and settings.
    QAction* recent = nullptr;
    // Each menu action carries its folder path in data(), compared after cleanPath.
    for (QAction* action : Find<QMenu>(window.get(), "RECENTFOLDERS")->actions()) {
      if (action->data().toString() == QDir::cleanPath(QDir(first).absolutePath())) recent = action;
    }
    QVERIFY(recent);
    recent->trigger();
    QCOMPARE(list->model()->rowCount(), 2);
    // Row 1, column 2 holds the name of the first project's second field, so its fields are back.
    QCOMPARE(list->model()->index(1, 2).data().toString(), QStringLiteral("title"));
    QCOMPARE(window->settings().FHEADER, std::string("First project"));
    // The entry shows the absolute native path again, rebuilt from the stored relative one.
    QCOMPARE(Find<QLineEdit>(window.get(), "RECORDSFILE")->text(), records);

    // A recent folder that has gone is taken off the list, not made again.
    QVERIFY(QDir(second).removeRecursively());
    MessageBox::clearHistory();
    for (QAction* action : Find<QMenu>(window.get(), "RECENTFOLDERS")->actions()) {
      if (action->data().toString() == QDir::cleanPath(QDir(second).absolutePath())) {
        action->trigger();  // rebuilds the menu: the other actions are gone
        break;
      }
    }
    // One message says the folder is gone, and the window stays on the first project.
    QCOMPARE(MessageBox::history().size(), 1);
    QVERIFY(MessageBox::history().front().text.contains(QLatin1String("no longer exists")));
    QVERIFY(!QDir(second).exists());
    QVERIFY(!window->fileMenu().RecentFolders().contains(QDir(second).absolutePath()));
    QCOMPARE(window->settings().FHEADER, std::string("First project"));
  }

  void theThemeListOffersTheShippedThemesAndThePreviewsDrawWithTheChosenOne() {
    auto window = Open(Folder());
    auto* theme = Find<QComboBox>(window.get(), "THEME");
    QStringList offered;
    for (int i = 0; i < theme->count(); ++i) offered << theme->itemText(i);
    // Exactly the two shipped themes, in this order.
    QCOMPARE(offered, (QStringList{"Theme1", "Theme2"}));
    const auto previews = window->findChildren<ScreenPreview*>();
    // Three previews, one for each screen.
    QCOMPARE(previews.size(), 3);
    for (ScreenPreview* preview : previews)
      QCOMPARE(preview->LoadedTheme(), QStringLiteral("Theme1"));
    // The grab renders the first preview to an image before the theme changes.
    const QImage light = previews.front()->grab().toImage();
    theme->setCurrentText(QStringLiteral("Theme2"));
    for (ScreenPreview* preview : previews)
      QCOMPARE(preview->LoadedTheme(), QStringLiteral("Theme2"));
    QVERIFY(previews.front()->grab().toImage() != light);
  }

  // A project folder's own themes join the list; switching to a folder
  // without them takes them away again, and a bad image shows as a problem.
  void aProjectsOwnThemesAreOfferedPreviewedAndChecked() {
    const QString own = Folder(QStringLiteral("themes/Mine"));
    QDir().mkpath(own);
    // Copies every image a theme needs from the shipped Theme2, then swaps one for an image of the
    // wrong size.
    for (std::string_view image : kThemeImages) {
      const QString name = QString::fromLatin1(image.data(), qsizetype(image.size()));
      QVERIFY(QFile::copy(QString::fromStdString((kMedia / "Theme2").string()) + "/" + name,
                          own + "/" + name));
    }
    // Removed first, because QFile::copy does not overwrite an existing file.
    QVERIFY(QFile::remove(own + "/winheader.png"));
    QVERIFY(QFile::copy(QString::fromStdString((kMedia / "Theme2").string()) + "/ok.png",
                        own + "/winheader.png"));  // 90 x 30 where 642 x 30 belongs
    auto window = Open(Folder());
    auto* theme = Find<QComboBox>(window.get(), "THEME");
    QStringList offered;
    for (int i = 0; i < theme->count(); ++i) offered << theme->itemText(i);
    // Here the project's own theme is listed before the shipped ones.
    QCOMPARE(offered, (QStringList{"Mine", "Theme1", "Theme2"}));
    theme->setCurrentText(QStringLiteral("Mine"));
    for (ScreenPreview* preview : window->findChildren<ScreenPreview*>())
      QCOMPARE(preview->LoadedTheme(), QStringLiteral("Mine"));
    bool named = false;
    // The size finding is looked for by substring among all findings of the problems panel.
    for (const Finding& finding : window->findChild<ProblemsPanel*>()->findings()) {
      named = named || finding.message.find("winheader.png is 90 x 30") != std::string::npos;
    }
    QVERIFY(named);

    // A folder without a themes folder, created on opening.
    FolderDialog::setNextDirectory(Folder(QStringLiteral("other")));
    Find<QAction>(window.get(), "OPENFOLDER")->trigger();
    // Only the two shipped themes remain.
    QCOMPARE(theme->count(), 2);
  }

  // What another program changes in the project folder shows without a
  // restart: a field added by the command line at once, a themes folder made
  // meanwhile when the window gets the focus back.
  void changesMadeElsewhereShowInTheOpenWindow() {
    auto window = Open(Folder());
    // The row count before the outside change.
    const int rows = window->findChild<QTableView*>()->model()->rowCount();
    // A separate FieldStore on the same file writes as another program would; the window shows the
    // field without a focus change, so the count is polled.
    FieldStore(test::ToPath(Folder(QStringLiteral("DBFIELDS.sqlite"))))
        .Insert({0, "Added elsewhere", "elsewhere", "String"});
    QTRY_COMPARE(window->findChild<QTableView*>()->model()->rowCount(), rows + 1);

    const QString own = Folder(QStringLiteral("themes/Later"));
    QDir().mkpath(own);
    for (std::string_view image : kThemeImages) {
      const QString name = QString::fromLatin1(image.data(), qsizetype(image.size()));
      QVERIFY(QFile::copy(QString::fromStdString((kMedia / "Theme1").string()) + "/" + name,
                          own + "/" + name));
    }
    // The activation event is also sent by hand, so the themes rescan runs whether or not the
    // platform delivers one.
    QEvent activated(QEvent::ActivationChange);
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QApplication::sendEvent(window.get(), &activated);
    // Polls until the new theme appears in the list.
    QTRY_COMPARE(Find<QComboBox>(window.get(), "THEME")->findText(QStringLiteral("Later")) >= 0,
                 true);
  }

  // The preview's rows and their positions are the shared computation of the
  // generated program's list, with the rows' texts from the shared list-line
  // rule, and the form is the shared form layout.
  void previewRowsAndPositionsAreTheSharedComputation_data() {
    QTest::addColumn<int>("textSize");
    QTest::addColumn<int>("bar");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    // Columns in order: text size, scroll bar width, rows, x and y; the last row asks for no rows,
    // so the row loop below is empty and the text check is skipped.
    QTest::newRow("defaults") << 20 << 30 << 20 << 30 << 60;
    QTest::newRow("large text, few rows") << 40 << 50 << 5 << 200 << 10;
    QTest::newRow("small text, many rows") << 12 << 20 << 60 << 0 << 0;
    QTest::newRow("no rows") << 20 << 30 << 0 << 30 << 60;
  }
  void previewRowsAndPositionsAreTheSharedComputation() {
    QFETCH(int, textSize);
    QFETCH(int, bar);
    QFETCH(int, rows);
    QFETCH(int, x);
    QFETCH(int, y);
    // Three fields of two types, enough for sample rows and form lines.
    const FieldList fields = {{1, "Key", "id", "Integer"},
                              {2, "Surname", "surname", "String"},
                              {3, "Name", "name", "String"}};
    ProjectSettings settings;
    // These settings are 16-bit, hence the casts.
    settings.TEXTSOZE = static_cast<std::int16_t>(textSize);
    settings.SCROLLBARWIDTH = static_cast<std::int16_t>(bar);
    settings.LISTMAXRECORDS = static_cast<std::int16_t>(rows);
    settings.LISTX1 = x;
    settings.LISTY1 = y;
    // The form screen preview with no parent, owned by this stack frame.
    ScreenPreview preview(ScreenPreview::Screen::Form, kMedia, nullptr);
    preview.SetProject(settings, fields);

    // The button shapes of the theme's images, as AGK sizes those sprites.
    auto shape = [](const char* name) {
      const QImage image(QString::fromStdString((kMedia / "Theme1" / name).string()));
      // Width over height; for example a 90 x 30 image gives 3.0.
      return double(image.width()) / image.height();
    };
    const ButtonShapes shapes{shape("insert.png"), shape("change.png"), shape("delete.png"),
                              shape("close.png"),  shape("ok.png"),     shape("cancel.png")};
    std::vector<std::string> texts;
    // Sample rows are numbered from 1.
    for (int k = 1; k <= rows; ++k) texts.push_back(SampleListRow(k, fields));
    // The expected layout comes from the same layout functions that are given the preview's
    // settings.
    const ListLayout expected = LayOutList(settings, shapes, texts);
    const ListLayout shown = preview.List();
    QCOMPARE(shown.rows.size(), expected.rows.size());
    for (std::size_t i = 0; i < shown.rows.size(); ++i) {
      QVERIFY(shown.rows[i] == expected.rows[i]);
      // getrecords(): from the panel's top, 10 pixels in, one text size apart.
      QCOMPARE(shown.rows[i].x, expected.panel.x + 10);
      QCOMPARE(shown.rows[i].y, expected.panel.y + double(i) * textSize);
    }
    if (rows > 0) QCOMPARE(shown.rows[0].text, std::string("1: name surname: "));
    QVERIFY(shown.close == expected.close && shown.frame == expected.frame);
    const FormLayout form = preview.Form();
    // The form is laid out for the insert title, as the preview draws it.
    const FormLayout expectedForm = LayOutForm(settings, fields, shapes, "Insert Record: ");
    QVERIFY(form.editBoxes == expectedForm.editBoxes);
    QVERIFY(form.labels == expectedForm.labels);
    QVERIFY(form.ok == expectedForm.ok && form.border == expectedForm.border);
  }

  // The notes on the marked rectangle never cover the screen's texts (the
  // title, the form's labels) nor each other, whatever the sizes.
  void noPreviewNotesOverlap_data() {
    QTest::addColumn<int>("screen");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    // Four preview sizes, one taller than wide, times three screens, times three rectangle sizes:
    // 650 x 500, a negative width with a huge height, and a tiny one.
    for (const QSize size : {QSize(256, 190), QSize(480, 300), QSize(900, 400), QSize(300, 600)}) {
      for (int screen = 0; screen < 3; ++screen) {
        for (const auto& [w, h] : {std::pair{650, 500}, {-20000, 30000}, {5, 5}}) {
          QTest::addRow("screen %d, %dx%d, %d x %d", screen, size.width(), size.height(), w, h)
              << screen << size << w << h;
        }
      }
    }
  }
  // For every screen and size the two notes must not overlap each other or the screen's texts,
  // must stay in the preview's width, and the screen drawing must keep 16:9.
  void noPreviewNotesOverlap() {
    QFETCH(int, screen);
    QFETCH(QSize, size);
    QFETCH(int, w);
    QFETCH(int, h);
    ProjectSettings settings;
    settings.LISTW = w;
    settings.LISTH = h;
    // -20000 and 30000 both fit the 16-bit range, so the casts keep them unchanged.
    settings.FORMW = static_cast<std::int16_t>(w);
    settings.FORMH = static_cast<std::int16_t>(h);
    settings.MBOXW = static_cast<std::int16_t>(w);
    settings.MBOXH = static_cast<std::int16_t>(h);
    // The screen index 0 to 2 is cast to the preview's screen enum.
    ScreenPreview preview(static_cast<ScreenPreview::Screen>(screen), kMedia, nullptr);
    preview.SetProject(settings, {{1, "Key", "id", "Integer"}});
    preview.resize(size);
    const ScreenPreview::Geometry g = preview.Layout();
    QVERIFY(!g.cornerNote.intersects(g.extentNote));
    for (const QRectF& note : {g.cornerNote, g.extentNote}) {
      QVERIFY2(!note.intersects(g.screen), "a note over the screen's texts");
      QVERIFY(note.top() >= g.screen.bottom());
      // Half a pixel of slack for rounding in the note positions.
      QVERIFY(note.right() <= size.width() + 0.5);
    }
    // Previews under 200 pixels high are exempt from fitting the notes' bottom.
    QVERIFY(g.extentNote.bottom() <= size.height() + 0.5 || size.height() < 200);
    // The screen keeps 16:9: width times 9 equals height times 16 within one, e.g. 320 x 180 gives
    // 2880 on both sides.
    QVERIFY(qAbs(g.screen.width() * 9 - g.screen.height() * 16) < 1);
    // The height asked for a width is more than the 16:9 screen alone needs, leaving room for the
    // notes beneath.
    QVERIFY(preview.heightForWidth(size.width()) > size.width() * 9 / 16);
  }

  void everySettingsControlExplainsItself() {
    auto window = Open(Folder());
    for (const SettingInfo& info : AllSettings()) {
      // Fixed settings have no control to carry a tooltip.
      if (info.fixed) continue;
      QString name = QString::fromLatin1(info.name.data(), info.name.size());
      // Two settings' controls are named unlike the setting: the prefix entry ends in ':' and the
      // table name starts with 'LC:'.
      if (name == QLatin1String("PROGRAMPREFIX")) name += QLatin1Char(':');
      if (name == QLatin1String("TABLENAME")) name.prepend(QLatin1String("LC:"));
      auto* control = window->findChild<QWidget*>(name);
      QVERIFY2(control, qPrintable(name));
      // Each tooltip is built by SettingToolTip and includes the setting's help text.
      QCOMPARE(control->toolTip(), SettingToolTip(info));
      QVERIFY(control->toolTip().contains(QString::fromUtf8(info.help.data(), info.help.size())));
    }
    // LISTW's tooltip shows its default of 650.
    QVERIFY(SettingToolTip(*FindSetting("LISTW")).contains(QLatin1String("Default: 650")));
  }

  void aboutShowsTheVersion() {
    auto window = Open(Folder());
    QString version;
    // The label is read inside the callback, while the dialog is still open.
    WhenModalOpens([&](QDialog* about) { version = Find<QLabel>(about, "VERSION")->text(); });
    Find<QAction>(window.get(), "ABOUT")->trigger();
    // The version must read as three dot-separated numbers after "Version ".
    QVERIFY2(QRegularExpression(QStringLiteral("^Version \\d+\\.\\d+\\.\\d+$"))
                 .match(version)
                 .hasMatch(),
             qPrintable(version));
  }
};

// Creates the application and runs every private slot as a test, with the data functions feeding
// their tests; the moc include is needed for the Q_OBJECT class in this .cpp file.
QTEST_MAIN(ProjectFolderTest)
#include "ProjectFolderTest.moc"
