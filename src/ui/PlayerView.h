#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "agk/Player.h"
#include "play/PlayableProject.h"
#include "ui/PlayerRenderer.h"

namespace tablesmith::ui {

// Runs a generated program in the window: a frame per tick of the program's
// sync rate, drawn to scale, with the mouse, keys and wheel handed to it as
// AGK hands them to a program. A frame that runs longer than a tick waits
// for (a large data file loading) goes on while the window answers: the
// view is busy until it ends, and Stop() ends the program at once.
class PlayerView : public QWidget {
  Q_OBJECT

 public:
  explicit PlayerView(QWidget* parent = nullptr);
  ~PlayerView() override;

  // Starts the program (stopping one that runs) with `dataFolder` as AGK's
  // write folder.
  void Start(PlayableProject project, const std::filesystem::path& dataFolder);
  void Stop();

  // The player, its frame ended (a busy frame is waited for).
  agk::Player* player();
  // A frame runs longer than a tick waits for it; the program's screen is
  // not shown and its input is not taken until it ends.
  bool busy() const { return busy_; }
  const PlayableProject& project() const { return project_; }
  // The frame as the program's window shows it, at the window's size.
  QImage Screenshot();

  // The virtual-screen point under a point of the widget.
  QPointF ToVirtual(const QPointF& point) const;
  // The point of the widget that shows a virtual-screen point.
  QPointF FromVirtual(const QPointF& point) const;

 signals:
  // The program ended or stopped on an error (the text says which and where).
  void stopped(const QString& message);
  // Told while the view is busy, at each look at the program (`busy`, the
  // milliseconds since the frame started), and once when it is no longer
  // (`busy` false).
  void busyChanged(bool busy, qint64 milliseconds);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  // Tab and Shift+Tab are keys of the program (its form moves between edit
  // boxes with them), not a move to the window's next control.
  bool focusNextPrevChild(bool next) override;

 private:
  void RunFrame();
  void StartFrame();
  void FrameEnded();
  void SetBusy(bool busy);

  PlayableProject project_;
  std::unique_ptr<agk::Player> player_;
  PlayerRenderer renderer_;
  QTimer timer_;
  bool busy_ = false;
  QElapsedTimer frameClock_;  // since the frame started
  agk::FrameInput pending_;   // input gathered since the last frame
  bool pointerDown_ = false;
  bool pressedSinceFrame_ = false;
  std::set<int> keysDown_;
};

// The AGK raw key code of a Qt key, or 0.
int AgkKeyCode(int qtKey);

}  // namespace tablesmith::ui
