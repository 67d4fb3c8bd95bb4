#pragma once

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "agk/Player.h"
#include "data/Records.h"
#include "play/PlayableProject.h"
#include "play/ScriptedPlay.h"

namespace tablesmith::test {

// One run of a generated program, in memory, on a write folder of the test's.
class ProgramRun {
 public:
  ProgramRun(const ProjectSettings& settings, const FieldList& fields,
             const std::filesystem::path& writeFolder);

  // Runs script actions (see ScriptAction), then frames until the program
  // waits for input again.
  void Do(const std::vector<ScriptAction>& actions);

  std::vector<std::string> Rows() const { return ShownRows(player_->GetEngine()); }
  RecordTable Data() const;
  const agk::Engine& Engine() const { return player_->GetEngine(); }
  agk::Player& Player() { return *player_; }
  const PlayableProject& Project() const { return project_; }
  int GlobalInteger(const std::string& name) const;

  // The sprite whose id the global holds.
  const agk::Sprite& SpriteOf(const std::string& global) const;

 private:
  const ProjectSettings settings_;
  PlayableProject project_;
  std::unique_ptr<agk::Player> player_;
  std::unique_ptr<ScriptedPlay> play_;
};

// A project the scenarios run, named for the test's name.
struct ProjectCase {
  std::string name;
  ProjectSettings settings;
  FieldList fields;
};

inline std::ostream& operator<<(std::ostream& out, const ProjectCase& project) {
  return out << project.name;
}

// The fields with IDs 1, 2, 3, ... in their order, as a store gives them.
FieldList Numbered(FieldList fields);

ScriptAction ClickSprite(std::string global, int after = 2);
ScriptAction ClickAt(float x, float y, int after = 2);
ScriptAction ClickRow(int row, int after = 2);
ScriptAction TypeInto(std::string global, std::string text);
ScriptAction Key(std::string name, int after = 2);
ScriptAction ShiftKey(std::string name, int after = 2);  // the key with Shift held
ScriptAction Wheel(float delta, int after = 2);

}  // namespace tablesmith::test
