/*
 * Exercises the main window and its field form through Qt Test: the defaults shown on a fresh
 * start, entry limits, tab order, storing, changing and deleting definitions, the output folder, a
 * full generate run, an incomplete run and the About window. Each test gets its own temporary
 * folder, and storeFile_ names a store there that may not exist until a test writes it. Some tests
 * fill the store through FieldStore before Open, so the window loads those rows when it is built.
 * Dialogs are answered by WhenModalOpens callbacks, and MessageBox answers are set in advance,
 * with the shown boxes kept in MessageBox::history for checking. Form tests call updatefields
 * directly with a FieldHistory that carries the last stored record from one call to the next.
 */
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "UiTestSupport.h"
#include "disk/InterruptedRunMarker.h"
#include "model/FieldStore.h"
#include "ui/FieldForm.h"
#include "ui/FieldListModel.h"
#include "ui/MainWindow.h"
#include "ui/Platform.h"
#include "ui/ProgressWindow.h"
#include "ui/SettingEntries.h"

using namespace tablesmith;
using namespace tablesmith::ui;
using test::ToPath;
using test::WhenModalOpens;

namespace {

// Converts std::string to QString; the library's strings are taken as UTF-8.
QString Q(const std::string& text) { return QString::fromStdString(text); }

// The offscreen platform warns on every window it sizes; that says nothing
// about the wizard, so it is kept out of the test log.
}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 private:
  // A new folder per test, so stores and generated output never carry over.
  std::unique_ptr<QTemporaryDir> folder_;
  // Path of the store inside this test's folder; nothing creates the file until a test or the
  // window writes it.
  QString storeFile_;

  // Opens and shows the window on this test's store; a test that stored nothing gets a window with
  // an empty field list.
  std::unique_ptr<MainWindow> Open() {
    auto window = std::make_unique<MainWindow>(
        MainWindowOptions{ToPath(storeFile_), RunEnvironment{TABLESMITH_MEDIA_FOLDER}});
    window->show();
    return window;
  }
  // Finds a child by object name. A missing name is logged before null is returned, so a failure
  // that follows can be traced to the right control.
  template <typename T = QWidget>
  static T* Find(QObject* parent, const char* name) {
    auto* widget = parent->findChild<T*>(QString::fromLatin1(name));
    if (!widget) qWarning("no control named %s", name);
    return widget;
  }
  static QTableView* List(MainWindow& window) { return Find<QTableView>(&window, "LIST"); }
  // The display text of one cell of the field list.
  static QString Cell(MainWindow& window, int row, int column) {
    return List(window)->model()->index(row, column).data().toString();
  }

 private slots:
  // Once for the whole program: quiet logging, and message boxes that take answers set in advance.
  void initTestCase() {
    test::InstallQuietMessageHandler();
    MessageBox::setNoPersonPresent(true);
  }

  // storeFile_ is set here, after the new folder exists, because the path depends on it.
  void init() {
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    storeFile_ = folder_->filePath(QStringLiteral("DBFIELDS.sqlite"));
    MessageBox::clearHistory();
  }

  void freshStartShowsEveryDefault() {
    auto window = Open();
    const ProjectSettings defaults;
    // A fresh start with no store shows exactly the settings of a default-built ProjectSettings.
    QCOMPARE(window->settings(), defaults);
    QCOMPARE(window->windowTitle(), QStringLiteral("Tablesmith  for AGK Classic/Studio"));

    // Every setting typed into an entry shows its default, under its prompt.
    for (const SettingInfo& info : AllSettings()) {
      // Fixed settings have no control. AGKVERSION and THEME use radio buttons and a combo box,
      // which are checked after the loop.
      if (info.fixed || info.name == "AGKVERSION" || info.name == "THEME") continue;
      const QString name = ControlName(info.name);
      // A switch is a check box, unchecked by default, and its prompt label is its buddy, so the
      // label's shortcut moves focus to the box.
      if (IsSwitch(info)) {  // a check box, off by default
        auto* box = window->findChild<QCheckBox*>(name);
        QVERIFY2(box && !box->isChecked(), qPrintable(name));
        auto* prompt = window->findChild<QLabel*>(name + QStringLiteral(":PROMPT"));
        QVERIFY2(prompt && prompt->buddy() == box, qPrintable(name));
        continue;
      }
      auto* entry = window->findChild<QLineEdit*>(name);
      QVERIFY2(entry, qPrintable(name));
      // Each entry shows its setting's default in the same text form that SettingValueText gives,
      // and its prompt is its buddy.
      QCOMPARE(entry->text(), Q(SettingValueText(defaults, info)));
      auto* prompt = window->findChild<QLabel*>(name + QStringLiteral(":PROMPT"));
      QVERIFY2(prompt && prompt->buddy() == entry, qPrintable(name));
    }
    // Of the two edition buttons, the second one is chosen by default.
    QVERIFY(!Find<QRadioButton>(window.get(), "AGKVERSION:RADIO1")->isChecked());
    QVERIFY(Find<QRadioButton>(window.get(), "AGKVERSION:RADIO2")->isChecked());
    auto* theme = Find<QComboBox>(window.get(), "THEME");
    QCOMPARE(theme->currentText(), QStringLiteral("Theme1"));
    QCOMPARE(theme->count(), 2);
    QCOMPARE(theme->itemText(1), QStringLiteral("Theme2"));

    // The texts that look like typing errors are the window's own.
    const std::pair<const char*, const char*> prompts[] = {
        {"OUTPUTFOLDER:PROMPT", "Output Folder:"},
        {"FHEADER:PROMPT", "Project Title"},
        {"PROJECTNAME:PROMPT", "AGK Project Name:"},
        {"PROGRAMPREFIX::PROMPT", "Program Prefix :"},
        {"LC:TABLENAME:PROMPT", "Database Name"},
        {"THEME:PROMPT", "Theme:"},
        {"TEXTSOZE:PROMPT", "Textsize:"},
        {"SCROLLBARWIDTH:PROMPT", "Scrollbarwidth:"},
        {"LISTY1:PROMPT", "Start Y;"},
        {"LISTH:PROMPT", "Height:"},
        {"LISTMAXRECORDS:PROMPT", "Max Records to Display in List:"},
        {"FORMH:PROMPT", "Height;"},
        {"FORMY1:PROMPT", "Start Y:"},
        {"EDITBOXTEXTSIZE:PROMPT", "Editbox Text Size:"},
        {"EDITBOXOFFSET:PROMPT", "Editbox Offset:"},
        {"MESSAGEPREFIX:PROMPT", "Message Prefix:"},
        {"MESSAGETEXTSIZE:PROMPT", "Text Size:"},
    };
    for (const auto& [name, text] : prompts) {
      QCOMPARE(Find<QLabel>(window.get(), name)->text(), QString::fromLatin1(text));
    }
    // Button texts; the "&" before a letter marks that letter as the button's shortcut.
    QCOMPARE(Find<QPushButton>(window.get(), "BUTTON4")->text(),
             QStringLiteral("LET\"S DO IT!!!!"));
    QCOMPARE(Find<QPushButton>(window.get(), "BUTTON6")->text(), QStringLiteral("&EXIT"));
    QCOMPARE(Find<QPushButton>(window.get(), "LOOKUPFILE")->text(), QStringLiteral("..."));

    auto* list = List(*window);
    // No store means no rows, but the four headers are still there, and the description column can
    // be resized by dragging.
    QCOMPARE(list->model()->rowCount(), 0);
    QStringList headers;
    for (int column = 0; column < list->model()->columnCount(); ++column) {
      headers << list->model()->headerData(column, Qt::Horizontal).toString();
    }
    QCOMPARE(headers, QStringList({"ID", "Field Descrption", "Variable Name", "Variable Type"}));
    QCOMPARE(list->horizontalHeader()->sectionResizeMode(1), QHeaderView::Interactive);

    // Focus starts in the output folder entry.
    QCOMPARE(window->focusWidget(), Find(window.get(), "OUTPUTFOLDER"));
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Escape leaves the main window open.
    QTest::keyClick(window.get(), Qt::Key_Escape);
    QVERIFY(window->isVisible());
  }

  // Typed text against what each entry keeps: a character that would break a limit is refused, and
  // the earlier ones stay.
  void entriesTakeOnlyWhatFits_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    // The entry's object name ends in a colon; the test maps it back to the PROGRAMPREFIX setting
    // below.
    QTest::newRow("prefix stops at 19") << "PROGRAMPREFIX:" << QString(25, 'a') << QString(19, 'a');
    QTest::newRow("title stops at 49") << "FHEADER" << QString(60, 'x') << QString(49, 'x');
    QTest::newRow("negative short") << "TEXTSOZE"
                                    << "-5"
                                    << "-5";
    // After "4000" the next "0" would make 40000, past the largest short, 32767, so only that
    // keystroke is refused.
    QTest::newRow("short out of range") << "TEXTSOZE"
                                        << "40000"
                                        << "4000";
    QTest::newRow("short minimum") << "MBOXX"
                                   << "-32768"
                                   << "-32768";
    // Letters are dropped as they are typed, which leaves "12".
    QTest::newRow("no letters") << "LISTMAXRECORDS"
                                << "1a2b"
                                << "12";
    // A minus is taken only as the first character, so "1-2" keeps "12".
    QTest::newRow("minus only in front") << "FORMW"
                                         << "1-2"
                                         << "12";
    QTest::newRow("long minimum") << "LISTX1"
                                  << "-2147483648"
                                  << "-2147483648";
    // The last "9" would go past 2147483647, so it is refused and ten digits remain.
    QTest::newRow("long out of range") << "LISTW"
                                       << "21474836479"
                                       << "2147483647";
  }

  void entriesTakeOnlyWhatFits() {
    QFETCH(QString, control);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    auto window = Open();
    auto* entry = window->findChild<QLineEdit*>(control);
    QVERIFY(entry);
    // The entry holds its default, which has to be removed before typing.
    entry->clear();
    // keyClicks sends one key at a time, so each character is checked as a person would type it.
    QTest::keyClicks(entry, typed);
    QCOMPARE(entry->text(), kept);
    const SettingInfo* info = FindSetting(
        control == QLatin1String("PROGRAMPREFIX:") ? "PROGRAMPREFIX" : control.toStdString());
    // The settings hold exactly what the entry kept.
    QCOMPARE(Q(SettingValueText(window->settings(), *info)), kept);
  }

  // The check box of a switch gives the setting 1 when checked and 0 when not.
  void keyboardCheckBoxSwitchesTheSetting() {
    auto window = Open();
    // The KEYBOARD setting is a switch, shown as a check box.
    auto* box = Find<QCheckBox>(window.get(), "KEYBOARD");
    QCOMPARE(Find<QLabel>(window.get(), "KEYBOARD:PROMPT")->text(),
             QStringLiteral("Keyboard control"));
    box->click();
    QCOMPARE(window->settings().KEYBOARD, 1);
    box->click();
    QCOMPARE(window->settings().KEYBOARD, 0);
  }

  void textLimitCountsCharactersNotUtf16Units() {
    auto window = Open();
    auto* entry = Find<QLineEdit>(window.get(), "LISTPREFIX");
    entry->clear();
    // A single character made of two UTF-16 units.
    const QString face = QString::fromUtf8("\xF0\x9F\x98\x80");  // two UTF-16 units
    // Nineteen of them fill the 19-character limit of LISTPREFIX, even though they are 38 UTF-16
    // units.
    for (int i = 0; i < 19; ++i) entry->insert(face);
    QCOMPARE(entry->text(), face.repeated(19));
    // The twentieth is refused as a whole; no half character is kept.
    entry->insert(face);
    QCOMPARE(entry->text(), face.repeated(19));
    QCOMPARE(window->settings().LISTPREFIX, face.repeated(19).toStdString());
  }

  void pastingTooMuchKeepsWhatFits() {
    auto window = Open();
    auto* entry = Find<QLineEdit>(window.get(), "FHEADER");
    // Four characters with the cursor before "z", so a paste lands between "abc" and "z".
    entry->setText(QStringLiteral("abcz"));
    entry->setCursorPosition(3);
    entry->insert(QString(60, 'x'));  // what a paste does
    // With a 49-character limit and 4 characters present, 49 - 4 = 45 of the 60 pasted characters
    // fit. The trailing "z" is kept, and the cursor ends after the paste at 3 + 45 = 48.
    QCOMPARE(entry->text(), QStringLiteral("abc") + QString(45, 'x') + QStringLiteral("z"));
    QCOMPARE(entry->cursorPosition(), 48);
  }

  void tabLeavesTheFieldListForItsButtons() {
    // One stored row, so the list has a cell to hold focus.
    FieldStore(ToPath(storeFile_)).Insert({0, "Number", "id", "Integer"});
    auto window = Open();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    List(*window)->setFocus();
    // Tab leaves the list for its first button instead of moving between cells.
    QTest::keyClick(List(*window), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Find(window.get(), "INSERT"));
  }

  // Tab visits every control in the order the window declares them: the App
  // tab's controls (the field list and its buttons between the edition and
  // the program prefix), the buttons under the tabs, then each further tab's
  // entries; the problems, the tab bar and its scroll buttons come last.
  void tabOrderFollowsTheDeclaredOrder() {
    auto window = Open();
    QStringList order;
    QWidget* start = Find(window.get(), "OUTPUTFOLDER");
    QWidget* widget = start;
    do {
      // Counts only widgets that accept focus by Tab and belong to this window.
      if ((widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && window->isAncestorOf(widget)) {
        // A widget without an object name is listed by its class name.
        order << (widget->objectName().isEmpty()
                      ? QString::fromLatin1(widget->metaObject()->className())
                      : widget->objectName());
      }
      widget = widget->nextInFocusChain();
    } while (widget != start && order.size() < 200);
    const QStringList expected = {"OUTPUTFOLDER",
                                  "LOOKUPFILE",
                                  "FHEADER",
                                  "PROJECTNAME",
                                  "AGKVERSION:RADIO1",
                                  "AGKVERSION:RADIO2",
                                  "LIST",
                                  "INSERT",
                                  "CHANGE",
                                  "DELETE",
                                  "PROGRAMPREFIX:",
                                  "LC:TABLENAME",
                                  "RECORDSFILE",
                                  "LOOKUPRECORDS",
                                  "UPDATERECORDS",
                                  "THEME",
                                  "TEXTSOZE",
                                  "SCROLLBARWIDTH",
                                  "PREVIEWCHANGES",
                                  "TRYIT",
                                  "BUTTON4",
                                  "BUTTON6",
                                  "LISTX1",
                                  "LISTY1",
                                  "LISTW",
                                  "LISTH",
                                  "LISTPREFIX",
                                  "LISTMAXRECORDS",
                                  "KEYBOARD",
                                  "FORMPREFIX",
                                  "FORMW",
                                  "FORMH",
                                  "FORMX1",
                                  "FORMY1",
                                  "EDITBOXTEXTSIZE",
                                  "EDITBOXHEIGHT",
                                  "EDITBOXOFFSET",
                                  "MESSAGEPREFIX",
                                  "MBOXX",
                                  "MBOXY",
                                  "MBOXW",
                                  "MBOXH",
                                  "MESSAGETEXTSIZE",
                                  "PROBLEMS",
                                  "PROBLEMS:COUNT",
                                  "SHEET1",
                                  "qt_tabwidget_tabbar",
                                  "ScrollLeftButton",
                                  "ScrollRightButton"};
    QCOMPARE(order, expected);
  }

  void storeThatIsNoStoreIsReportedAndLeftAlone() {
    QFile junk(storeFile_);
    QVERIFY(junk.open(QIODevice::WriteOnly));
    // Any bytes that are not a store.
    junk.write("this is not a field store");
    junk.close();
    // OpenMainWindow gives no window for such a file; it shows one box that names the file.
    auto window = OpenMainWindow(
        MainWindowOptions{ToPath(storeFile_), RunEnvironment{TABLESMITH_MEDIA_FOLDER}});
    QVERIFY(!window);
    QCOMPARE(MessageBox::history().size(), 1);
    QVERIFY(MessageBox::history().front().text.contains(storeFile_));
    QVERIFY(junk.open(QIODevice::ReadOnly));
    // The file's bytes are unchanged, so it was not replaced by a new store.
    QCOMPARE(junk.readAll(), QByteArray("this is not a field store"));
  }

  // Two rows are stored first, so a new record gets id 3 and is listed at row 2.
  void insertThroughTheFormListsLastAndSurvives() {
    {
      FieldStore store(ToPath(storeFile_));
      store.Insert({0, "Record number", "id", "Integer"});
      store.Insert({0, "Surname", "surname", "String"});
    }
    auto window = Open();
    QString title;
    WhenModalOpens([&](QDialog* form) {
      title = form->windowTitle();
      QTest::keyClicks(Find(form, "FIELD_DESCRPTION"), QStringLiteral("Age"));
      QTest::keyClicks(Find(form, "FIELDNAME"), QStringLiteral("age"));
      // The second type button chooses Integer, as the stored "Integer" below shows.
      QTest::mouseClick(Find(form, "FIELDTYPE:RADIO2"), Qt::LeftButton);
      QTest::mouseClick(Find(form, "OK"), Qt::LeftButton);
    });
    QTest::mouseClick(Find(window.get(), "INSERT"), Qt::LeftButton);
    QCOMPARE(title, QStringLiteral("Record Will Be Added"));

    // Stored as typed: a space, capitals and no type at all.
    WhenModalOpens([&](QDialog* form) {
      // Only a name, with a space and capitals, typed into an otherwise empty form.
      QTest::keyClicks(Find(form, "FIELDNAME"), QStringLiteral("First Name"));
      QTest::mouseClick(Find(form, "OK"), Qt::LeftButton);
    });
    QTest::mouseClick(Find(window.get(), "INSERT"), Qt::LeftButton);

    QCOMPARE(List(*window)->model()->rowCount(), 4);
    QCOMPARE(Cell(*window, 2, 0), QStringLiteral("3"));
    QCOMPARE(Cell(*window, 2, 1), QStringLiteral("Age"));
    QCOMPARE(Cell(*window, 2, 2), QStringLiteral("age"));
    QCOMPARE(Cell(*window, 2, 3), QStringLiteral("Integer"));
    // The newest record, at row 3, is selected after the insert.
    QCOMPARE(List(*window)->selectionModel()->selectedRows().front().row(), 3);
    // Neither form raised a complaint, even for the name with a space and no type.
    QVERIFY(MessageBox::history().isEmpty());

    // Destroying the window before reopening the file shows that the rows were written to the
    // store, not only listed.
    window.reset();
    FieldStore reopened(ToPath(storeFile_));
    const FieldList expected = {{1, "Record number", "id", "Integer"},
                                {2, "Surname", "surname", "String"},
                                {3, "Age", "age", "Integer"},
                                {4, "", "First Name", ""}};
    // Ids 3 and 4 follow the two that were stored, and the last record keeps its empty description
    // and type.
    QVERIFY(reopened.All() == expected);
  }

  void changeThroughTheFormKeepsTheId() {
    {
      FieldStore store(ToPath(storeFile_));
      store.Insert({0, "Record number", "id", "Integer"});
      store.Insert({0, "Age", "age", "String"});
    }
    auto window = Open();
    // The form edits the selected row; row 1 holds "age".
    List(*window)->selectRow(1);
    QString title;
    WhenModalOpens([&](QDialog* form) {
      title = form->windowTitle();
      QCOMPARE(Find<QLineEdit>(form, "FIELDNAME")->text(), QStringLiteral("age"));
      QTest::mouseClick(Find(form, "FIELDTYPE:RADIO2"), Qt::LeftButton);
      QTest::mouseClick(Find(form, "OK"), Qt::LeftButton);
    });
    QTest::mouseClick(Find(window.get(), "CHANGE"), Qt::LeftButton);
    QCOMPARE(title, QStringLiteral("Record Will Be Changed"));
    // The id stays 2, and the row stays selected after the change.
    QCOMPARE(Cell(*window, 1, 0), QStringLiteral("2"));
    QCOMPARE(Cell(*window, 1, 3), QStringLiteral("Integer"));
    QCOMPARE(List(*window)->selectionModel()->selectedRows().front().row(), 1);
  }

  void cancelAsksOnlyWhenSomethingChanged() {
    // updatefields is called directly, with no parent window.
    FieldStore store(ToPath(storeFile_));
    FieldHistory history;

    WhenModalOpens([](QDialog* form) { QTest::mouseClick(Find(form, "CANCEL"), Qt::LeftButton); });
    // An untouched form closes on Cancel without asking.
    QCOMPARE(updatefields(nullptr, store, FieldRequest::Insert, 0, history),
             FieldResponse::Cancelled);
    QVERIFY(MessageBox::history().isEmpty());

    bool stayedOpen = false;
    QString keptName;
    WhenModalOpens([&](QDialog* form) {
      QTest::keyClicks(Find(form, "FIELDNAME"), QStringLiteral("age"));
      QTest::mouseClick(Find(form, "FIELDTYPE:RADIO3"), Qt::LeftButton);
      // After the form has been changed, Cancel asks first. No keeps the form open with its
      // entries and chosen type, and Yes then closes it.
      MessageBox::setNextAnswer(QMessageBox::No);
      QTest::mouseClick(Find(form, "CANCEL"), Qt::LeftButton);
      stayedOpen = form->isVisible();
      keptName = Find<QLineEdit>(form, "FIELDNAME")->text();
      QVERIFY(Find<QRadioButton>(form, "FIELDTYPE:RADIO3")->isChecked());
      MessageBox::setNextAnswer(QMessageBox::Yes);
      QTest::mouseClick(Find(form, "CANCEL"), Qt::LeftButton);
    });
    QCOMPARE(updatefields(nullptr, store, FieldRequest::Insert, 0, history),
             FieldResponse::Cancelled);
    QVERIFY(stayedOpen);
    QCOMPARE(keptName, QStringLiteral("age"));
    // Two questions, one for each Cancel click after the change, both with the same wording.
    QCOMPARE(MessageBox::history().size(), 2);
    for (const MessageBox::Shown& shown : MessageBox::history()) {
      QCOMPARE(shown.title, QStringLiteral("Changes will be lost!"));
      QCOMPARE(shown.text, QStringLiteral("Are you sure you want to cancel?"));
    }
    // A cancelled insert stores nothing.
    QVERIFY(store.All().empty());
  }

  void deleteAsksFirst_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("left");
    QTest::newRow("no keeps it") << int(QMessageBox::No) << QStringList({"1", "2"});
    QTest::newRow("yes deletes it") << int(QMessageBox::Yes) << QStringList({"2"});
  }

  void deleteAsksFirst() {
    QFETCH(int, answer);
    QFETCH(QStringList, left);
    {
      FieldStore store(ToPath(storeFile_));
      store.Insert({0, "Record number", "id", "Integer"});
      store.Insert({0, "Age", "age", "Integer"});
    }
    auto window = Open();
    // Row 0 holds id 1; Yes leaves only id 2.
    List(*window)->selectRow(0);
    MessageBox::setNextAnswer(static_cast<QMessageBox::StandardButton>(answer));
    QTest::mouseClick(Find(window.get(), "DELETE"), Qt::LeftButton);

    QCOMPARE(MessageBox::history().size(), 1);
    QCOMPARE(MessageBox::history().front().title, QStringLiteral("Confirm Delete"));
    QCOMPARE(MessageBox::history().front().text,
             QStringLiteral("Are you sure you want to delete the highlighted record?"));
    QStringList ids;
    for (int row = 0; row < List(*window)->model()->rowCount(); ++row) ids << Cell(*window, row, 0);
    QCOMPARE(ids, left);
  }

  void ctrlHRecallsTheLastStoredRecord() {
    FieldStore store(ToPath(storeFile_));
    // The history outlives one form, and carries the last stored record into the next call of
    // updatefields.
    FieldHistory history;
    WhenModalOpens([](QDialog* form) {
      QTest::keyClicks(Find(form, "FIELD_DESCRPTION"), QStringLiteral("Age"));
      QTest::keyClicks(Find(form, "FIELDNAME"), QStringLiteral("age"));
      QTest::mouseClick(Find(form, "FIELDTYPE:RADIO2"), Qt::LeftButton);
      QTest::mouseClick(Find(form, "OK"), Qt::LeftButton);
    });
    // The first form stores "age" as an Integer, and that record becomes the one Ctrl+H recalls.
    QCOMPARE(updatefields(nullptr, store, FieldRequest::Insert, 0, history),
             FieldResponse::Completed);

    QString recalledName, untouchedDescription;
    bool integerChosen = false;
    WhenModalOpens([&](QDialog* form) {
      // Ctrl+H in the name entry recalls the name, and in a type button recalls the type. The
      // description was not asked for and stays empty.
      QTest::keyClick(Find(form, "FIELDNAME"), Qt::Key_H, Qt::ControlModifier);
      QTest::keyClick(Find(form, "FIELDTYPE:RADIO1"), Qt::Key_H, Qt::ControlModifier);
      recalledName = Find<QLineEdit>(form, "FIELDNAME")->text();
      untouchedDescription = Find<QLineEdit>(form, "FIELD_DESCRPTION")->text();
      integerChosen = Find<QRadioButton>(form, "FIELDTYPE:RADIO2")->isChecked();
      QTest::mouseClick(Find(form, "OK"), Qt::LeftButton);
    });
    updatefields(nullptr, store, FieldRequest::Insert, 0, history);
    QCOMPARE(recalledName, QStringLiteral("age"));
    QCOMPARE(untouchedDescription, QString());
    QVERIFY(integerChosen);
    // The recalled record is stored under the next id, 2.
    QVERIFY(store.Find(2) == (FieldDefinition{2, "", "age", "Integer"}));
  }

  // The Decimals entry serves a Float only: it is disabled for another type,
  // and choosing another type clears it.
  void decimalsAreChosenForAFloatOnly() {
    FieldStore store(ToPath(storeFile_));
    store.Insert({0, "Price", "price", "Float"});
    FieldHistory history;
    bool enabledForFloat = false, enabledForInteger = true;
    WhenModalOpens([&](QDialog* form) {
      auto* decimals = Find<QComboBox>(form, "DECIMALS");
      enabledForFloat = decimals->isEnabled();
      // With the Float type, the decimals box is enabled and set to 2, and 2 is stored.
      decimals->setCurrentIndex(decimals->findText(QStringLiteral("2")));
      QTest::mouseClick(Find(form, "OK"), Qt::LeftButton);
    });
    QCOMPARE(updatefields(nullptr, store, FieldRequest::Change, 1, history),
             FieldResponse::Completed);
    QVERIFY(enabledForFloat);
    QCOMPARE(store.Find(1)->DECIMALS, std::optional<std::int32_t>(2));

    QString shown;
    WhenModalOpens([&](QDialog* form) {
      shown = Find<QComboBox>(form, "DECIMALS")->currentText();
      // Choosing Integer disables the box and clears the choice.
      QTest::mouseClick(Find(form, "FIELDTYPE:RADIO2"), Qt::LeftButton);
      enabledForInteger = Find<QComboBox>(form, "DECIMALS")->isEnabled();
      QTest::mouseClick(Find(form, "OK"), Qt::LeftButton);
    });
    updatefields(nullptr, store, FieldRequest::Change, 1, history);
    QCOMPARE(shown, QStringLiteral("2"));
    QVERIFY(!enabledForInteger);
    // Equal to a definition built without any decimals value.
    QVERIFY(store.Find(1) == (FieldDefinition{1, "Price", "price", "Integer"}));
  }

  void folderLookup() {
    auto window = Open();
    auto* folder = Find<QLineEdit>(window.get(), "OUTPUTFOLDER");
    // The working folder is recorded so the test can show that picking a folder does not change
    // it.
    const QString workingFolder = QDir::currentPath();

    // An empty directory name stands for a cancelled folder dialog.
    FolderDialog::setNextDirectory(QString());  // cancelled
    QTest::mouseClick(Find(window.get(), "LOOKUPFILE"), Qt::LeftButton);
    QCOMPARE(FolderDialog::lastCaption(), QStringLiteral("Select Output Folder"));
    QCOMPARE(folder->text(), QString());
    QCOMPARE(window->settings().OUTPUTFOLDER, std::string());

    // With no output folder the run writes nothing and says why.
    int progressWindows = 0;
    // Counts the progress windows a run would open, one for each file it writes.
    connect(&window->progressWindow(), &ProgressWindow::opened, this, [&] { ++progressWindows; });
    MessageBox::setNextAnswer(QMessageBox::Ok);
    QTest::mouseClick(Find(window.get(), "BUTTON4"), Qt::LeftButton);
    // With no output folder, the run opens no progress window and shows one warning.
    QCOMPARE(progressWindows, 0);
    QCOMPARE(MessageBox::history().size(), 1);
    QCOMPARE(MessageBox::history().front().icon, QMessageBox::Warning);
    QVERIFY(MessageBox::history().front().text.startsWith(QLatin1String("Nothing was generated")));

    FolderDialog::setNextDirectory(folder_->path());
    QTest::mouseClick(Find(window.get(), "LOOKUPFILE"), Qt::LeftButton);
    // The chosen folder is shown and stored with the platform's own separators.
    QCOMPARE(folder->text(), QDir::toNativeSeparators(folder_->path()));
    QCOMPARE(Q(window->settings().OUTPUTFOLDER), QDir::toNativeSeparators(folder_->path()));
    QCOMPARE(QDir::currentPath(), workingFolder);
  }

  void generateWritesTheProjectWithOneProgressWindowPerFile() {
    {
      FieldStore store(ToPath(storeFile_));
      store.Insert({0, "Record number", "id", "Integer"});
      store.Insert({0, "Age", "age", "Integer"});
    }
    auto window = Open();
    const QString output = folder_->filePath(QStringLiteral("out"));
    Find<QLineEdit>(window.get(), "OUTPUTFOLDER")->setText(output);
    // The first edition button; the settings then name the other edition.
    QTest::mouseClick(Find(window.get(), "AGKVERSION:RADIO1"), Qt::LeftButton);
    // A selected row, used to check that a run leaves the selection alone.
    List(*window)->selectRow(1);
    const ProjectSettings before = window->settings();
    QCOMPARE(before.AGKVERSION, std::string("AGK Classic"));

    struct Shown {
      QString title;
      bool visibleAndModal;
      int maximum;
      int valueAtEnd = -1;
    };
    QList<Shown> shown;
    // Records each progress window when it opens: its title, whether it is visible and modal, and
    // the bar's maximum.
    connect(&window->progressWindow(), &ProgressWindow::opened, this, [&](QDialog* progress) {
      auto* bar = Find<QProgressBar>(progress, "PROGRESS1");
      shown.append(
          {progress->windowTitle(), progress->isVisible() && progress->isModal(), bar->maximum()});
    });
    // Records the bar's value just before that window closes.
    connect(&window->progressWindow(), &ProgressWindow::finishing, this, [&](QDialog* progress) {
      shown.back().valueAtEnd = Find<QProgressBar>(progress, "PROGRESS1")->value();
    });

    MessageBox::setNextAnswer(QMessageBox::Ok);
    QTest::mouseClick(Find(window.get(), "BUTTON4"), Qt::LeftButton);

    // The files in the order their progress windows open.
    const QStringList files = {"startup.inc",       "prg_globals.inc", "constants.inc",
                               "prg_fileutils.inc", "main.agc",        "MyTablesmith.agk",
                               "form_.inc",         "form_input.inc",  "list_.inc",
                               "list_input.inc",    "mespopup_.inc",   "mespopup_input.inc"};
    QCOMPARE(shown.size(), files.size());
    for (int i = 0; i < files.size(); ++i) {
      QFile file(QDir(output).filePath(files[i]));
      QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(files[i]));
      // Each window's bar runs to the number of CR LF line ends in its file. For example, a file
      // of 120 lines would show maximum 120 and end at 120.
      const int lines = static_cast<int>(file.readAll().count("\r\n"));
      QVERIFY(lines > 0);
      QCOMPARE(shown[i].title, QStringLiteral("Please be patient..."));
      QVERIFY(shown[i].visibleAndModal);
      QCOMPARE(shown[i].maximum, lines);
      QCOMPARE(shown[i].valueAtEnd, lines);
    }
    // The default theme's media folder receives 20 files.
    QCOMPARE(QDir(output + QStringLiteral("/media/Theme1")).entryList(QDir::Files).size(), 20);
    // This run writes no startup.scene.
    QVERIFY(!QFile::exists(QDir(output).filePath(QStringLiteral("startup.scene"))));
    // No modal window is left open after the run.
    QCOMPARE(QApplication::activeModalWidget(), nullptr);

    // One completion box, with no icon or title, ending with the output folder's path.
    QCOMPARE(MessageBox::history().size(), 1);
    const MessageBox::Shown& message = MessageBox::history().front();
    QCOMPARE(message.icon, QMessageBox::NoIcon);
    QCOMPARE(message.title, QString());
    QCOMPARE(message.text, QStringLiteral("Congratulatons... \n\nPlease open die Project file "
                                          "in:\n\n") +
                               output);

    // The run changes neither the settings nor the selected row.
    QCOMPARE(window->settings(), before);
    QCOMPARE(List(*window)->selectionModel()->selectedRows().front().row(), 1);
  }

  // An incomplete run warns in a real box: a caption, the root cause in the
  // text, one line per failed file in the scrolling details area, and a box
  // no taller than the screen however many files failed.
  void incompleteRunWarnsWithItsFailuresInTheDetails() {
    auto window = Open();
    const QString output = folder_->filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(output + QStringLiteral("/media")));
    // A plain file where the theme's media folder should go.
    QFile blocker(output + QStringLiteral("/media/Theme1"));  // a file where a folder belongs
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QStringList taken = {"main.agc",  "list_.inc",      "list_input.inc",
                               "form_.inc", "form_input.inc", "constants.inc"};
    // Folders named like six of the output files, so those files cannot be written.
    for (const QString& name : taken) QVERIFY(QDir(output).mkpath(name));
    Find<QLineEdit>(window.get(), "OUTPUTFOLDER")->setText(output);

    // The progress windows are modal too: wait for the message box itself.
    struct Seen {
      QMessageBox::Icon icon = QMessageBox::NoIcon;
      QString title, text, details;
      int height = 0, screenHeight = 0;
    };
    std::optional<Seen> seen;
    // Polls every 5 ms for the message box, because the progress windows are modal too and would
    // be found first.
    QTimer answer;
    answer.setInterval(5);
    connect(&answer, &QTimer::timeout, this, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible()) return;
      answer.stop();
      seen = Seen{box->icon(),   box->windowTitle(),
                  box->text(),   box->detailedText(),
                  box->height(), box->screen()->availableGeometry().height()};
      box->button(QMessageBox::Ok)->click();
    });
    // Here a real box is shown, so its size and details can be measured; the scripted mode comes
    // back right after the click.
    MessageBox::setNoPersonPresent(false);
    answer.start();
    QTest::mouseClick(Find(window.get(), "BUTTON4"), Qt::LeftButton);
    MessageBox::setNoPersonPresent(true);
    QVERIFY(seen);
    QCOMPARE(seen->icon, QMessageBox::Warning);
    QCOMPARE(seen->title, QStringLiteral("Tablesmith"));
    QVERIFY(seen->text.startsWith(QStringLiteral("The project was not written completely.")));
    QVERIFY(seen->text.contains(QStringLiteral("Therefore 20 files were not written.")));
    // One details line per blocked file: six lines joined by five line breaks.
    QCOMPARE(seen->details.count(QLatin1Char('\n')), taken.size() - 1);
    QVERIFY(seen->details.contains(QStringLiteral("list_.inc: cannot be read to compare")));
    QVERIFY(seen->height < seen->screenHeight);
    QCOMPARE(MessageBox::history().size(), 1);
    // Files that were not blocked are still written.
    QVERIFY(QFile::exists(QDir(output).filePath(QStringLiteral("prg_globals.inc"))));

    // A run that finds the marker of an interrupted run says so first.
    QFile marker(QDir(output).filePath(QString::fromLatin1(kRunMarkerFile)));
    // An empty marker file in the output folder, as an interrupted run leaves.
    QVERIFY(marker.open(QIODevice::WriteOnly));
    marker.close();
    MessageBox::clearHistory();
    QTest::mouseClick(Find(window.get(), "BUTTON4"), Qt::LeftButton);
    // Two boxes: the note about the interrupted run first, then the run's result. The run removes
    // the marker.
    QCOMPARE(MessageBox::history().size(), 2);
    QVERIFY(MessageBox::history().front().text.contains(QStringLiteral("was interrupted")));
    QVERIFY(!marker.exists());
  }

  void aboutWindow() {
    auto window = Open();
    QString title;
    QStringList texts;
    QString close;
    WhenModalOpens([&](QDialog* about) {
      title = about->windowTitle();
      // The About window has nine text labels, STRING1 to STRING9.
      for (int line = 1; line <= 9; ++line) {
        texts << Find<QLabel>(about, qPrintable(QStringLiteral("STRING%1").arg(line)))->text();
      }
      QVERIFY(!Find<QLabel>(about, "IMAGE1")->pixmap().isNull());
      close = Find<QPushButton>(about, "BUTTON1")->text();
      QTest::mouseClick(Find(about, "BUTTON1"), Qt::LeftButton);
    });
    Find<QAction>(window.get(), "ABOUT")->trigger();
    QCOMPARE(title, QStringLiteral("About"));
    QCOMPARE(texts.size(), 9);
    const QStringList fixed = {"Tablesmith for AGK Classic & Studio",
                               "This is a Tool to help generate Code compatible with",
                               "The Game Creators AGK Classic and AGK Studio Products"};
    QCOMPARE(texts.mid(1, 3), fixed);
    const QStringList fixedToo = {"This is NOT a product from The Game Creators",
                                  "and I am NOT involved with The Game Creators Products",
                                  "Please direct ANY questions/comments regarding this tool to"};
    QCOMPARE(texts.mid(5, 3), fixedToo);
    QCOMPARE(texts[0], QStringLiteral("Made by the Tablesmith team"));
    QVERIFY(texts[4].startsWith(QLatin1String("https://")));
    QVERIFY(texts[8].contains(QLatin1Char('@')));
    QCOMPARE(close, QStringLiteral("&Close"));
  }
};

// Creates the QApplication and runs each private slot, with init before each test function.
QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
