// The wizard's side of regeneration: the plan dialog before a run with edited
// files (answered here), and the Preview changes command. Offscreen.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>
#include <memory>

#include "UiTestSupport.h"
#include "ui/MainWindow.h"
#include "ui/Platform.h"

using namespace tablesmith;
using namespace tablesmith::ui;
using test::WhenModalOpens;

namespace {

// The handler that was installed before QuietHandler. initTestCase sets it before any test runs,
// and QuietHandler passes every message it does not drop on to it.
QtMessageHandler previousHandler = nullptr;
void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  // Only messages whose text contains "propagateSizeHints" are dropped; every other message is
  // forwarded unchanged.
  if (message.contains(QLatin1String("propagateSizeHints"))) return;
  previousHandler(type, context, message);
}

// A file that cannot be opened reads as an empty array, so a missing file and an empty one look
// the same to the comparisons that use this.
QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed open records the failure and returns from this helper only; the calling test goes on
// but is marked failed.
void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  // Truncate matters when the new content is shorter, as when the appended edit is chopped off
  // main.agc again.
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

// The plan's rows as "class path".
QStringList PlanRows(QDialog* dialog) {
  // If there is no "PLAN" table, the loop never runs and the list stays empty. The PREVIEWACTION
  // check relies on that to tell whether a plan was shown.
  auto* table = dialog->findChild<QTableWidget*>(QStringLiteral("PLAN"));
  QStringList rows;
  for (int row = 0; table && row < table->rowCount(); ++row) {
    // Column 0 holds the class and column 1 the path, which gives rows such as "edited main.agc".
    rows << table->item(row, 0)->text() + QLatin1Char(' ') + table->item(row, 1)->text();
  }
  return rows;
}

void SelectFile(QDialog* dialog, const QString& path) {
  auto* table = dialog->findChild<QTableWidget*>(QStringLiteral("PLAN"));
  // Unlike PlanRows, this assumes the table exists. The tests read DIFF straight after selecting,
  // so the dialog is relied on to fill it on selection.
  for (int row = 0; row < table->rowCount(); ++row) {
    if (table->item(row, 1)->text() == path) table->selectRow(row);
  }
}

QString DiffText(QDialog* dialog) {
  // Reads the diff as plain text, so the checks can match lines such as "-// mine" without markup.
  return dialog->findChild<QTextBrowser*>(QStringLiteral("DIFF"))->toPlainText();
}

}  // namespace

// Each test starts from the state init builds: a finished first run in a fresh temporary folder,
// with main.agc edited and the edition switched. cleanup destroys the window before the next init
// replaces the folder.
class RegenerationDialogTest : public QObject {
  Q_OBJECT

 private:
  // Owns the temporary folder that holds both the database and the output folder. It is replaced
  // in every init, which removes the previous test's files.
  std::unique_ptr<QTemporaryDir> folder_;
  std::unique_ptr<MainWindow> window_;
  QString output_;

  // For example, Out("main.agc") gives output_ + "/main.agc".
  QString Out(const char* name) const { return output_ + QLatin1Char('/') + QLatin1String(name); }
  void Click(const char* name) {
    // Clicks the main window's child with this object name. "BUTTON4" starts a run, as init's
    // summary check shows.
    QTest::mouseClick(window_->findChild<QWidget*>(QLatin1String(name)), Qt::LeftButton);
  }

 private slots:
  void initTestCase() {
    // The old handler is kept so QuietHandler can forward to it. Message boxes are then read from
    // MessageBox::history rather than answered on screen.
    previousHandler = qInstallMessageHandler(QuietHandler);
    MessageBox::setNoPersonPresent(true);
  }

  // A first run, then main.agc edited and the edition switched, so that the
  // next run would change the edited file.
  void init() {
    // A fresh folder for each test keeps earlier tests' runs from changing this test's plan.
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    output_ = folder_->filePath(QStringLiteral("out"));
    window_ = std::make_unique<MainWindow>(
        MainWindowOptions{folder_->filePath(QStringLiteral("DBFIELDS.sqlite")).toStdString(),
                          RunEnvironment{TABLESMITH_MEDIA_FOLDER}});
    window_->show();
    // The output folder is typed in before the run, so the files land in "out" next to
    // DBFIELDS.sqlite.
    window_->findChild<QLineEdit*>(QStringLiteral("OUTPUTFOLDER"))->setText(output_);
    // Clearing the history makes the first run's box the only entry, which the size check of 1
    // relies on.
    MessageBox::clearHistory();
    Click("BUTTON4");
    QCOMPARE(MessageBox::history().size(), 1);
    QVERIFY(MessageBox::history().back().text.startsWith(QLatin1String("Congratulatons... \n")));
    QCOMPARE(
        MessageBox::history().back().informative,
        QStringLiteral("Created 32, updated 0, left identical 0, kept 0, merged 0, removed 0."));
    // Appends "// mine\r\n", so main.agc no longer matches what the run wrote. The tests look for
    // this line to tell the user's edit apart from generated text.
    WriteFile(Out("main.agc"), ReadFile(Out("main.agc")) + "// mine\r\n");
    // Switching the edition changes what the next run would generate for main.agc. The diff checks
    // show startup.inc included in place of startup.scene, so the edited file now also has a
    // pending change.
    Click("AGKVERSION:RADIO1");
    QCOMPARE(window_->settings().AGKVERSION, std::string("AGK Classic"));
    // Cleared again, so each test sees only the boxes its own actions produce.
    MessageBox::clearHistory();
  }

  // The window goes first, so it never outlives the folder it writes into.
  void cleanup() { window_.reset(); }

  void previewShowsThePlanAndDifferencesAndWritesNothing() {
    QStringList rows;
    QString unified, sideBySide;
    bool canChoose = true;
    // The handler is armed before the click because the dialog's modal loop keeps Click from
    // returning until the dialog closes. The lambda stores what it sees in locals that the checks
    // read afterwards.
    WhenModalOpens([&](QDialog* dialog) {
      rows = PlanRows(dialog);
      // canChoose starts true, so a dialog that never opened fails the check as well as one that
      // offers MERGE.
      canChoose = dialog->findChild<QPushButton*>(QStringLiteral("MERGE")) != nullptr;
      SelectFile(dialog, QStringLiteral("main.agc"));
      unified = DiffText(dialog);
      // Index 1 of DIFFVIEW gives the side-by-side text; index 0 gave the unified text read just
      // before.
      dialog->findChild<QComboBox*>(QStringLiteral("DIFFVIEW"))->setCurrentIndex(1);
      sideBySide = DiffText(dialog);
      QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("CLOSE")), Qt::LeftButton);
    });
    Click("PREVIEWCHANGES");
    // main.agc is edited, startup.inc is new, startup.scene is stale (the old edition's file) and
    // list_.inc is unchanged.
    QVERIFY(rows.contains(QStringLiteral("edited main.agc")));
    QVERIFY(rows.contains(QStringLiteral("create startup.inc")));
    QVERIFY(rows.contains(QStringLiteral("stale startup.scene")));
    QVERIFY(rows.contains(QStringLiteral("identical list_.inc")));
    QVERIFY(!canChoose);
    QVERIFY2(
        unified.contains(QLatin1String("-#Include \"startup.scene\"\n+#Include \"startup.inc\"")),
        qPrintable(unified));
    // In the unified view, "-" marks the disk's lines and "+" the new generation's, so the user's
    // line shows as removed.
    QVERIFY(unified.contains(QLatin1String("-// mine")));
    QVERIFY2(sideBySide.contains(QLatin1String("On disk")), qPrintable(sideBySide));
    QVERIFY(!sideBySide.contains(QLatin1String("+#Include")));
    // With no new file and no message box, the preview did not run the generation.
    QVERIFY(!QFile::exists(Out("startup.inc")));
    QVERIFY(MessageBox::history().isEmpty());

    bool opened = false;
    // opened is set only when the plan has rows, so an empty dialog from the menu action fails
    // too.
    WhenModalOpens([&](QDialog* dialog) { opened = !PlanRows(dialog).isEmpty(); });
    window_->findChild<QAction*>(QStringLiteral("PREVIEWACTION"))->trigger();
    QVERIFY(opened);
  }

  // Unchanged files are hidden until asked for; a new file says so; the
  // merge view shows what a merge would make of an edited file.
  void theDialogHidesUnchangedFilesAndShowsNewFilesAndMerges() {
    int hidden = 0, hiddenAfterToggle = 0;
    QString created, image, merge, explanation;
    WhenModalOpens([&](QDialog* dialog) {
      auto* table = dialog->findChild<QTableWidget*>(QStringLiteral("PLAN"));
      // isRowHidden gives a bool, which adds as 0 or 1 to the count.
      for (int row = 0; row < table->rowCount(); ++row) hidden += table->isRowHidden(row);
      dialog->findChild<QCheckBox*>(QStringLiteral("SHOWIDENTICAL"))->setChecked(true);
      for (int row = 0; row < table->rowCount(); ++row)
        hiddenAfterToggle += table->isRowHidden(row);
      SelectFile(dialog, QStringLiteral("startup.inc"));
      created = DiffText(dialog);
      SelectFile(dialog, QStringLiteral("main.agc"));
      explanation = dialog->findChild<QLabel*>(QStringLiteral("EXPLANATION"))->text();
      // Index 2 of DIFFVIEW is the merge view.
      dialog->findChild<QComboBox*>(QStringLiteral("DIFFVIEW"))->setCurrentIndex(2);
      merge = DiffText(dialog);
    });
    Click("PREVIEWCHANGES");
    // 29 unchanged rows are hidden at first, matching "left identical 29" in the merge summary.
    // Checking SHOWIDENTICAL shows all of them.
    QCOMPARE(hidden, 29);
    QCOMPARE(hiddenAfterToggle, 0);
    QVERIFY2(created.startsWith(QLatin1String("New file")), qPrintable(created));
    QVERIFY(explanation.startsWith(QLatin1String("You edited this file")));
    QVERIFY2(merge.startsWith(QLatin1String("The merge is clean")), qPrintable(merge));
    QVERIFY(merge.contains(QLatin1String("+#Include \"startup.inc\"")));
    // The merge keeps the user's line, so it shows no "-// mine" while it still takes the new
    // include.
    QVERIFY(!merge.contains(QLatin1String("-// mine")));

    // An image not on disk yet is new, not "different".
    QVERIFY(QFile::remove(Out("media/Theme1/ok.png")));
    WhenModalOpens([&](QDialog* dialog) {
      // SHOWIDENTICAL is checked so the image's row is shown whatever class it has been given.
      dialog->findChild<QCheckBox*>(QStringLiteral("SHOWIDENTICAL"))->setChecked(true);
      SelectFile(dialog, QStringLiteral("media/Theme1/ok.png"));
      image = DiffText(dialog);
    });
    Click("PREVIEWCHANGES");
    QVERIFY2(image.startsWith(QLatin1String("New file")), qPrintable(image));
  }

  // Each edited file gets its own choice in the dialog.
  void aChoiceForOneFileIsTaken() {
    // The user's version is read before the run so it can be compared with the .orig file
    // afterwards.
    const QByteArray mine = ReadFile(Out("main.agc"));
    WhenModalOpens([](QDialog* dialog) {
      auto* choice = dialog->findChild<QComboBox*>(QStringLiteral("CHOICE:main.agc"));
      // A failed check here returns from the lambda only. WhenModalOpens then rejects the dialog
      // if it is still open, so the test fails without hanging.
      QVERIFY(choice);
      QCOMPARE(choice->currentText(), QStringLiteral("Keep mine, write .new"));
      // Overwrite for this file replaces the default "Keep mine, write .new": mine is saved as
      // main.agc.orig and no .new file appears.
      choice->setCurrentIndex(choice->findData(static_cast<int>(ConflictPolicy::Overwrite)));
      QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("APPLY")), Qt::LeftButton);
    });
    Click("BUTTON4");
    QCOMPARE(ReadFile(Out("main.agc.orig")), mine);
    QVERIFY(!QFile::exists(Out("main.agc.new")));
  }

  void cancelWritesNothingAndSaysNothing() {
    const QByteArray before = ReadFile(Out("main.agc"));
    WhenModalOpens([](QDialog* dialog) {
      QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("CANCEL")), Qt::LeftButton);
    });
    // Cancel must leave main.agc as it was, create no startup.inc and show no summary box.
    Click("BUTTON4");
    QCOMPARE(ReadFile(Out("main.agc")), before);
    QVERIFY(!QFile::exists(Out("startup.inc")));
    QVERIFY(MessageBox::history().isEmpty());
  }

  void mergeKeepsTheEditAndTakesTheNewGeneration() {
    QString heading;
    WhenModalOpens([&](QDialog* dialog) {
      // The title is read before MERGE closes the dialog.
      heading = dialog->windowTitle();
      QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("MERGE")), Qt::LeftButton);
    });
    Click("BUTTON4");
    QCOMPARE(heading, QStringLiteral("Files you edited"));
    const QByteArray merged = ReadFile(Out("main.agc"));
    // The merged file takes the new include line and still ends with the user's line.
    QVERIFY(merged.contains("#Include \"startup.inc\"\r\n"));
    QVERIFY(merged.endsWith("// mine\r\n"));
    QVERIFY(!QFile::exists(Out("startup.scene")));
    QCOMPARE(MessageBox::history().size(), 1);
    // 29 files are left identical, and one file each is created, updated, merged and removed;
    // startup.scene is the removed one.
    QVERIFY2(MessageBox::history().back().informative.startsWith(
                 QLatin1String("Created 1, updated 1, left identical 29, kept 0, merged 1, "
                               "removed 1.")),
             qPrintable(MessageBox::history().back().informative));
  }

  void staleFilesAloneAreConfirmedAndRemoved() {
    QByteArray main = ReadFile(Out("main.agc"));
    // Chops the 9 bytes of "// mine\r\n" (7 characters plus CR and LF), so the only thing left to
    // confirm is the stale startup.scene.
    main.chop(int(qstrlen("// mine\r\n")));
    WriteFile(Out("main.agc"), main);  // as the last run wrote it
    bool canChoosePolicy = true;
    WhenModalOpens([&](QDialog* dialog) {
      // Without an edited file, no MERGE button is offered; CONTINUE alone confirms the removal.
      canChoosePolicy = dialog->findChild<QPushButton*>(QStringLiteral("MERGE")) != nullptr;
      QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("CONTINUE")),
                        Qt::LeftButton);
    });
    Click("BUTTON4");
    QVERIFY(!canChoosePolicy);
    QVERIFY(!QFile::exists(Out("startup.scene")));
    QVERIFY(QFile::exists(Out("startup.inc")));
    QVERIFY(MessageBox::history().back().informative.contains(QLatin1String("removed 1.")));
  }

  void overwriteKeepsTheUsersVersionAsOrig() {
    // Overwrite must keep this content as main.agc.orig, write main.agc without the edit and name
    // the .orig file in the summary.
    const QByteArray mine = ReadFile(Out("main.agc"));
    WhenModalOpens([](QDialog* dialog) {
      QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("OVERWRITE")),
                        Qt::LeftButton);
    });
    Click("BUTTON4");
    QCOMPARE(ReadFile(Out("main.agc.orig")), mine);
    QVERIFY(!ReadFile(Out("main.agc")).contains("// mine"));
    QVERIFY(MessageBox::history().back().informative.contains(QLatin1String("main.agc.orig")));
  }
};

// QTEST_MAIN creates the QApplication the widgets and modal dialogs need.
QTEST_MAIN(RegenerationDialogTest)
#include "RegenerationDialogTest.moc"
