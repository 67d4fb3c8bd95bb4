/*
 * Drives an agk::Player from a QTimer and turns Qt input into the input each frame reads. A tick
 * starts a frame with the input gathered since the last one and waits briefly. A frame that does
 * not end in time makes the view busy, and later ticks only poll it until it ends. FrameEnded
 * repaints and either sets the timer to the sync rate or stops and reports the end. While busy,
 * the engine is neither drawn nor read.
 */
#include "ui/PlayerView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace tablesmith::ui {
namespace {

// How long a tick waits for the program's frame before the view goes back to
// its own events and shows that the program is busy.
constexpr std::chrono::milliseconds kFrameWait{50};
// How often a busy program is looked at.
constexpr int kBusyLookMs = 100;

}  // namespace

int AgkKeyCode(int qtKey) {
  // Letters, digits and F1 to F8 map by offset, e.g. Key_C gives 67 and Key_F3 gives 114; keys
  // with no mapping give 0.
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 65 + (qtKey - Qt::Key_A);
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return 48 + (qtKey - Qt::Key_0);
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F8) return 112 + (qtKey - Qt::Key_F1);
  switch (qtKey) {
    case Qt::Key_Backspace:
      return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:  // Shift+Tab: Tab, with Shift held
      return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return 13;
    case Qt::Key_Shift:
      return 16;
    case Qt::Key_Control:
      return 17;
    case Qt::Key_Escape:
      return 27;
    case Qt::Key_Space:
      return 32;
    case Qt::Key_PageUp:
      return 33;
    case Qt::Key_PageDown:
      return 34;
    case Qt::Key_End:
      return 35;
    case Qt::Key_Home:
      return 36;
    case Qt::Key_Left:
      return 37;
    case Qt::Key_Up:
      return 38;
    case Qt::Key_Right:
      return 39;
    case Qt::Key_Down:
      return 40;
    case Qt::Key_Insert:
      return 45;
    case Qt::Key_Delete:
      return 46;
    default:
      return 0;
  }
}

PlayerView::PlayerView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("PLAYERVIEW"));
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  setMinimumSize(480, 270);
  connect(&timer_, &QTimer::timeout, this, &PlayerView::RunFrame);
}

// Stops without telling anyone: the window that listens is being destroyed.
PlayerView::~PlayerView() {
  timer_.stop();
  player_.reset();
}

void PlayerView::Start(PlayableProject project, const std::filesystem::path& dataFolder) {
  Stop();
  project_ = std::move(project);
  player_ = std::make_unique<agk::Player>(project_.program, project_.readMedia, dataFolder);
  pending_ = {};
  pointerDown_ = pressedSinceFrame_ = false;
  keysDown_.clear();
  RunFrame();
}

void PlayerView::Stop() {
  timer_.stop();
  player_.reset();  // a frame that still runs ends at the program's next step
  // If a frame was busy, this emits busyChanged(false) once; the repaint shows black, since there
  // is no player.
  SetBusy(false);
  update();
}

agk::Player* PlayerView::player() {
  // Blocks until a busy frame ends so the caller reads an engine that is not mid-frame, then
  // handles that end as a tick would.
  if (busy_ && player_->WaitFrame(std::chrono::hours(1))) FrameEnded();
  return player_.get();
}

QPointF PlayerView::ToVirtual(const QPointF& point) const {
  if (!player_ || busy_) return point;
  const agk::Engine& engine = player_->GetEngine();
  const QRectF screen = PlayerRenderer::ScreenIn(engine, QRectF(rect()));
  const double scale = screen.width() / std::max(1.0f, engine.virtualWidth);
  // Example: virtual 1024x768 in an 800x800 widget puts the screen at (0,100) with scale 0.78125,
  // so widget point (400,500) maps to (512,512); FromVirtual does the inverse.
  return (point - screen.topLeft()) / scale;
}

QPointF PlayerView::FromVirtual(const QPointF& point) const {
  if (!player_ || busy_) return point;
  const agk::Engine& engine = player_->GetEngine();
  const QRectF screen = PlayerRenderer::ScreenIn(engine, QRectF(rect()));
  const double scale = screen.width() / std::max(1.0f, engine.virtualWidth);
  return screen.topLeft() + point * scale;
}

// A tick: the next frame started and waited for a little, or a busy frame
// looked at.
void PlayerView::RunFrame() {
  if (!player_) return;
  if (!busy_) {
    if (player_->CurrentState() != agk::Player::State::Running) return;
    StartFrame();
  }
  // A fresh frame gets up to 50 ms; a busy one is only polled, without waiting.
  if (!player_->WaitFrame(busy_ ? std::chrono::milliseconds(0) : kFrameWait)) {
    // The first time, this switches the timer to 100 ms polls; later looks leave the timer as it
    // is.
    SetBusy(true);
    emit busyChanged(true, frameClock_.elapsed());
    return;
  }
  FrameEnded();
}

void PlayerView::StartFrame() {
  // The pending input is handed over and restarted, keeping only the pointer position, so a frame
  // with no mouse move still sees where the pointer is.
  agk::FrameInput input = std::move(pending_);
  pending_ = {};
  // A press released before this frame still reads as down for one frame, so a click shorter than
  // a tick is not lost.
  input.pointerDown = pointerDown_ || pressedSinceFrame_;
  pressedSinceFrame_ = false;
  input.keysDown.insert(keysDown_.begin(), keysDown_.end());
  pending_.pointerX = input.pointerX;
  pending_.pointerY = input.pointerY;
  frameClock_.start();
  player_->StartFrame(input);
}

// The frame reached its Sync() or the program's end: the screen shown, and
// the ticks kept at the program's sync rate or stopped.
void PlayerView::FrameEnded() {
  SetBusy(false);
  update();
  const agk::Player::State state = player_->CurrentState();
  if (state == agk::Player::State::Running) {
    // Example: syncRate 60 gives 16 ms, and 0 counts as 1, giving 1000 ms. The timer is restarted
    // only when it is stopped or on another interval, such as the 100 ms busy polling.
    const int interval = 1000 / std::max(1, player_->GetEngine().syncRate);
    if (!timer_.isActive() || timer_.interval() != interval) timer_.start(interval);
    return;
  }
  timer_.stop();
  if (state == agk::Player::State::Failed && player_->Error()) {
    const agk::RuntimeError& error = *player_->Error();
    QString message =
        QStringLiteral("The program stopped: %1").arg(QString::fromStdString(error.Describe()));
    // The failing source line, when found, is added trimmed on its own indented line.
    const std::string line = project_.program->sources.Line(error.File(), error.Line());
    if (!line.empty())
      message += QStringLiteral("\n    %1").arg(QString::fromStdString(line).trimmed());
    emit stopped(message);
  } else {
    emit stopped(QStringLiteral("The program ended."));
  }
}

void PlayerView::SetBusy(bool busy) {
  if (busy_ == busy) return;
  busy_ = busy;
  if (busy) {
    timer_.start(kBusyLookMs);
    update();
  } else {
    emit busyChanged(false, frameClock_.elapsed());
  }
}

QImage PlayerView::Screenshot() {
  if (!player_ || busy_) return {};
  return renderer_.Render(player_->GetEngine());
}

void PlayerView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!player_ || busy_) {
    painter.fillRect(rect(), Qt::black);
    return;
  }
  renderer_.Paint(painter, player_->GetEngine(), QRectF(rect()));
}

// While the view is busy, input is not kept for the program: it would reach
// the program long after it was meant.
void PlayerView::mousePressEvent(QMouseEvent* event) {
  setFocus();
  if (busy_) return;
  const QPointF point = ToVirtual(event->position());
  pending_.pointerX = static_cast<float>(point.x());
  pending_.pointerY = static_cast<float>(point.y());
  if (event->button() == Qt::LeftButton) {
    pointerDown_ = true;
    pressedSinceFrame_ = true;
    pending_.pressStarted = true;
  }
}

void PlayerView::mouseReleaseEvent(QMouseEvent* event) {
  // Not dropped while busy, so a button let go during a busy frame does not stay down.
  if (event->button() == Qt::LeftButton) pointerDown_ = false;
}

void PlayerView::mouseMoveEvent(QMouseEvent* event) {
  if (busy_) return;
  const QPointF point = ToVirtual(event->position());
  pending_.pointerX = static_cast<float>(point.x());
  pending_.pointerY = static_cast<float>(point.y());
}

void PlayerView::wheelEvent(QWheelEvent* event) {
  event->accept();
  if (busy_) return;
  // One wheel notch is 120 units, so 240 adds 2.0; notches add up until the next frame.
  pending_.wheelDelta += static_cast<float>(event->angleDelta().y()) / 120.0f;
}

void PlayerView::keyPressEvent(QKeyEvent* event) {
  event->accept();
  if (busy_) return;
  if (const int code = AgkKeyCode(event->key())) {
    // Auto-repeat does not change which keys are held but repeats the press, so a held key keeps
    // pressing as typing does.
    if (!event->isAutoRepeat()) keysDown_.insert(code);
    pending_.keysPressed.insert(code);
  }
  if (event->key() == Qt::Key_Backspace) {
    pending_.backspace = true;
  } else if (!event->text().isEmpty() && event->text().at(0).isPrint()) {
    pending_.typed += event->text().toStdString();
  }
}

bool PlayerView::focusNextPrevChild(bool) { return false; }

void PlayerView::keyReleaseEvent(QKeyEvent* event) {
  // As with the mouse, releases are kept while busy so no key stays held.
  if (!event->isAutoRepeat()) keysDown_.erase(AgkKeyCode(event->key()));
  event->accept();
}

}  // namespace tablesmith::ui
