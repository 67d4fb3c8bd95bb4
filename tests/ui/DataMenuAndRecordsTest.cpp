/*
 * Drives the main window's data features through Qt Test: importing, exporting and deleting field
 * definitions, the list preview of records, rewriting a records file for changed fields, and
 * generating a data file. Each test gets a fresh temporary folder from init, seeds a field store
 * there with Open, and then works the window through the object names of its controls. MessageBox
 * and FileDialog are given their answers in advance with setNextAnswer and setNextFileName, and
 * MessageBox::history records each box that was shown, so a test can check its count, icon and
 * wording. The history is cleared before each test and, where a test has several steps, between
 * steps.
 */
#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>
#include <fstream>
#include <memory>

#include "UiTestSupport.h"
#include "data/DataFile.h"
#include "data/DefinitionsFile.h"
#include "data/RecordsCsv.h"
#include "model/FieldStore.h"
#include "ui/FileDialog.h"
#include "ui/MainWindow.h"
#include "ui/Platform.h"
#include "ui/ScreenPreview.h"

using namespace tablesmith;
using namespace tablesmith::ui;
using test::ToPath;

namespace {

// Binary mode writes the bytes unchanged, so a "\n" in a test's CSV is not turned into CR LF on
// Windows. The temporary stream is flushed and closed at the end of the statement, before the
// window reads the file.
void Write(const QString& file, const std::string& bytes) {
  std::ofstream(ToPath(file), std::ios::binary) << bytes;
}

// Reads the whole file as raw bytes. A missing file leaves the stream failed, so the iterators
// meet at once and the result is an empty string. The extra parentheses keep the first iterator
// from being parsed as a function declaration.
std::string Read(const QString& file) {
  std::ifstream in(ToPath(file), std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Four definitions with ids 1 to 4 and the types Integer, String, String and Float. Tests pick
// them by position: kFields[0] is "id" and kFields[3] is "price", and the CSV headers below list
// the four names in this order.
const FieldList kFields = {{1, "Record number", "id", "Integer"},
                           {2, "Name", "name", "String"},
                           {3, "Surname", "surname", "String"},
                           {4, "Price", "price", "Float"}};

}  // namespace

class DataMenuAndRecordsTest : public QObject {
  Q_OBJECT

 private:
  // Recreated in init for every test, so no store or CSV file carries over from one test to the
  // next; replacing the pointer deletes the previous folder.
  std::unique_ptr<QTemporaryDir> folder_;

  // Absolute path of a file name inside this test's temporary folder.
  QString Path(const char* name) const { return folder_->filePath(QString::fromLatin1(name)); }

  // The store file is filled before the window exists, so the window loads these definitions when
  // it is constructed. With the default empty list, the window starts with no fields.
  std::unique_ptr<MainWindow> Open(const FieldList& fields = {}) {
    FieldStore(ToPath(Path("DBFIELDS.sqlite"))).InsertAll(fields, false);
    auto window = std::make_unique<MainWindow>(MainWindowOptions{
        ToPath(Path("DBFIELDS.sqlite")), RunEnvironment{TABLESMITH_MEDIA_FOLDER}});
    window->show();
    return window;
  }
  // Looks up a menu action by its object name and fires it as a menu click would. If the name is
  // not found, QVERIFY2 fails the test and returns from this helper only.
  static void Trigger(MainWindow& window, const char* action) {
    auto* found = window.findChild<QAction*>(QString::fromLatin1(action));
    QVERIFY2(found, action);
    found->trigger();
  }
  // Number of rows in the field list's model, one per stored definition, as the tests compare it
  // with store counts.
  static int ListRows(MainWindow& window) {
    return window.findChild<QTableView*>(QStringLiteral("LIST"))->model()->rowCount();
  }
  // Collects the text of each row that the list preview named IMAGE2 draws, so tests can compare
  // plain strings.
  static std::vector<std::string> PreviewRows(MainWindow& window) {
    std::vector<std::string> rows;
    for (const TextItem& row :
         window.findChild<ScreenPreview*>(QStringLiteral("IMAGE2"))->List().rows) {
      rows.push_back(row.text);
    }
    return rows;
  }

 private slots:
  // Runs once for the whole test program: quiets Qt's log output and makes message boxes take the
  // answers set in advance instead of waiting for a click.
  void initTestCase() {
    test::InstallQuietMessageHandler();
    MessageBox::setNoPersonPresent(true);
  }
  // A new folder and an empty message history before every test function.
  void init() {
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    MessageBox::clearHistory();
  }

  // Over a list that holds definitions the user chooses: add after them,
  // replace them, or cancel.
  void importAddsOrReplacesAsChosenAndReloadsTheList() {
    // Starts with only the "id" definition stored, so the field list is not empty and the import
    // asks first whether to add or replace. Adding the four imported definitions after it gives 1
    // + 4 = 5 rows.
    auto window = Open({kFields[0]});
    Write(Path("defs.json"), FormatFieldsJson(kFields));
    // Steps run in order against the same window. No adds (5 rows), Cancel leaves the 5 rows and
    // shows only the question, and Yes replaces everything with the file's 4 rows.
    const struct {
      QMessageBox::StandardButton answer;
      int rows;
      const char* told;  // the start of the last message; empty for none
    } cases[] = {{QMessageBox::No, 5, "4 field definitions were added from "},
                 {QMessageBox::Cancel, 5, ""},
                 {QMessageBox::Yes, 4, "4 field definitions were imported from "}};
    for (const auto& step : cases) {
      // Cleared on each pass so the counts below cover only this step's boxes.
      MessageBox::clearHistory();
      FileDialog::setNextFileName(Path("defs.json"));
      MessageBox::setNextAnswer(step.answer);
      Trigger(*window, "IMPORTDEFINITIONS");
      QCOMPARE(FileDialog::lastCaption(), QStringLiteral("Import Definitions"));
      QCOMPARE(ListRows(*window), step.rows);
      // A step that imports shows the question and then a report (2 boxes); a cancelled step shows
      // the question alone (1 box).
      QCOMPARE(MessageBox::history().size(), *step.told ? 2 : 1);
      QVERIFY(MessageBox::history().first().text.startsWith(QLatin1String("The field list holds")));
      if (*step.told) {
        QVERIFY2(MessageBox::history().last().text.startsWith(QLatin1String(step.told)),
                 qPrintable(MessageBox::history().last().text));
      }
    }
    // After the final Yes replaced the list, the store runs from kFields' first name to its last,
    // "price".
    QCOMPARE(window->store().All().front().FIELDNAME, kFields.front().FIELDNAME);
    QCOMPARE(window->store().All().back().FIELDNAME, std::string("price"));
  }

  // Several selected rows go with one question and one Delete.
  void severalRowsAreDeletedWithOneQuestion() {
    auto window = Open(kFields);
    auto* list = window->findChild<QTableView*>(QStringLiteral("LIST"));
    // Rows 1 and 2 (Name and Surname) are selected as whole rows; ClearAndSelect drops any
    // selection the window made when it opened.
    list->selectionModel()->select(
        QItemSelection(list->model()->index(1, 0), list->model()->index(2, 0)),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // Answering No removes nothing, so all 4 rows stay.
    MessageBox::setNextAnswer(QMessageBox::No);
    window->DeleteField();
    QCOMPARE(ListRows(*window), 4);
    MessageBox::setNextAnswer(QMessageBox::Yes);
    window->DeleteField();
    // One question per DeleteField call, and the second one counts the 2 highlighted rows instead
    // of asking once per row.
    QCOMPARE(MessageBox::history().size(), 2);
    QCOMPARE(MessageBox::history().last().text,
             QStringLiteral("Are you sure you want to delete the 2 highlighted records?"));
    // Only "id" and "price" are left, so exactly the selected rows 1 and 2 were deleted.
    const FieldList left = window->store().All();
    QCOMPARE(left.size(), std::size_t(2));
    QCOMPARE(left[0].FIELDNAME, kFields[0].FIELDNAME);
    QCOMPARE(left[1].FIELDNAME, kFields[3].FIELDNAME);
  }

  void aBadImportChangesNothingAndNamesRowAndColumn() {
    auto window = Open(kFields);
    // Raw bytes of the store before the failed import, used to show that nothing was written to
    // it.
    const std::string before = Read(Path("DBFIELDS.sqlite"));
    // Counting the header as row 1, "ok,a,String" is row 2 and "bad,b,Text" is row 3. The warning
    // must point at row 3, column FIELDTYPE, where the type Text appears.
    Write(Path("bad.csv"), "FIELD_DESCRPTION,FIELDNAME,FIELDTYPE\nok,a,String\nbad,b,Text\n");
    FileDialog::setNextFileName(Path("bad.csv"));
    Trigger(*window, "IMPORTDEFINITIONS");
    QCOMPARE(MessageBox::history().last().icon, QMessageBox::Warning);
    QVERIFY2(MessageBox::history().last().text.contains(QStringLiteral("row 3, column FIELDTYPE")),
             qPrintable(MessageBox::history().last().text));
    QCOMPARE(ListRows(*window), 4);
    // The store's bytes are unchanged even though row 2 was usable: a file with any bad row
    // imports nothing.
    QCOMPARE(Read(Path("DBFIELDS.sqlite")), before);
    // A cancelled dialog does nothing at all.
    MessageBox::clearHistory();
    // An empty file name is how the scripted dialog reports a cancel.
    FileDialog::setNextFileName(QString());
    Trigger(*window, "IMPORTDEFINITIONS");
    QVERIFY(MessageBox::history().isEmpty());
  }

  // Exports twice, to a CSV file and to a JSON file. The expected bytes are made by the same
  // formatter, chosen by the file's extension, from what the store holds.
  void exportWritesTheFormByExtension() {
    auto window = Open(kFields);
    for (const char* name : {"out.csv", "out.json"}) {
      FileDialog::setNextFileName(Path(name));
      Trigger(*window, "EXPORTDEFINITIONS");
      const FieldList stored = window->store().All();
      QCOMPARE(Read(Path(name)), QByteArray(name).endsWith("json") ? FormatFieldsJson(stored)
                                                                   : FormatFieldsCsv(stored));
    }
    // Exporting shows no message box at all.
    QVERIFY(MessageBox::history().isEmpty());
  }

  void theListPreviewShowsTheFirstRecords() {
    auto window = Open(kFields);
    // With no records file chosen, the preview shows sample rows made from the field names.
    const std::vector<std::string> samples = PreviewRows(*window);
    QCOMPARE(samples.front(), std::string("1: name surname: "));

    std::string csv = "id,name,surname,price\n";
    // Thirty records with empty ids, more than the preview shows. "Müller" checks that non-ASCII
    // UTF-8 text reaches the preview intact.
    for (int i = 1; i <= 30; ++i) csv += ",Name" + std::to_string(i) + ",Müller,1.5\n";
    Write(Path("records.csv"), csv);
    FileDialog::setNextFileName(Path("records.csv"));
    // The scripted file dialog answers this button with records.csv, and the chosen path then
    // appears in the RECORDSFILE entry.
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("LOOKUPRECORDS")),
                      Qt::LeftButton);
    QCOMPARE(window->findChild<QLineEdit*>(QStringLiteral("RECORDSFILE"))->text(),
             Path("records.csv"));
    std::vector<std::string> rows = PreviewRows(*window);
    // Shows that the preview stops at 20 of the 30 records. Its rows are numbered 1 to 20 even
    // though every id in the file is empty.
    QCOMPARE(rows.size(), std::size_t(20));  // LISTMAXRECORDS rows
    QCOMPARE(rows[0], std::string("1: Name1 Müller: "));
    QCOMPARE(rows[19], std::string("20: Name20 Müller: "));

    // Fewer rows on the list tab's setting.
    window->findChild<QLineEdit*>(QStringLiteral("LISTMAXRECORDS"))->setText(QStringLiteral("3"));
    // Typing into the list tab's setting is enough to redraw the preview; no other action is
    // needed.
    QCOMPARE(PreviewRows(*window).size(), std::size_t(3));

    // A file that cannot be used: the note says where, the preview falls back to samples.
    Write(Path("records.csv"),
          "id,name,surname,price\n1,a,b,not a number at all and more words here\n");
    // Same file, rewritten with a price that is not a number. The trailing space makes the entry's
    // text differ from the one already there, so the file is read again, and the note shows that
    // the file was still found.
    window->findChild<QLineEdit*>(QStringLiteral("RECORDSFILE"))
        ->setText(Path("records.csv") + " ");
    auto* note = window->findChild<QLabel*>(QStringLiteral("RECORDSNOTE"));
    QVERIFY(note->isVisible());
    // Row 2 is the first record after the header, and price is the Float column.
    QVERIFY2(note->text().contains(QStringLiteral("row 2, column price (Float)")),
             qPrintable(note->text()));
    // When the file cannot be used, the preview falls back to the sample row made from the field
    // names.
    QCOMPARE(PreviewRows(*window).front(), std::string("1: name surname: "));
    // A run would refuse the file, so the problems count has it; the note
    // gets the height its wrapped text needs, even in a short window.
    auto* count = window->findChild<QPushButton*>(QStringLiteral("PROBLEMS:COUNT"));
    // The same bad file is counted as one error in the problems list, under a finding that starts
    // with "Initial records: ".
    QCOMPARE(count->text(), QStringLiteral("1 error"));
    QVERIFY(window->findings().back().message.rfind("Initial records: ", 0) == 0);
    // A wide but short window; processEvents lets the layout settle before the heights are
    // measured.
    window->resize(900, 430);
    QApplication::processEvents();
    // The note needs more than one and a half line heights at its width, so it wraps. This makes
    // the next check meaningful.
    QVERIFY(note->heightForWidth(note->width()) > note->fontMetrics().height() * 3 / 2);
    QVERIFY2(note->height() >= note->heightForWidth(note->width()),
             qPrintable(QStringLiteral("%1 < %2")
                            .arg(note->height())
                            .arg(note->heightForWidth(note->width()))));
    // Clearing the file name removes its finding again.
    window->findChild<QLineEdit*>(QStringLiteral("RECORDSFILE"))->clear();
    QCOMPARE(count->text(), QStringLiteral("No problems"));
  }

  // A file that no longer fits the fields is rewritten in one click, the old
  // one kept, and the problem goes.
  void updateTheFileRewritesItForTheFields() {
    auto window = Open(kFields);
    // This file has a "colour" column where the fields expect "surname", and "cheap" in the Float
    // price column.
    Write(Path("old.csv"), "id,name,colour,price\n,Ann,red,cheap\n,Bo,blue,2.5\n");
    window->findChild<QLineEdit*>(QStringLiteral("RECORDSFILE"))->setText(Path("old.csv"));
    auto* update = window->findChild<QPushButton*>(QStringLiteral("UPDATERECORDS"));
    // QTRY_VERIFY keeps the event loop running until the update button appears or the wait times
    // out, because the file is checked after the text changes.
    QTRY_VERIFY(update->isVisibleTo(window.get()));
    // Ok answers the report box shown after the rewrite, which quotes the value "cheap" that could
    // not be kept.
    MessageBox::setNextAnswer(QMessageBox::Ok);
    QTest::mouseClick(update, Qt::LeftButton);
    QVERIFY2(MessageBox::history().last().text.contains(QStringLiteral("\"cheap\"")),
             qPrintable(MessageBox::history().last().text));
    // The backup holds the original bytes exactly.
    QCOMPARE(Read(Path("old.csv.bak")),
             std::string("id,name,colour,price\n,Ann,red,cheap\n,Bo,blue,2.5\n"));
    // The header now follows the fields. The colour column is dropped, surname is empty, "cheap"
    // becomes 0, 2.5 is kept, and the ids stay empty.
    QCOMPARE(Read(Path("old.csv")), std::string("id,name,surname,price\n,Ann,,0\n,Bo,,2.5\n"));
    // Once the file fits the fields, the update button hides again.
    QTRY_VERIFY(!update->isVisibleTo(window.get()));
  }

  void generateWritesTheRecordsOrRefusesBeforeWriting() {
    auto window = Open(kFields);
    // The output folder does not exist yet, so its absence afterwards shows that the refused run
    // wrote nothing at all.
    const QString output = Path("out");
    window->findChild<QLineEdit*>(QStringLiteral("OUTPUTFOLDER"))->setText(output);
    Write(Path("bad.csv"), "id,name,surname,price\n1,a,b,cheap\n");
    window->findChild<QLineEdit*>(QStringLiteral("RECORDSFILE"))->setText(Path("bad.csv"));
    // BUTTON4 starts the run.
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("BUTTON4")), Qt::LeftButton);
    QCOMPARE(MessageBox::history().last().icon, QMessageBox::Warning);
    QVERIFY2(MessageBox::history().last().text.contains(
                 QStringLiteral("row 2, column price (Float): \"cheap\" is not a decimal number")),
             qPrintable(MessageBox::history().last().text));
    // The run refused the bad records before writing; it did not even create the output folder.
    QVERIFY(!QDir(output).exists());

    // Two records that fit the fields; -1 is a valid Float.
    const std::string csv = "id,name,surname,price\n,Ann,Lee,2.5\n,Bo,Ng,-1\n";
    Write(Path("good.csv"), csv);
    window->findChild<QLineEdit*>(QStringLiteral("RECORDSFILE"))->setText(Path("good.csv"));
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("BUTTON4")), Qt::LeftButton);
    // The data file written must equal what the data-file writer makes from the same CSV read with
    // the stored fields.
    QCOMPARE(Read(output + QStringLiteral("/media/file.db")),
             WriteDataFile(ReadRecordsCsv(csv, window->store().All())));
  }
};

// Creates the QApplication and runs each private slot in turn, with init before each test
// function.
QTEST_MAIN(DataMenuAndRecordsTest)
#include "DataMenuAndRecordsTest.moc"
