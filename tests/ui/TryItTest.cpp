// Try it: the generated program in the wizard's window, played with the
// mouse, keys and wheel; its data kept in the project's data folder; errors
// shown with file, line and text.
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QWheelEvent>
#include <QtTest>

#include "UiTestSupport.h"
#include "data/DataFile.h"
#include "play/ScriptedPlay.h"
#include "support/TestSupport.h"
#include "ui/Platform.h"
#include "ui/PlayerView.h"
#include "ui/TryItWindow.h"

namespace tablesmith::ui {
namespace {

// Gives the running program's engine state (sprites, edit boxes, focused edit box) for the checks;
// a player must be running.
const agk::Engine& EngineOf(TryItWindow& window) { return window.view().player()->GetEngine(); }

int GlobalOf(TryItWindow& window, const char* name) {
  // Reads an integer global of the generated program, such as the sprite id held in
  // "list_insert_img_id".
  return window.view().player()->Global(name)->integer;
}

// Clicks the middle of a sprite or edit box, at its place in the window.
void ClickAt(TryItWindow& window, float x, float y) {
  // FromVirtual maps the program's own coordinates to pixels in the view, so clicks land on what
  // the program drew whatever the window's size.
  const QPoint point = window.view().FromVirtual(QPointF(x, y)).toPoint();
  QTest::mousePress(&window.view(), Qt::LeftButton, {}, point);
  QTest::qWait(80);
  QTest::mouseRelease(&window.view(), Qt::LeftButton, {}, point);
}

void ClickSprite(TryItWindow& window, const char* global) {
  const agk::Sprite& sprite = EngineOf(window).sprites.at(GlobalOf(window, global));
  // Clicks the sprite's centre: a sprite at x 100 with width 40 is clicked at x 120.
  ClickAt(window, sprite.x + sprite.width / 2, sprite.y + sprite.height / 2);
}

std::string FirstRow(TryItWindow& window) {
  const auto rows = ShownRows(EngineOf(window));
  // With no rows shown, an empty string comes back. substr(0, 4) on it gives empty text without
  // throwing, so QTRY keeps waiting.
  return rows.empty() ? std::string() : rows.front();
}

class TryItTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { test::InstallQuietMessageHandler(); }

  void PlaysWithMouseKeysAndWheelAndKeepsItsData() {
    test::TempDir project;
    const FieldList fields = {test::F("id", "Integer"), test::F("name", "String")};
    {
      // The inner block destroys the window before file.db is read, so the check sees only what
      // the window left on disk.
      TryItWindow window(TABLESMITH_MEDIA_FOLDER, project / "data");
      window.TryGenerated(ProjectSettings{}, fields);
      window.show();
      QVERIFY(QTest::qWaitForWindowExposed(&window));
      // 20 rows are on the list's screen once the first frames have run.
      QTRY_COMPARE(ShownRows(EngineOf(window)).size(), std::size_t{20});

      ClickSprite(window, "list_insert_img_id");
      // Insert opens a form with two edit boxes, one for each field.
      QTRY_COMPARE(EngineOf(window).editBoxes.size(), std::size_t{2});
      const agk::EditBox& name =
          EngineOf(window).editBoxes.at(GlobalOf(window, "form_name_edit_ID"));
      // Clicks 5 pixels inside the left edge at mid height to focus the name box.
      ClickAt(window, name.x + 5, name.y + name.height / 2);
      QTRY_COMPARE(EngineOf(window).focusedEditBox, GlobalOf(window, "form_name_edit_ID"));
      QTest::keyClicks(&window.view(), "Axe");
      QTRY_COMPARE(EngineOf(window).editBoxes.at(GlobalOf(window, "form_name_edit_ID")).text,
                   std::string("Axe"));
      ClickSprite(window, "form_okbtn_img_ID");
      QTRY_VERIFY(EngineOf(window).editBoxes.empty());

      QWheelEvent wheel(QPointF(10, 10), window.view().mapToGlobal(QPointF(10, 10)), QPoint(),
                        QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(&window.view(), &wheel);
      // A wheel delta of -120 moves the list so its first row reads "11: ", and Key_Up moves it
      // back one row to "10: ".
      QTRY_COMPARE(FirstRow(window).substr(0, 4), std::string("11: "));
      QTest::keyClick(&window.view(), Qt::Key_Up);
      QTRY_COMPARE(FirstRow(window).substr(0, 4), std::string("10: "));

      const QImage screenshot = window.view().Screenshot();
      // The screenshot is checked at 1280 by 720.
      QCOMPARE(screenshot.size(), QSize(1280, 720));
    }
    const RecordTable data = ReadDataFile(test::ReadBytes(project / "data" / "file.db"), fields);
    // The 30 starting records plus the inserted one make 31, and the last holds "Axe" in its name
    // column.
    QCOMPARE(data.records.size(), std::size_t{31});
    QCOMPARE(std::get<std::string>(data.records.back()[1]), std::string("Axe"));

    // A second try starts with the saved records; Reset data starts afresh.
    TryItWindow again(TABLESMITH_MEDIA_FOLDER, project / "data");
    again.TryGenerated(ProjectSettings{}, fields);
    // One frame is run first, because the program reads its data during its frames.
    again.view().player()->RunFrame({});
    QCOMPARE(again.view().player()->Global("prg_total_records")->integer, 31);
    // Reset data drops the saved record, bringing the count back to 30.
    again.ResetData();
    QCOMPARE(again.view().player()->Global("prg_total_records")->integer, 30);
  }

  // With KEYBOARD=1 the keys reach the program, Tab and Shift+Tab too, rather
  // than moving the focus to the window's buttons.
  void KeyboardOptionTakesTabAndShiftTab() {
    test::TempDir project;
    const FieldList fields = {test::F("id", "Integer"), test::F("name", "String")};
    ProjectSettings settings;
    settings.KEYBOARD = 1;
    TryItWindow window(TABLESMITH_MEDIA_FOLDER, project / "data");
    window.TryGenerated(settings, fields);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The view needs focus for the key clicks to reach it.
    window.view().setFocus();
    QTRY_COMPARE(ShownRows(EngineOf(window)).size(), std::size_t{20});

    QTest::keyClick(&window.view(), Qt::Key_Down);
    QTRY_COMPARE(GlobalOf(window, "prg_current_record"), 1);
    QTest::keyClick(&window.view(), Qt::Key_Return);
    QTRY_COMPARE(EngineOf(window).editBoxes.size(), std::size_t{2});
    QTest::keyClick(&window.view(), Qt::Key_Tab);
    QTRY_COMPARE(EngineOf(window).focusedEditBox, GlobalOf(window, "form_id_edit_ID"));
    // With KEYBOARD set, Tab moves focus between the program's edit boxes while the view keeps Qt
    // focus.
    QVERIFY(window.view().hasFocus());
    // Shift is pressed on its own and held for 100 ms before Backtab arrives, then released
    // afterwards.
    QTest::keyPress(&window.view(), Qt::Key_Shift);
    QTest::qWait(100);
    QTest::keyClick(&window.view(), Qt::Key_Backtab, Qt::ShiftModifier);
    QTRY_COMPARE(EngineOf(window).focusedEditBox, GlobalOf(window, "form_name_edit_ID"));
    QTest::keyRelease(&window.view(), Qt::Key_Shift);
    // Escape closes the form, leaving no edit boxes.
    QTest::keyClick(&window.view(), Qt::Key_Escape);
    QTRY_VERIFY(EngineOf(window).editBoxes.empty());
  }

  // A change of fields converts the records of earlier tries (the old file
  // kept as .bak); a value that does not convert asks, and Reset data starts
  // afresh. The program never reads records with the wrong layout.
  void KeepsItsRecordsAcrossAFieldChange() {
    test::TempDir project;
    const auto total = [](TryItWindow& window) {
      // prg_total_records is set during the program's frames, so a frame is run before it is read.
      window.view().player()->RunFrame({});
      return window.view().player()->Global("prg_total_records")->integer;
    };
    const FieldList before = {test::F("id", "Integer"), test::F("name", "String")};
    {
      TryItWindow window(TABLESMITH_MEDIA_FOLDER, project / "data");
      window.TryGenerated(ProjectSettings{}, before);
      // A first try starts with 30 demo records.
      QCOMPARE(total(window), 30);
    }
    const FieldList added = {test::F("id", "Integer"), test::F("name", "String"),
                             test::F("level", "Integer")};
    {
      TryItWindow window(TABLESMITH_MEDIA_FOLDER, project / "data");
      window.TryGenerated(ProjectSettings{}, added);
      // Adding a field converts all 30 records. The new Integer column is 0, existing names such
      // as "Demo Field" stay, and the old file is kept as file.db.bak.
      QCOMPARE(total(window), 30);
      const RecordTable data = ReadDataFile(test::ReadBytes(project / "data" / "file.db"), added);
      QCOMPARE(std::get<std::string>(data.records[4][1]), std::string("Demo Field"));
      QCOMPARE(std::get<std::int32_t>(data.records[4][2]), 0);
      QVERIFY(std::filesystem::exists(project / "data" / "file.db.bak"));
      QVERIFY(window.findChild<QLabel*>(QStringLiteral("TRYITSTATUS"))
                  ->text()
                  .contains(QStringLiteral("Converted 30 records")));
    }
    // "Demo Field" is no number: the user is asked, and chooses Reset data.
    const FieldList retyped = {test::F("id", "Integer"), test::F("name", "Integer")};
    // The answer is set before the question is asked. No leads to fresh data here: record 4's name
    // now holds 5 rather than a converted value.
    MessageBox::setNextAnswer(QMessageBox::No);
    TryItWindow window(TABLESMITH_MEDIA_FOLDER, project / "data");
    window.TryGenerated(ProjectSettings{}, retyped);
    QVERIFY(MessageBox::history().last().text.contains(QStringLiteral("\"Demo Field\"")));
    QCOMPARE(total(window), 30);
    const RecordTable data = ReadDataFile(test::ReadBytes(project / "data" / "file.db"), retyped);
    QCOMPARE(std::get<std::int32_t>(data.records[4][1]), 5);
  }

  // A project's own theme plays from the folder a run copies it from.
  void PlaysAProjectsOwnTheme() {
    test::TempDir project;
    const std::filesystem::path own = project / "themes" / "Mine";
    std::filesystem::create_directories(own);
    // Theme1's images are copied into themes/Mine, and that folder is passed as the theme's
    // source, so the program plays without errors from the project's own theme.
    for (const auto& image : std::filesystem::directory_iterator(
             std::filesystem::path(TABLESMITH_MEDIA_FOLDER) / "Theme1")) {
      std::filesystem::copy_file(image.path(), own / image.path().filename());
    }
    ProjectSettings settings;
    settings.THEME = "Mine";
    TryItWindow window(TABLESMITH_MEDIA_FOLDER, project / "data");
    window.TryGenerated(settings, {test::F("id", "Integer")}, {}, own);
    window.view().player()->RunFrame({});
    QVERIFY2(window.errorText().isEmpty(), qPrintable(window.errorText()));
    QCOMPARE(ShownRows(EngineOf(window)).size(), std::size_t{20});
  }

  // The first frame reads a large data file: the window shows that the
  // program is busy, answers meanwhile, and Stop ends the program.
  void AnswersAndStopsWhileALargeDataFileLoads() {
    test::TempDir project;
    const FieldList fields = {test::F("id", "Integer"),       test::F("name", "String"),
                              test::F("surname", "String"),   test::F("price", "Float"),
                              test::F("quantity", "Integer"), test::F("note", "String")};
    RecordTable table;
    table.fields = fields;
    // 99,999 records of six fields give a large enough file that loading cannot finish before
    // TryGenerated returns.
    for (int i = 1; i <= 99'999; ++i) {
      const std::string text = "Record " + std::to_string(i);
      table.records.push_back({i, text, text, 0.5f, i, text});
    }
    TryItWindow window(TABLESMITH_MEDIA_FOLDER, project / "data");
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const ProjectSettings settings;
    QElapsedTimer clock;
    clock.start();
    window.TryGenerated(settings, fields, {{settings.TABLENAME, WriteDataFile(table)}});
    // TryGenerated must return within a second and leave the view busy, with the progress bar
    // showing.
    QVERIFY2(clock.elapsed() < 1000, "Try it waited for the whole load");
    QVERIFY(window.view().busy());
    auto* progress = window.findChild<QProgressBar*>(QStringLiteral("TRYITPROGRESS"));
    auto* status = window.findChild<QLabel*>(QStringLiteral("TRYITSTATUS"));
    QVERIFY(progress->isVisible());
    QVERIFY(status->text().contains(QStringLiteral("busy")));

    bool answered = false;
    // The single shot runs only if the window's event loop turns, so answered proves the window
    // responds during the load.
    QTimer::singleShot(0, &window, [&answered] { answered = true; });
    QTRY_VERIFY(answered);

    // Stop ends the program at once: not busy, progress hidden, no player, status "Stopped" and no
    // error.
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("TRYITSTOP")), Qt::LeftButton);
    QVERIFY(!window.view().busy());
    QVERIFY(!progress->isVisible());
    QVERIFY(!window.view().player());
    QVERIFY(status->text().startsWith(QStringLiteral("Stopped")));
    QVERIFY(window.errorText().isEmpty());
  }

  void ShowsCompileAndRuntimeErrorsWithFileLineAndText() {
    test::TempDir output;
    ProjectSettings settings;
    settings.OUTPUTFOLDER = output.path().string();
    TryItWindow window(TABLESMITH_MEDIA_FOLDER, output / "data");
    window.TryGenerated(settings, {test::F("id", "Integer")});

    test::WriteBytes(output / "main.agc", "x = 1\r\nShowAll(x)\r\n");
    window.TryOutputFolder();
    QVERIFY(window.errorText().contains(QStringLiteral("main.agc:2:1")));
    QVERIFY(window.errorText().contains(QStringLiteral("ShowAll(x)")));

    test::WriteBytes(output / "main.agc", "Sync()\r\nSetSpriteDepth(5, 1)\r\nSync()\r\n");
    window.TryOutputFolder();
    // The runtime error arises only once frames run, so the window is shown and QTRY waits for the
    // error text.
    window.show();
    QTRY_VERIFY(window.errorText().contains(QStringLiteral("main.agc:2: Sprite 5 does not exist")));
    QVERIFY(window.errorText().contains(QStringLiteral("SetSpriteDepth(5, 1)")));
  }
};

}  // namespace
}  // namespace tablesmith::ui

// QTEST_MAIN creates the QApplication the windows need.
QTEST_MAIN(tablesmith::ui::TryItTest)
#include "TryItTest.moc"
