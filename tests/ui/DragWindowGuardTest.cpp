#include <QtTest>
#include <string>

#include "ui/DragWindowNote.h"
#include "ui/DragWindowSetting.h"

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>
#endif

using namespace tablesmith::ui;

namespace {

// What the guard did, in order, one letter each: '0' and '1' the setting
// switched off and on, 'N' the note written, 'C' the note cleared. Each
// letter may also go down a pipe, so that a parent process can see what a
// dying child did.
struct Events {
  explicit Events(int pipe = -1) : pipe_(pipe) {}
  void Add(char event) {
    text += event;
#ifndef _WIN32
    if (pipe_ >= 0) [[maybe_unused]]
      auto written = ::write(pipe_, &event, 1);
#endif
  }
  std::string text;

 private:
  int pipe_;
};

class FakeSetting : public DragWindowSetting {
 public:
  FakeSetting(bool on, Events& events) : on_(on), events_(events) {}
  bool IsOn() const override { return on_; }
  void Set(bool on) override {
    on_ = on;
    events_.Add(on ? '1' : '0');
  }

 private:
  bool on_;
  Events& events_;
};

class FakeNote : public DragWindowNote {
 public:
  FakeNote(bool present, Events& events) : present_(present), events_(events) {}
  bool IsPresent() const override { return present_; }
  void Write() override {
    present_ = true;
    events_.Add('N');
  }
  void Clear() override {
    present_ = false;
    events_.Add('C');
  }

 private:
  bool present_;
  Events& events_;
};

#ifndef _WIN32
[[noreturn]] void Throw() { throw std::runtime_error("nobody catches this"); }

// An exception that leaves a noexcept function goes straight to
// std::terminate, as one that escapes main does; the test framework's own
// catch never sees it.
void ThrowOutOfNoexcept() noexcept { Throw(); }
#endif

}  // namespace

class DragWindowGuardTest : public QObject {
  Q_OBJECT

 private slots:
  // A start finds the setting on or off, with or without the note that a run
  // killed while the setting was off leaves behind; then the run ends.
  void aStartAndItsEnd_data() {
    QTest::addColumn<bool>("settingOn");
    QTest::addColumn<bool>("noteLeft");
    QTest::addColumn<QString>("atStart");
    QTest::addColumn<QString>("atEnd");
    QTest::addColumn<bool>("onAfter");

    // The note is written before the setting goes off and cleared after it
    // is on again: a kill between the two steps leaves nothing to undo wrongly.
    QTest::newRow("on: off while running, on again after") << true << false << "N0"
                                                           << "1C" << true;
    QTest::newRow("off by the user's choice: left alone") << false << false << ""
                                                          << "" << false;
    QTest::newRow("left off by a killed run: switched on first") << false << true << "1CN0"
                                                                 << "1C" << true;
    QTest::newRow("note of a killed run, the setting on again: the note goes")
        << true << true << "CN0"
        << "1C" << true;
  }

  void aStartAndItsEnd() {
    QFETCH(bool, settingOn);
    QFETCH(bool, noteLeft);
    QFETCH(QString, atStart);
    QFETCH(QString, atEnd);
    QFETCH(bool, onAfter);
    Events events;
    FakeSetting setting(settingOn, events);
    FakeNote note(noteLeft, events);
    {
      DragWindowGuard guard(setting, note);
      QCOMPARE(QString::fromStdString(events.text), atStart);
      QVERIFY(!setting.IsOn());
      events.text.clear();
      guard.Restore();
      guard.Restore();  // the end of main and the guard's end: once only
    }
    QCOMPARE(QString::fromStdString(events.text), atEnd);
    QCOMPARE(setting.IsOn(), onAfter);
    QVERIFY(!note.IsPresent());
  }

#ifdef _WIN32
  // The user's own setting, through the system: read, switched off by the
  // guard and on again after it, then left as it was found.
  void systemSettingIsSwitchedOffAndRestored() {
    const auto system = SystemDragWindowSetting();
    const bool before = system->IsOn();
    system->Set(true);
    QVERIFY(system->IsOn());
    {
      Events events;
      FakeNote note(false, events);
      DragWindowGuard guard(*system, note);
      QVERIFY(!system->IsOn());
    }
    QVERIFY(system->IsOn());
    system->Set(before);
    QCOMPARE(system->IsOn(), before);
  }
#else
  void restoredWhenTheProgramIsEndedAbruptly_data() {
    QTest::addColumn<int>("how");
    QTest::addColumn<int>("endingSignal");
    QTest::newRow("SIGTERM") << 0 << SIGTERM;
    QTest::newRow("SIGINT") << 1 << SIGINT;
    QTest::newRow("uncaught exception") << 2 << SIGABRT;
  }

  void restoredWhenTheProgramIsEndedAbruptly() {
    QFETCH(int, how);
    QFETCH(int, endingSignal);
    int fds[2];
    QCOMPARE(::pipe(fds), 0);
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
      ::close(fds[0]);
      // The child ends the way a program without the test framework's crash
      // handlers would.
      for (int signal : {SIGTERM, SIGINT, SIGABRT}) std::signal(signal, SIG_DFL);
      Events events(fds[1]);
      FakeSetting setting(true, events);
      FakeNote note(false, events);
      DragWindowGuard guard(setting, note);
      if (how == 0) std::raise(SIGTERM);
      if (how == 1) std::raise(SIGINT);
      if (how == 2) ThrowOutOfNoexcept();
      ::_exit(0);
    }
    ::close(fds[1]);
    std::string written;
    char c;
    while (::read(fds[0], &c, 1) == 1) written += c;
    ::close(fds[0]);
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFSIGNALED(status));
    QCOMPARE(WTERMSIG(status), endingSignal);
    QCOMPARE(written, std::string("N01C"));  // off at start, on again at the end
  }
#endif
};

QTEST_APPLESS_MAIN(DragWindowGuardTest)
#include "DragWindowGuardTest.moc"
