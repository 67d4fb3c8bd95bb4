/*
 * Runs a compiled program on a worker thread one frame at a time, with the host and the worker
 * taking turns under `mutex_`: `workerTurn_` says whose turn it is, and `wake_` signals each
 * change. StartFrame gives the worker a turn and starts the thread on the first frame. The
 * interpreter hands the turn back through WaitForHost, its callback, and blocks there until the
 * next frame. When Run ends, WorkerMain records the final state and leaves the turn with the host
 * for good.
 */
#include "agk/Player.h"

#include "model/Utf8.h"

namespace tablesmith::agk {

Player::Player(std::shared_ptr<const CompiledProgram> program, MediaReader readMedia,
               std::filesystem::path writeFolder, std::uint64_t stepLimit)
    : program_(std::move(program)) {
  engine_.readMedia = std::move(readMedia);
  engine_.writeFolder = WriteFolder(std::move(writeFolder));
  interpreter_ = std::make_unique<Interpreter>(
      program_->program, engine_, [this] { WaitForHost(); }, stepLimit);
  interpreter_->StopWhen(&stopRequested_);
}

// Stopping needs both flags: `stopRequested_` ends a frame still running, while `stopping_`
// together with the turn makes a worker waiting in WaitForHost throw StopRequested, so that join
// returns.
Player::~Player() {
  if (!worker_.joinable()) return;
  stopRequested_ = true;  // a frame that still runs ends at its next statement
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    workerTurn_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

const std::vector<Value>& Player::Globals() const { return interpreter_->Globals(); }

const Value* Player::Global(std::string_view name) const {
  const auto& names = program_->program.globalNames;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (SameIgnoringCase(names[i], name)) return &interpreter_->Globals()[i];
  }
  return nullptr;
}

Player::State Player::RunFrame(const FrameInput& input) {
  StartFrame(input);
  WaitUntilFrameEnds();
  return state_;
}

void Player::StartFrame(const FrameInput& input) {
  WaitUntilFrameEnds();
  // Once the program has ended or failed, no frame starts again. BeginFrame runs while the worker
  // waits, before the worker gets the turn.
  if (state_ != State::Running) return;
  engine_.BeginFrame(input);
  ++frames_;
  std::lock_guard lock(mutex_);
  workerTurn_ = true;
  if (!worker_.joinable()) {
    worker_ = std::thread([this] { WorkerMain(); });
  } else {
    wake_.notify_all();
  }
}

bool Player::WaitFrame(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  return wake_.wait_for(lock, timeout, [this] { return !workerTurn_; });
}

void Player::RequestStop() { stopRequested_ = true; }

void Player::WaitUntilFrameEnds() {
  std::unique_lock lock(mutex_);
  wake_.wait(lock, [this] { return !workerTurn_; });
}

void Player::WaitForHost() {
  std::unique_lock lock(mutex_);
  workerTurn_ = false;
  wake_.notify_all();
  wake_.wait(lock, [this] { return workerTurn_; });
  if (stopping_) throw StopRequested{};
}

void Player::WorkerMain() {
  State final = State::Ended;
  try {
    interpreter_->Run();
  } catch (const StopRequested&) {
  } catch (const RuntimeError& error) {
    error_ = error;
    final = State::Failed;
  } catch (const std::exception& error) {
    error_ = RuntimeError("", 0, error.what());
    final = State::Failed;
  }
  std::lock_guard lock(mutex_);
  state_ = final;
  workerTurn_ = false;
  wake_.notify_all();
}

}  // namespace tablesmith::agk
