// The player's figures: a 10-field project generated, parsed and resolved,
// the front end alone on its text, and a headless session of 1,000 frames
// with keys and the wheel.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "agk/Player.h"
#include "play/PlayableProject.h"
#include "play/ScriptedPlay.h"

namespace tablesmith {
namespace {

FieldList TenFields() {
  FieldList fields;
  const char* types[] = {"Integer", "String", "Float"};
  for (int i = 0; i < 10; ++i) {
    fields.push_back({i + 1, "Field " + std::to_string(i), "f" + std::to_string(i), types[i % 3]});
  }
  return fields;
}

void BM_GenerateParseResolveTenFields(benchmark::State& state) {
  const FieldList fields = TenFields();
  for (auto _ : state) {
    PlayableProject project = GenerateInMemory(ProjectSettings{}, fields, TABLESMITH_MEDIA_FOLDER);
    benchmark::DoNotOptimize(project.program->errors.size());
  }
}
BENCHMARK(BM_GenerateParseResolveTenFields)->Unit(benchmark::kMillisecond);

// The front end alone: the generated text of a 10-field project parsed and
// resolved.
void BM_ParseResolveTenFields(benchmark::State& state) {
  const PlayableProject project =
      GenerateInMemory(ProjectSettings{}, TenFields(), TABLESMITH_MEDIA_FOLDER);
  for (auto _ : state) {
    const auto program = agk::CompileProject(project.program->sources);
    benchmark::DoNotOptimize(program->errors.size());
  }
}
BENCHMARK(BM_ParseResolveTenFields)->Unit(benchmark::kMillisecond);

void BM_ThousandFramesHeadless(benchmark::State& state) {
  const FieldList fields = TenFields();
  const PlayableProject project =
      GenerateInMemory(ProjectSettings{}, fields, TABLESMITH_MEDIA_FOLDER);
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / "tablesmith-player-bench";
  std::vector<ScriptAction> actions;
  for (int i = 0; i < 40; ++i) {
    ScriptAction key;
    key.kind = ScriptAction::Kind::Key;
    key.number = i % 2 == 0 ? 40 : 38;  // down, up
    key.after = 10;
    actions.push_back(key);
    ScriptAction wheel;
    wheel.kind = ScriptAction::Kind::Wheel;
    wheel.wheel = i % 2 == 0 ? -1.0f : 1.0f;
    wheel.after = 10;
    actions.push_back(wheel);
  }
  for (auto _ : state) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    agk::Player player(project.program, project.readMedia, folder);
    ScriptedPlay session(player, project);
    session.Run(actions, 1000);
    benchmark::DoNotOptimize(player.Frames());
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ThousandFramesHeadless)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tablesmith
