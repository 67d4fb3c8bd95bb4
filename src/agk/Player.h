#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "agk/Engine.h"
#include "agk/Frontend.h"
#include "agk/Interpreter.h"

namespace tablesmith::agk {

// Runs a compiled program frame by frame. The program runs on a thread of
// its own that stops at each Sync() and waits for the next frame, so that a
// Sync() deep inside a function ends the frame as it does in AGK. The engine
// may be read between frames only.
class Player {
 public:
  enum class State { Running, Ended, Failed };

  Player(std::shared_ptr<const CompiledProgram> program, MediaReader readMedia,
         std::filesystem::path writeFolder,
         std::uint64_t stepLimit = Interpreter::kDefaultStepLimit);
  ~Player();
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  // Runs the program up to its next Sync() with the frame's input. The first
  // call starts it. Does nothing once the program ended or failed.
  State RunFrame(const FrameInput& input);

  // RunFrame in two steps, so that a host can go on with its own work while a
  // long frame runs (a large data file loading): StartFrame hands the frame
  // to the program's thread and returns at once (after the frame still
  // running, if any, has ended); WaitFrame waits at most `timeout` for it to
  // reach its Sync() and says whether it has. Until it has, the engine, the
  // state and the globals must not be read.
  void StartFrame(const FrameInput& input);
  bool WaitFrame(std::chrono::milliseconds timeout);

  // Stops the program at its next statement, from any thread: the frame
  // that runs ends soon after, and the program counts as ended.
  void RequestStop();

  State CurrentState() const { return state_; }
  const Engine& GetEngine() const { return engine_; }
  Engine& GetEngine() { return engine_; }
  const std::optional<RuntimeError>& Error() const { return error_; }
  std::uint64_t Frames() const { return frames_; }

  // A global variable by name (without regard to case), or nothing.
  const Value* Global(std::string_view name) const;
  const Program& GetProgram() const { return program_->program; }
  const std::vector<Value>& Globals() const;

 private:
  void WorkerMain();
  void WaitUntilFrameEnds();  // on the host
  void WaitForHost();         // on the worker, at Sync()

  std::shared_ptr<const CompiledProgram> program_;
  Engine engine_;
  std::unique_ptr<Interpreter> interpreter_;
  State state_ = State::Running;
  std::optional<RuntimeError> error_;
  std::uint64_t frames_ = 0;

  std::atomic<bool> stopRequested_{false};
  std::mutex mutex_;
  std::condition_variable wake_;
  bool workerTurn_ = false;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace tablesmith::agk
