/*
 * Runs a generated program for a test: ProgramRun builds the project in memory, hands its program,
 * read media and the test's write folder to an agk::Player, and drives it through a ScriptedPlay.
 * Compile errors and player errors become gtest failures instead of stopping the test. Data,
 * GlobalInteger and SpriteOf read the player's state back. The free functions build ScriptAction
 * values, each setting its kind and the fields that kind uses.
 */
#include "PlayTestSupport.h"

#include <gtest/gtest.h>

#include "data/DataFile.h"

namespace tablesmith::test {

// project_ is declared before player_ and play_, so it is built first. Both of them are built from
// it.
ProgramRun::ProgramRun(const ProjectSettings& settings, const FieldList& fields,
                       const std::filesystem::path& writeFolder)
    : settings_(settings), project_(GenerateInMemory(settings, fields, TABLESMITH_MEDIA_FOLDER)) {
  // ADD_FAILURE records a failure without returning, so the player is still built and run.
  for (const agk::CompileError& error : project_.program->errors) {
    ADD_FAILURE() << error.Describe();
  }
  player_ = std::make_unique<agk::Player>(project_.program, project_.readMedia, writeFolder);
  play_ = std::make_unique<ScriptedPlay>(*player_, project_);
  play_->Idle(2);
}

void ProgramRun::Do(const std::vector<ScriptAction>& actions) {
  play_->Run(actions);
  play_->Idle(2);
  // Checked after every batch, so a runtime error is reported against the Do that caused it.
  if (player_->Error()) ADD_FAILURE() << player_->Error()->Describe();
}

RecordTable ProgramRun::Data() const {
  const auto bytes = player_->GetEngine().ReadFileBytes(settings_.TABLENAME);
  // With no data file, the test fails and gets an empty table, so later comparisons fail instead
  // of crashing.
  if (!bytes) {
    ADD_FAILURE() << "no data file " << settings_.TABLENAME;
    return {};
  }
  return ReadDataFile(*bytes, project_.fields);
}

int ProgramRun::GlobalInteger(const std::string& name) const {
  const agk::Value* value = player_->Global(name);
  if (!value) {
    ADD_FAILURE() << "no global " << name;
    return 0;
  }
  return value->integer;
}

const agk::Sprite& ProgramRun::SpriteOf(const std::string& global) const {
  // A missing global gives 0 here, and at() throws std::out_of_range if no sprite has that id.
  return player_->GetEngine().sprites.at(GlobalInteger(global));
}

ScriptAction ClickSprite(std::string global, int after) {
  ScriptAction action;
  action.kind = ScriptAction::Kind::ClickSprite;
  action.name = std::move(global);
  action.after = after;
  return action;
}

FieldList Numbered(FieldList fields) {
  // IDs follow position from 1: three fields get 1, 2 and 3.
  for (std::size_t i = 0; i < fields.size(); ++i) fields[i].ID = static_cast<std::int32_t>(i + 1);
  return fields;
}

ScriptAction ClickAt(float x, float y, int after) {
  ScriptAction action;
  action.kind = ScriptAction::Kind::ClickAt;
  action.x = x;
  action.y = y;
  action.after = after;
  return action;
}

ScriptAction ClickRow(int row, int after) {
  ScriptAction action;
  action.kind = ScriptAction::Kind::ClickTextRow;
  action.number = row;
  action.after = after;
  return action;
}

ScriptAction TypeInto(std::string global, std::string text) {
  ScriptAction action;
  action.kind = ScriptAction::Kind::TypeInto;
  action.name = std::move(global);
  action.text = std::move(text);
  // Unlike the other actions, typing waits no frames afterwards by default.
  action.after = 0;
  return action;
}

ScriptAction Key(std::string name, int after) {
  ScriptAction action;
  action.kind = ScriptAction::Kind::Key;
  action.name = std::move(name);
  action.after = after;
  return action;
}

ScriptAction ShiftKey(std::string name, int after) {
  ScriptAction action = Key(std::move(name), after);
  action.shift = true;
  return action;
}

ScriptAction Wheel(float delta, int after) {
  ScriptAction action;
  action.kind = ScriptAction::Kind::Wheel;
  action.wheel = delta;
  action.after = after;
  return action;
}

}  // namespace tablesmith::test
