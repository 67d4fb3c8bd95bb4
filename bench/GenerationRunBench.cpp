#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "run/GenerateProject.h"

namespace {

using namespace tablesmith;

FieldList MakeFields(int count) {
  static const char* const kTypes[] = {"String", "Integer", "Float"};
  FieldList fields;
  fields.reserve(static_cast<std::size_t>(count));
  for (int i = 1; i <= count; ++i) {
    fields.push_back(
        {i, "Field number " + std::to_string(i), "field" + std::to_string(i), kTypes[i % 3]});
  }
  return fields;
}

// A folder name under the temporary folder that no other run uses.
std::filesystem::path FreshBenchFolder() {
  std::random_device random;
  return std::filesystem::temp_directory_path() / ("tablesmith-bench-" + std::to_string(random()));
}

// A whole generation run (folders, theme images, every output file) into an
// empty temporary folder, with 10 and with 10,000 field definitions.
void BM_GenerationRun(benchmark::State& state) {
  const FieldList fields = MakeFields(static_cast<int>(state.range(0)));
  const std::filesystem::path folder = FreshBenchFolder();
  ProjectSettings settings;
  settings.OUTPUTFOLDER = folder.string();
  RunEnvironment environment{TABLESMITH_MEDIA_FOLDER};
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(folder);  // a later run would find the record and skip
    state.ResumeTiming();
    RunReport report = GenerateProject(settings, fields, environment);
    if (report.outcome != RunReport::Outcome::Done) {
      state.SkipWithError(report.message.c_str());
      break;
    }
    benchmark::DoNotOptimize(report);
  }
  std::filesystem::remove_all(folder);
  state.SetLabel(std::to_string(state.range(0)) + " fields");
}
BENCHMARK(BM_GenerationRun)->Arg(10)->Arg(10000)->Unit(benchmark::kMillisecond);

// Generating again into a folder where nothing changed: every output is made
// and compared with the disk and the run record, and nothing is written.
void BM_UnchangedRegeneration(benchmark::State& state) {
  const FieldList fields = MakeFields(static_cast<int>(state.range(0)));
  const std::filesystem::path folder = FreshBenchFolder();
  ProjectSettings settings;
  settings.OUTPUTFOLDER = folder.string();
  RunEnvironment environment{TABLESMITH_MEDIA_FOLDER};
  GenerateProject(settings, fields, environment);
  for (auto _ : state) {
    RunReport report = GenerateProject(settings, fields, environment);
    if (report.outcome != RunReport::Outcome::Done || report.counts.identical != 32) {
      state.SkipWithError("the folder was not left as it was");
      break;
    }
    benchmark::DoNotOptimize(report);
  }
  std::filesystem::remove_all(folder);
  state.SetLabel(std::to_string(state.range(0)) + " fields");
}
BENCHMARK(BM_UnchangedRegeneration)->Arg(10)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
