// How long the player takes to load a data file of N records and show the
// list: a 4-field project generated in memory once, then per iteration a new
// player that runs its first frame (the file read, the list drawn).
// Goals: 10,000 records under 300 ms, 99,999 under 3 s.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>

#include "agk/Player.h"
#include "data/DataFile.h"
#include "play/PlayableProject.h"
#include "play/ScriptedPlay.h"

namespace tablesmith {
namespace {

FieldList FourFields() {
  return {{1, "Id", "id", "Integer"},
          {2, "Name", "name", "String"},
          {3, "Surname", "surname", "String"},
          {4, "Price", "price", "Float"}};
}

std::string DataFileOf(const FieldList& fields, int count) {
  RecordTable table;
  table.fields = fields;
  table.records.reserve(static_cast<std::size_t>(count));
  for (int i = 1; i <= count; ++i) {
    table.records.push_back({i, "Name " + std::to_string(i), "Surname " + std::to_string(i),
                             static_cast<float>(i) / 2});
  }
  return WriteDataFile(table);
}

void BM_LoadRecordsFirstFrame(benchmark::State& state) {
  const FieldList fields = FourFields();
  const ProjectSettings settings;
  const PlayableProject project = GenerateInMemory(
      settings, fields, TABLESMITH_MEDIA_FOLDER,
      {{settings.TABLENAME, DataFileOf(fields, static_cast<int>(state.range(0)))}});
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / "tablesmith-player-load-bench";
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    state.ResumeTiming();
    agk::Player player(project.program, project.readMedia, folder);
    player.RunFrame({});
    if (player.CurrentState() != agk::Player::State::Running ||
        ShownRows(player.GetEngine()).empty()) {
      state.SkipWithError("the first frame shows no list");
      break;
    }
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LoadRecordsFirstFrame)
    ->Arg(10'000)
    ->Arg(99'999)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace tablesmith
