/*
 * Checks how the main window treats a data file written for older field definitions: the problems
 * list warns of the type change, a run asks whether to migrate the data, keep it or cancel, and a
 * menu action migrates copies of such a file. init generates a real project with kOldFields and a
 * data file of two records. It then stores NewFields and opens the window on the same output
 * folder, so every test starts with the "level" field changed from String to Integer.
 * WhenModalOpens scripts the dialog that a run or menu action opens, and cleanup destroys the
 * window before the next init replaces the folder.
 */
#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <fstream>
#include <memory>

#include "UiTestSupport.h"
#include "data/DataFile.h"
#include "data/RecordsCsv.h"
#include "model/FieldStore.h"
#include "run/GenerateProject.h"
#include "ui/FileDialog.h"
#include "ui/MainWindow.h"
#include "ui/Platform.h"

using namespace tablesmith;
using namespace tablesmith::ui;
using test::ToPath;
using test::WhenModalOpens;

namespace {

// Writes bytes unchanged in binary mode; the stream closes at the end of the statement.
void Write(const QString& file, const std::string& bytes) {
  std::ofstream(ToPath(file), std::ios::binary) << bytes;
}

// Reads a file's raw bytes; a missing file gives an empty string.
std::string Read(const QString& file) {
  std::ifstream in(ToPath(file), std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The definitions of the first, recorded run; "level" is a String here.
const FieldList kOldFields = {{1, "Record number", "id", "Integer"},
                              {2, "Name", "name", "String"},
                              {3, "Level", "level", "String"}};
// The same three definitions with "level" turned into an Integer. That is the only difference, so
// the only change listed is kChange.
FieldList NewFields() {
  FieldList fields = kOldFields;
  fields[2].FIELDTYPE = "Integer";
  return fields;
}

// Data-file bytes for CSV rows under the old fields' header, encoded as the old fields store them.
// Callers pass rows with empty ids.
std::string OldDataFile(const std::string& rows) {
  return WriteDataFile(ReadRecordsCsv("id,name,level\n" + rows, kOldFields));
}

// The wording used both by the finding in the problems list and by the entry in the migration
// dialog.
const QString kChange = QStringLiteral("field 3 `level` String -> Integer");

}  // namespace

// A project generated with a data file for the old fields, whose level field
// has since become an Integer.
class DataMigrationUiTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QTemporaryDir> folder_;
  std::unique_ptr<MainWindow> window_;
  // The bytes given to the first run as its data file. Tests compare the backup, or the untouched
  // file, with them.
  std::string oldData_;

  QString Path(const QString& name) const { return folder_->filePath(name); }
  // A file under the generated project folder "out".
  QString Out(const char* name) const { return Path(QStringLiteral("out/")) + name; }
  void Click(const char* name) {
    QTest::mouseClick(window_->findChild<QPushButton*>(QString::fromLatin1(name)), Qt::LeftButton);
  }
  // True if any current finding starts with the change text; the finding can carry more text after
  // it.
  bool WarnsOfTheChange() const {
    for (const Finding& finding : window_->findings()) {
      if (QString::fromStdString(finding.message).startsWith(kChange)) return true;
    }
    return false;
  }

 private slots:
  void initTestCase() {
    test::InstallQuietMessageHandler();
    MessageBox::setNoPersonPresent(true);
  }

  void init() {
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    ProjectSettings settings;
    // Only the output folder is set; the other settings keep their defaults, including the
    // TABLENAME used for the data file's path.
    settings.OUTPUTFOLDER = Path(QStringLiteral("out")).toStdString();
    // Two records, with levels 12 and 7; both convert to Integer without loss.
    oldData_ = OldDataFile(",Ann,12\n,Bob,7\n");
    // The data file goes under media/ with the table name as its file name, where the tests find
    // it as media/file.db.
    const RunReport first = GenerateProject(
        settings, kOldFields, RunEnvironment{TABLESMITH_MEDIA_FOLDER}, nullptr,
        {{std::filesystem::path("media") / settings.TABLENAME, oldData_, "TABLENAME"}});
    // Without a completed first run there is no recorded data file to migrate.
    QCOMPARE(first.outcome, RunReport::Outcome::Done);
    // The new fields are stored only after the run, so the run's record still holds the old ones,
    // and the window sees a difference.
    FieldStore(ToPath(Path(QStringLiteral("DBFIELDS.sqlite")))).InsertAll(NewFields(), false);
    window_ = std::make_unique<MainWindow>(MainWindowOptions{
        ToPath(Path(QStringLiteral("DBFIELDS.sqlite"))), RunEnvironment{TABLESMITH_MEDIA_FOLDER}});
    window_->show();
    // The window must point at the same output folder before it can compare the fields with what
    // that folder's run recorded.
    window_->findChild<QLineEdit*>(QStringLiteral("OUTPUTFOLDER"))
        ->setText(Path(QStringLiteral("out")));
    // Drops any box shown during setup so that tests count only their own.
    MessageBox::clearHistory();
  }

  // Destroys the window while the folder still exists; init replaces the folder for the next test.
  void cleanup() { window_.reset(); }

  void theProblemsListWarnsAndARunMigratesTheDataFile() {
    // The warning is there as soon as the window opens, before any run.
    QVERIFY(WarnsOfTheChange());
    QStringList listed;
    // Runs when the run's dialog opens: copies the listed changes, then chooses to migrate the
    // data.
    WhenModalOpens([&](QDialog* dialog) {
      auto* list = dialog->findChild<QListWidget*>(QStringLiteral("DATACHANGES"));
      for (int i = 0; i < list->count(); ++i) listed << list->item(i)->text();
      QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("MIGRATEDATA")),
                        Qt::LeftButton);
    });
    Click("BUTTON4");
    QCOMPARE(listed, QStringList{kChange});
    // The old data file is kept, byte for byte, as a .bak next to the new one.
    QCOMPARE(Read(Out("media/file.db.bak")), oldData_);
    // Read with the new fields, "12" and "7" are now integers, and the empty ids come back as 1
    // and 2.
    const RecordTable table = ReadDataFile(Read(Out("media/file.db")), NewFields());
    QCOMPARE(FormatRecordsCsv(table), std::string("id,name,level\n1,Ann,12\n2,Bob,7\n"));
    // The completion box's informative text reports the 2 records that were converted.
    QVERIFY(MessageBox::history().last().text.startsWith(QLatin1String("Congratulatons")));
    QVERIFY2(
        MessageBox::history().last().informative.contains(QLatin1String("Converted 2 records of ")),
        qPrintable(MessageBox::history().last().informative));
    // After a run with migration, the project matches the fields and the warning is gone.
    QVERIFY(!WarnsOfTheChange());
  }

  void cancelWritesNothingAndKeepLeavesTheDataFile() {
    // Snapshot of a generated program file, used to show that the cancel rewrote nothing.
    const std::string mainBefore = Read(Out("main.agc"));
    WhenModalOpens([](QDialog* dialog) {
      QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("CANCELDATA")),
                        Qt::LeftButton);
    });
    Click("BUTTON4");
    // Cancel stops the whole run: no completion box, no file changed, and the warning stays.
    QVERIFY(MessageBox::history().isEmpty());
    QCOMPARE(Read(Out("main.agc")), mainBefore);
    QVERIFY(WarnsOfTheChange());

    WhenModalOpens([](QDialog* dialog) {
      QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("KEEPDATA")),
                        Qt::LeftButton);
    });
    Click("BUTTON4");
    QVERIFY(MessageBox::history().last().text.startsWith(QLatin1String("Congratulatons")));
    // Keep lets the run finish but leaves the data file as the old fields wrote it, and makes no
    // backup.
    QCOMPARE(Read(Out("media/file.db")), oldData_);
    QVERIFY(!QFile::exists(Out("media/file.db.bak")));
  }

  // After the run that changed the fields, a copy of the old program's data
  // file is read with the fields the history recorded for it: only the data
  // file is asked for.
  void theMenuFindsTheFieldsOfACopyInTheHistory() {
    // A first run migrates, so the project's history now records which fields the old data file
    // had.
    WhenModalOpens([](QDialog* dialog) {
      QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("MIGRATEDATA")),
                        Qt::LeftButton);
    });
    Click("BUTTON4");
    const QString copy = Path(QStringLiteral("copy.db"));
    // A copy made with the old fields, outside the project folder.
    Write(copy, OldDataFile(",Cy,3\n"));
    FileDialog::setNextFileName(copy);
    // Only a file name is scripted, no answer: the fields of the copy are found in the history, so
    // no question is asked.
    window_->findChild<QAction*>(QStringLiteral("MIGRATEDATAFILE"))->trigger();
    QCOMPARE(FormatRecordsCsv(ReadDataFile(Read(copy), NewFields())),
             std::string("id,name,level\n1,Cy,3\n"));
  }

  // "high" cannot become an Integer, so migrating this copy would lose a value, and the menu asks
  // first.
  void theMenuMigratesACopyAskingBeforeItLosesValues() {
    const QString copy = Path(QStringLiteral("copy.db"));
    const std::string old = OldDataFile(",Ann,high\n,Bob,7\n");
    Write(copy, old);
    FileDialog::setNextFileName(copy);
    MessageBox::setNextAnswer(QMessageBox::No);
    window_->findChild<QAction*>(QStringLiteral("MIGRATEDATAFILE"))->trigger();
    // The question names record 1 of 2, the field, both types and the value that would be lost.
    QVERIFY2(MessageBox::history().last().text.contains(
                 QLatin1String("record 1 of 2, field level (String -> Integer): \"high\"")),
             qPrintable(MessageBox::history().last().text));
    // After No, the copy is untouched and has no backup.
    QCOMPARE(Read(copy), old);
    QVERIFY(!QFile::exists(copy + QStringLiteral(".bak")));

    FileDialog::setNextFileName(copy);
    MessageBox::setNextAnswer(QMessageBox::Yes);
    window_->findChild<QAction*>(QStringLiteral("MIGRATEDATAFILE"))->trigger();
    // After Yes, the original is kept as .bak, "high" becomes 0 and 7 is kept; the report counts
    // the 1 lost value.
    QCOMPARE(Read(copy + QStringLiteral(".bak")), old);
    QCOMPARE(FormatRecordsCsv(ReadDataFile(Read(copy), NewFields())),
             std::string("id,name,level\n1,Ann,0\n2,Bob,7\n"));
    QVERIFY2(MessageBox::history().last().text.contains(QLatin1String("1 value was lost")),
             qPrintable(MessageBox::history().last().text));
  }
};

QTEST_MAIN(DataMigrationUiTest)
#include "DataMigrationUiTest.moc"
