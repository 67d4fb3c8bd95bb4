/*
 * Checks that the main window and the command-line "check" give the same findings for the same
 * project folder. Each data row builds a folder with a settings file, a field store and, in one
 * case, a first generate run, all done before anything is compared. The command line runs
 * in-process, the window is then opened on the same store, and FormatCheckText turns the window's
 * findings into text that must match the command line's output exactly, including the exit code
 * that follows from it.
 */
#include <QTemporaryDir>
#include <QtTest>
#include <fstream>
#include <memory>

#include "UiTestSupport.h"
#include "cli/CheckCommand.h"
#include "cli/InProcessCli.h"
#include "model/FieldStore.h"
#include "ui/MainWindow.h"
#include "ui/Platform.h"

using namespace tablesmith;
using namespace tablesmith::ui;

// The wizard's problems list and `tablesmith-cli check` tell the same
// findings for the same project folder: both front ends take them from the
// run's one check, output names, field changes and unusable values included.
class FindingsAgreeWithCliTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    test::InstallQuietMessageHandler();
    MessageBox::setNoPersonPresent(true);
  }

  void bothFrontEndsTellTheSameFindings_data() {
    // Extra settings lines; the test puts OUTPUTFOLDER first itself.
    QTest::addColumn<QString>("settings");       // tablesmith.INI lines, OUTPUTFOLDER added
    QTest::addColumn<QStringList>("fields");     // NAME:TYPE
    QTest::addColumn<bool>("recordedRunFirst");  // generate with the first field alone
    QTest::addColumn<QString>("expected");       // a line both must hold ("" for none)

    // Two plain fields that cause no finding on their own.
    const QStringList ordinary = {QStringLiteral("id:Integer"), QStringLiteral("name:String")};
    QTest::newRow("clean") << QString() << ordinary << false << QString();
    // A list prefix of "constants" makes the list file's name clash with the constants file
    // "constants.inc".
    QTest::newRow("list prefix names the constants file")
        << QStringLiteral("LISTPREFIX=constants") << ordinary << false
        << QStringLiteral(
               "error: LISTPREFIX gives two output files the same name \"constants.inc\"");
    QTest::newRow("two prefixes give one file name")
        << QStringLiteral("LISTPREFIX=same\nFORMPREFIX=same") << ordinary << false
        << QStringLiteral("the same name \"same.inc\"");
    // "id" and "ID" collide as names, and the error names field 3, the second of the two.
    QTest::newRow("keyword and repeated field names")
        << QString()
        << QStringList{QStringLiteral("print:Integer"), QStringLiteral("id:Integer"),
                       QStringLiteral("ID:String")}
        << false << QStringLiteral("error: Field 3 'ID'");
    QTest::newRow("warning about a setting") << QStringLiteral("LISTMAXRECORDS=30") << ordinary
                                             << false << QStringLiteral("warning: LISTMAXRECORDS");
    // Generating with "id" alone and then adding "name" makes the fields differ from the recorded
    // run, which gives a warning.
    QTest::newRow("fields changed since the recorded run")
        << QString() << ordinary << true << QStringLiteral("warning: ");
    // A store written by another program may hold what the wizard's form
    // refuses: a name longer than a field name can be.
    QTest::newRow("a value no run can represent")
        << QString() << QStringList{QString(50, QLatin1Char('n')) + QStringLiteral(":Integer")}
        << false << QStringLiteral("error: Field definition 1");
  }

  void bothFrontEndsTellTheSameFindings() {
    QFETCH(QString, settings);
    QFETCH(QStringList, fields);
    QFETCH(bool, recordedRunFirst);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::filesystem::path folder = test::ToPath(dir.path());
    {
      // OUTPUTFOLDER points at "out" inside the temporary folder. The row's own lines follow, and
      // an empty row adds just a blank line.
      std::ofstream ini(folder / kSettingsFileName, std::ios::binary);
      ini << "OUTPUTFOLDER=" << (folder / "out").string() << "\n" << settings.toStdString() << "\n";
    }
    {
      // The store is written field by field; its scope ends before the check so that both front
      // ends read the finished file.
      FieldStore store(folder / kDefaultStoreFile);
      for (qsizetype i = 0; i < fields.size(); ++i) {
        const QStringList parts = fields[i].split(QLatin1Char(':'));
        store.Insert({0, "d", parts[0].toStdString(), parts[1].toStdString()});
        if (i == 0 && recordedRunFirst) {
          // The first run sees only the first field, so the fields stored after it count as
          // changes.
          QCOMPARE(test::RunCliInProcess(folder, {"generate"}).exit, 0);
        }
      }
    }
    const test::CliResult cli = test::RunCliInProcess(folder, {"check"});

    // Opened after the command line has run, on the same store path; the window's findings are
    // taken just after it is shown.
    auto window = std::make_unique<MainWindow>(
        MainWindowOptions{folder / kDefaultStoreFile, RunEnvironment{TABLESMITH_MEDIA_FOLDER}});
    window->show();
    const std::string wizard = FormatCheckText(window->findings());

    QCOMPARE(QString::fromStdString(wizard), QString::fromStdString(cli.out));
    // Exit code 2 when any line is an error, otherwise 0, so warnings alone still exit with 0.
    QCOMPARE(cli.exit, wizard.find("error: ") == std::string::npos ? 0 : 2);
    if (expected.isEmpty()) {
      // A row that expects nothing must give exactly the single "No problems." line.
      QCOMPARE(wizard, std::string("No problems.\n"));
    } else {
      QVERIFY2(wizard.find(expected.toStdString()) != std::string::npos, wizard.c_str());
    }
  }
};

QTEST_MAIN(FindingsAgreeWithCliTest)
#include "FindingsAgreeWithCliTest.moc"
