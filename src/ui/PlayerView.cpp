#include "ui/PlayerView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace tablesmith::ui {

int AgkKeyCode(int qtKey) {
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 65 + (qtKey - Qt::Key_A);
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return 48 + (qtKey - Qt::Key_0);
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F8) return 112 + (qtKey - Qt::Key_F1);
  switch (qtKey) {
    case Qt::Key_Backspace:
      return 8;
    case Qt::Key_Tab:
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

PlayerView::~PlayerView() { Stop(); }

void PlayerView::Start(PlayableProject project, const std::filesystem::path& dataFolder) {
  Stop();
  project_ = std::move(project);
  player_ = std::make_unique<agk::Player>(project_.program, project_.readMedia, dataFolder);
  pending_ = {};
  pointerDown_ = pressedSinceFrame_ = false;
  keysDown_.clear();
  RunFrame();
  if (player_ && player_->CurrentState() == agk::Player::State::Running) {
    const int rate = std::max(1, player_->GetEngine().syncRate);
    timer_.start(1000 / rate);
  }
}

void PlayerView::Stop() {
  timer_.stop();
  player_.reset();
}

QPointF PlayerView::ToVirtual(const QPointF& point) const {
  if (!player_) return point;
  const agk::Engine& engine = player_->GetEngine();
  const QRectF screen = PlayerRenderer::ScreenIn(engine, QRectF(rect()));
  const double scale = screen.width() / std::max(1.0f, engine.virtualWidth);
  return (point - screen.topLeft()) / scale;
}

QPointF PlayerView::FromVirtual(const QPointF& point) const {
  if (!player_) return point;
  const agk::Engine& engine = player_->GetEngine();
  const QRectF screen = PlayerRenderer::ScreenIn(engine, QRectF(rect()));
  const double scale = screen.width() / std::max(1.0f, engine.virtualWidth);
  return screen.topLeft() + point * scale;
}

void PlayerView::RunFrame() {
  if (!player_ || player_->CurrentState() != agk::Player::State::Running) return;
  agk::FrameInput input = std::move(pending_);
  pending_ = {};
  input.pointerDown = pointerDown_ || pressedSinceFrame_;
  pressedSinceFrame_ = false;
  input.keysDown.insert(keysDown_.begin(), keysDown_.end());
  const agk::Player::State state = player_->RunFrame(input);
  pending_.pointerX = input.pointerX;
  pending_.pointerY = input.pointerY;
  update();
  if (state == agk::Player::State::Running) return;
  timer_.stop();
  if (state == agk::Player::State::Failed && player_->Error()) {
    const agk::RuntimeError& error = *player_->Error();
    QString message =
        QStringLiteral("The program stopped: %1").arg(QString::fromStdString(error.Describe()));
    const std::string line = project_.program->sources.Line(error.File(), error.Line());
    if (!line.empty())
      message += QStringLiteral("\n    %1").arg(QString::fromStdString(line).trimmed());
    emit stopped(message);
  } else {
    emit stopped(QStringLiteral("The program ended."));
  }
}

QImage PlayerView::Screenshot() {
  if (!player_) return {};
  return renderer_.Render(player_->GetEngine());
}

void PlayerView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!player_) {
    painter.fillRect(rect(), Qt::black);
    return;
  }
  renderer_.Paint(painter, player_->GetEngine(), QRectF(rect()));
}

void PlayerView::mousePressEvent(QMouseEvent* event) {
  const QPointF point = ToVirtual(event->position());
  pending_.pointerX = static_cast<float>(point.x());
  pending_.pointerY = static_cast<float>(point.y());
  if (event->button() == Qt::LeftButton) {
    pointerDown_ = true;
    pressedSinceFrame_ = true;
    pending_.pressStarted = true;
  }
  setFocus();
}

void PlayerView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) pointerDown_ = false;
}

void PlayerView::mouseMoveEvent(QMouseEvent* event) {
  const QPointF point = ToVirtual(event->position());
  pending_.pointerX = static_cast<float>(point.x());
  pending_.pointerY = static_cast<float>(point.y());
}

void PlayerView::wheelEvent(QWheelEvent* event) {
  pending_.wheelDelta += static_cast<float>(event->angleDelta().y()) / 120.0f;
  event->accept();
}

void PlayerView::keyPressEvent(QKeyEvent* event) {
  if (const int code = AgkKeyCode(event->key())) {
    if (!event->isAutoRepeat()) keysDown_.insert(code);
    pending_.keysPressed.insert(code);
  }
  if (event->key() == Qt::Key_Backspace) {
    pending_.backspace = true;
  } else if (!event->text().isEmpty() && event->text().at(0).isPrint()) {
    pending_.typed += event->text().toStdString();
  }
  event->accept();
}

void PlayerView::keyReleaseEvent(QKeyEvent* event) {
  if (!event->isAutoRepeat()) keysDown_.erase(AgkKeyCode(event->key()));
  event->accept();
}

}  // namespace tablesmith::ui
