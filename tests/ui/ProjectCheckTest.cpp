/*
 * Drives the main window through Qt Test to check how it judges a project: each test fills a fresh
 * temporary field store, opens a MainWindow on it, then types, clicks or edits files and reads
 * back the hint labels, the problems count button, the problems list and the recorded message
 * boxes. Modal forms are handled by callbacks registered with WhenModalOpens before the click that
 * opens them. Message boxes are set up in initTestCase so that no person has to answer them, and
 * the tests read what was shown from MessageBox::history() and queue answers with setNextAnswer.
 * init gives each test its own folder and an empty message history, so no state passes from one
 * test to the next.
 */
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "UiTestSupport.h"
#include "model/FieldStore.h"
#include "run/GenerateProject.h"
#include "ui/MainWindow.h"
#include "ui/Platform.h"
#include "ui/ProgressWindow.h"

using namespace tablesmith;
using namespace tablesmith::ui;
using test::ToPath;
using test::WhenModalOpens;

namespace {

// Converts a std::string, such as a settings field, to a QString, reading its bytes as UTF-8.
QString Q(const std::string& text) { return QString::fromStdString(text); }

// Looks a control up by object name anywhere below parent; a missing name logs a warning and
// returns null, so a later failure can be traced to the name in the log.
template <typename T = QWidget>
T* Find(QObject* parent, const char* name) {
  auto* widget = parent->findChild<T*>(QString::fromLatin1(name));
  if (!widget) qWarning("no control named %s", name);
  return widget;
}

}  // namespace

// The project check in the wizard: inline messages in the field form, the
// live problems list with its way to each subject, and the question before
// generating a project with errors.
class ProjectCheckTest : public QObject {
  Q_OBJECT

 private:
  // Recreated in every init, so each test starts in an empty folder; replacing it removes the
  // previous test's directory.
  std::unique_ptr<QTemporaryDir> folder_;
  // The one store path given both to FieldStore and to MainWindow, so the test and the window work
  // on the same file.
  QString storeFile_;

  // The window is shown because the focus, visibility and click checks below need a visible
  // window.
  std::unique_ptr<MainWindow> Open() {
    auto window = std::make_unique<MainWindow>(
        MainWindowOptions{ToPath(storeFile_), RunEnvironment{TABLESMITH_MEDIA_FOLDER}});
    window->show();
    return window;
  }

  // Inserts are given id 0 and the tests later refer to fields 2, 3 and 4 by number, so the store
  // numbers these three 1 to 3 in order; the local store goes out of scope before any window opens
  // the file.
  void StoreOrdinaryTable() {
    FieldStore store(ToPath(storeFile_));
    store.Insert({0, "Record number", "id", "Integer"});
    store.Insert({0, "First name", "name", "String"});
    store.Insert({0, "Age", "age", "Integer"});
  }

  // Clicks the centre of the row's rectangle on the viewport, as a user would, so the list's own
  // click handling runs instead of only setting the current row.
  static void ClickRow(QListWidget* list, int row) {
    const QRect rect = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
  }

 private slots:
  // Runs once for the class: message boxes are switched to their no-person mode, so the tests can
  // read what was shown instead of waiting for a click.
  void initTestCase() {
    test::InstallQuietMessageHandler();
    MessageBox::setNoPersonPresent(true);
  }

  // Runs before each test, so counts of shown messages start at zero.
  void init() {
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    storeFile_ = folder_->filePath(QStringLiteral("DBFIELDS.sqlite"));
    MessageBox::clearHistory();
  }

  // Opens the insert form and types a run of bad names, collecting hint texts after each: three
  // after the description and 'First Name', then one each after 'TYPE' and 'Name', five in all.
  void fieldFormSaysWhatIsWrongAsItIsTypedAndStillStoresIt() {
    StoreOrdinaryTable();
    auto window = Open();
    QStringList seen;
    bool hintsHiddenWhenFine = false;
    bool quietBeforeTyping = false;
    // The callback does all the typing inside the form, so it has to be registered before the
    // INSERT click below that opens the form.
    WhenModalOpens([&](QDialog* form) {
      auto* name = Find<QLineEdit>(form, "FIELDNAME");
      auto* nameHint = Find<QLabel>(form, "FIELDNAME:HINT");
      auto* typeHint = Find<QLabel>(form, "FIELDTYPE:HINT");
      auto* descriptionHint = Find<QLabel>(form, "FIELD_DESCRPTION:HINT");
      // Read before any key is typed, so a blank form must show no hints.
      quietBeforeTyping = nameHint->isHidden() && typeHint->isHidden();
      QTest::keyClicks(Find(form, "FIELD_DESCRPTION"), QStringLiteral("Say \"when\""));
      QTest::keyClicks(name, QStringLiteral("First Name"));
      seen << nameHint->text() << typeHint->text() << descriptionHint->text();
      // Each name is cleared before the next is typed, so every collected hint belongs to one name
      // only.
      name->clear();
      QTest::keyClicks(name, QStringLiteral("TYPE"));
      seen << nameHint->text();
      name->clear();
      QTest::keyClicks(name, QStringLiteral("Name"));  // field 2 is 'name'
      seen << nameHint->text();
      name->clear();
      // A valid name with the first type button and a plain description must hide all three hints.
      QTest::keyClicks(name, QStringLiteral("city"));
      QTest::mouseClick(Find(form, "FIELDTYPE:RADIO1"), Qt::LeftButton);
      Find<QLineEdit>(form, "FIELD_DESCRPTION")->setText(QStringLiteral("City"));
      hintsHiddenWhenFine =
          nameHint->isHidden() && typeHint->isHidden() && descriptionHint->isHidden();
      // The bad name is put back before OK, to show that OK stores a name even while its hint is
      // showing.
      name->setText(QStringLiteral("First Name"));
      QTest::mouseClick(Find(form, "OK"), Qt::LeftButton);
    });
    QTest::mouseClick(Find(window.get(), "INSERT"), Qt::LeftButton);

    QVERIFY2(quietBeforeTyping, "a new definition is judged once something is typed");
    QCOMPARE(seen.size(), 5);
    QVERIFY2(seen[0].startsWith(QLatin1String("'First Name' is not an AGK name")),
             qPrintable(seen[0]));
    QVERIFY2(seen[0].contains(QLatin1String("'first_name'")), qPrintable(seen[0]));
    QVERIFY2(seen[1].contains(QLatin1String("no type")), qPrintable(seen[1]));
    QVERIFY2(seen[2].contains(QLatin1String("double quote")), qPrintable(seen[2]));
    QVERIFY2(seen[3].contains(QLatin1String("AGK keyword")), qPrintable(seen[3]));
    QVERIFY2(seen[4].contains(QLatin1String("field 2 'name' only in capitals")),
             qPrintable(seen[4]));
    QVERIFY(hintsHiddenWhenFine);
    // Hints are inline labels only; any message box during typing would have been recorded in
    // history.
    QVERIFY2(MessageBox::history().isEmpty(), "no pop-up per keystroke");
    // OK stores what the user typed; the problems list now names it.
    QCOMPARE(window->store().Find(4)->FIELDNAME, std::string("First Name"));
    // The three stored fields plus this one make it field 4, and a finding names it by that
    // number.
    QVERIFY(std::any_of(window->findings().begin(), window->findings().end(),
                        [](const Finding& f) { return f.field == 4; }));
  }

  // Raises two App-tab errors, opens the hidden panel from the count button, checks that clicking
  // each finding moves tab and focus to its control, then that a field finding selects that
  // field's row.
  void problemsListFollowsEveryChangeAndLeadsToItsSubject() {
    StoreOrdinaryTable();
    auto window = Open();
    auto* count = Find<QPushButton>(window.get(), "PROBLEMS:COUNT");
    auto* panel = Find<QDockWidget>(window.get(), "PROBLEMS:PANEL");
    auto* list = Find<QListWidget>(window.get(), "PROBLEMS");
    auto* sheet = Find<QTabWidget>(window.get(), "SHEET1");
    QCOMPARE(count->text(), QStringLiteral("No problems"));
    QCOMPARE(list->count(), 0);

    // (Every theme the list offers is shipped: an App-tab error comes from a prefix.)
    Find<QLineEdit>(window.get(), "PROGRAMPREFIX:")->setText(QStringLiteral("9p"));
    Find<QLineEdit>(window.get(), "LISTMAXRECORDS")->setText(QStringLiteral("60"));
    Find<QLineEdit>(window.get(), "FORMY1")->setText(QStringLiteral("150"));  // still fits
    // The prefix and the row count are the two errors; FORMY1 at 150 adds none.
    QCOMPARE(count->text(), QStringLiteral("2 errors"));
    // Findings update only the count button; the panel stays hidden until that button is clicked.
    QVERIFY(panel->isHidden());
    QTest::mouseClick(count, Qt::LeftButton);
    QVERIFY(panel->isVisible());
    QCOMPARE(list->count(), 2);
    QVERIFY2(list->item(0)->text().startsWith(QLatin1String("PROGRAMPREFIX: '9p'")),
             qPrintable(list->item(0)->text()));
    QVERIFY(list->item(1)->text().startsWith(QLatin1String("LISTMAXRECORDS: 60 rows")));

    // Starting on another tab makes each click below switch tabs: the row count lives on tab 1,
    // the prefix on tab 0.
    sheet->setCurrentIndex(3);
    ClickRow(list, 1);
    QCOMPARE(sheet->currentIndex(), 1);
    QCOMPARE(window->focusWidget(), Find(window.get(), "LISTMAXRECORDS"));
    ClickRow(list, 0);
    QCOMPARE(sheet->currentIndex(), 0);
    QCOMPARE(window->focusWidget(), Find(window.get(), "PROGRAMPREFIX:"));

    // A finding about a field selects its row in the field list.
    Find<QLineEdit>(window.get(), "PROGRAMPREFIX:")->setText(QStringLiteral("prg_"));
    // Mending both App-tab errors leaves only the field error to be counted.
    Find<QLineEdit>(window.get(), "LISTMAXRECORDS")->setText(QStringLiteral("20"));
    // Changes the store directly, not through the window, and empties field 3's type.
    window->store().Change({3, "Age", "age", ""});
    // Rejecting stores nothing; the insert click is there only to make the window reread the
    // store.
    WhenModalOpens([](QDialog* form) { form->reject(); });
    QTest::mouseClick(Find(window.get(), "INSERT"), Qt::LeftButton);  // the list reloads after
    QCOMPARE(count->text(), QStringLiteral("1 error"));
    QVERIFY(
        list->item(0)->text().startsWith(QLatin1String("Field 3 'age': the field has no type")));
    // Selecting row 0 on tab 2 first means the click must switch the tab and move the selection to
    // row 2, which is field 3.
    Find<QTableView>(window.get(), "LIST")->selectRow(0);
    sheet->setCurrentIndex(2);
    ClickRow(list, 0);
    QCOMPARE(sheet->currentIndex(), 0);
    QCOMPARE(Find<QTableView>(window.get(), "LIST")->selectionModel()->selectedRows().front().row(),
             2);
  }

  // With the table name cleared, a No to the question must write nothing, a Yes must generate, and
  // a clean project must show just one plain message.
  void generateAsksFirstWhenThereAreErrorsAndNoWritesNothing() {
    StoreOrdinaryTable();
    auto window = Open();
    const QString output = folder_->filePath(QStringLiteral("out"));
    Find<QLineEdit>(window.get(), "OUTPUTFOLDER")->setText(output);
    Find<QLineEdit>(window.get(), "LC:TABLENAME")->setText(QString());
    int progressWindows = 0;
    // Counts openings of the progress window, which tells whether a run started at all.
    connect(&window->progressWindow(), &ProgressWindow::opened, this, [&] { ++progressWindows; });

    // No one answers: the default is No.
    QTest::mouseClick(Find(window.get(), "BUTTON4"), Qt::LeftButton);
    // The question is the only box: after No no run follows, so no closing message appears.
    QCOMPARE(MessageBox::history().size(), 1);
    const MessageBox::Shown& question = MessageBox::history().front();
    QCOMPARE(question.icon, QMessageBox::Question);
    QVERIFY2(question.text.contains(QLatin1String("TABLENAME: no file name")),
             qPrintable(question.text));
    QVERIFY(question.text.endsWith(QLatin1String("Generate anyway?")));
    QCOMPARE(question.answer, QMessageBox::No);
    QCOMPARE(progressWindows, 0);
    // Not even the output folder is created.
    QVERIFY(!QDir(output).exists());

    // Answers are queued in order: Yes for the question, then Ok for the message after the run.
    MessageBox::setNextAnswer(QMessageBox::Yes);
    MessageBox::setNextAnswer(QMessageBox::Ok);
    QTest::mouseClick(Find(window.get(), "BUTTON4"), Qt::LeftButton);
    QCOMPARE(progressWindows, 12);
    QVERIFY(QFile::exists(QDir(output).filePath(QStringLiteral("main.agc"))));

    // A clean project is generated without a question.
    MessageBox::clearHistory();
    Find<QLineEdit>(window.get(), "LC:TABLENAME")->setText(QStringLiteral("file.db"));
    MessageBox::setNextAnswer(QMessageBox::Ok);
    QTest::mouseClick(Find(window.get(), "BUTTON4"), Qt::LeftButton);
    // One box with no icon: the closing message, and no question before it.
    QCOMPARE(MessageBox::history().size(), 1);
    QCOMPARE(MessageBox::history().front().icon, QMessageBox::NoIcon);
  }

  // An edit of a generated file that does not compile is listed with its
  // file and line as soon as the output folder is named, and gone once the
  // file is mended and the window gets the focus back.
  void editedOutputFileThatDoesNotCompileIsListed() {
    // Generates a project outside the window, then appends a line to main.agc so that it no longer
    // compiles.
    StoreOrdinaryTable();
    ProjectSettings settings;
    settings.OUTPUTFOLDER = folder_->filePath(QStringLiteral("out")).toStdString();
    const FieldList fields = FieldStore(ToPath(storeFile_)).All();
    QCOMPARE(GenerateProject(settings, fields, RunEnvironment{TABLESMITH_MEDIA_FOLDER}).outcome,
             RunReport::Outcome::Done);
    QFile main(folder_->filePath(QStringLiteral("out/main.agc")));
    QVERIFY(main.open(QIODevice::ReadOnly));
    const QByteArray generated = main.readAll();
    main.close();
    const int editedLine = static_cast<int>(generated.count('\n')) + 1;
    QVERIFY(main.open(QIODevice::Append));
    main.write("SetSpriteGlow(1, 2)\r\n");
    main.close();

    auto window = Open();
    auto* count = Find<QPushButton>(window.get(), "PROBLEMS:COUNT");
    auto* list = Find<QListWidget>(window.get(), "PROBLEMS");
    QCOMPARE(count->text(), QStringLiteral("No problems"));
    Find<QLineEdit>(window.get(), "OUTPUTFOLDER")->setText(Q(settings.OUTPUTFOLDER));
    // Polls, since the file check finishes only after the event loop has run.
    QTRY_COMPARE(count->text(), QStringLiteral("1 error"));
    const QString shown = list->item(0)->text();
    QVERIFY2(shown.startsWith(QStringLiteral("Output folder: main.agc:%1:").arg(editedLine)),
             qPrintable(shown));
    QVERIFY2(shown.contains(QLatin1String("SetSpriteGlow")), qPrintable(shown));

    // Writes the generated bytes back exactly, so the file compiles again.
    QVERIFY(main.open(QIODevice::WriteOnly | QIODevice::Truncate));
    main.write(generated);
    main.close();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    // The ActivationChange event is also sent by hand, so the recheck on getting the focus runs
    // whether or not the platform delivers one.
    QEvent activation(QEvent::ActivationChange);
    QCoreApplication::sendEvent(window.get(), &activation);
    QTRY_COMPARE(count->text(), QStringLiteral("No problems"));
  }
};

// Creates the application and runs every private slot as a test; the moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(ProjectCheckTest)
#include "ProjectCheckTest.moc"
