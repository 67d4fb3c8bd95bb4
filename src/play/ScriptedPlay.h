#pragma once

#include <optional>
#include <string>
#include <vector>

#include "agk/Player.h"
#include "data/Records.h"
#include "play/PlayScript.h"
#include "play/PlayableProject.h"

namespace tablesmith {

// What the program shows and keeps at one moment.
struct Snapshot {
  std::string label;
  std::uint64_t frame = 0;
  std::string json;                   // the whole snapshot as a JSON object
  std::vector<std::string> rows;      // the list rows shown, top first
  std::vector<std::string> messages;  // Message() texts so far
  std::optional<RecordTable> data;    // the data file, decoded with the fields
  std::string dataProblem;            // why `data` is empty, when it is
};

// Runs a script against a player: each action waits its frames, then acts in
// the next frame (a click presses in one frame and releases in the next).
// Throws DataError for a name an action uses that the program does not have.
class ScriptedPlay {
 public:
  ScriptedPlay(agk::Player& player, const PlayableProject& project);

  // Runs the actions, then idle frames up to `minFrames` frames in all.
  // Stops early when the program ends or fails.
  void Run(const std::vector<ScriptAction>& actions, std::uint64_t minFrames = 0);

  // Runs `count` frames with the pointer up and no key.
  void Idle(int count);

  Snapshot Take(const std::string& label) const;

  const std::vector<Snapshot>& Snapshots() const { return snapshots_; }
  bool Running() const { return player_.CurrentState() == agk::Player::State::Running; }

 private:
  void Act(const ScriptAction& action);
  void Frame(agk::FrameInput input);
  void Click(float x, float y);
  int GlobalId(const std::string& name) const;

  agk::Player& player_;
  const PlayableProject& project_;
  float pointerX_ = 0, pointerY_ = 0;
  std::vector<Snapshot> snapshots_;
};

// The list rows shown: the texts the program numbers itself (below the ids
// the engine gives out), in id order, without the empty ones.
std::vector<std::string> ShownRows(const agk::Engine& engine);

}  // namespace tablesmith
