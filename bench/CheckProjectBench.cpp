#include <benchmark/benchmark.h>

#include <filesystem>

#include "check/CheckProject.h"
#include "run/ThemeMedia.h"

namespace {

using namespace tablesmith;

FieldList NumberedFields(int count) {
  FieldList fields = {{1, "Number", "id", "Integer"}};
  for (int i = 2; i <= count; ++i) {
    fields.push_back({i, "Field " + std::to_string(i), "field" + std::to_string(i), "String"});
  }
  return fields;
}

// The check the wizard runs on every change: a project of N fields, clean
// names (range 1 = 0), or with the last field named so that it clashes with
// a name of the generated program (range 1 = 1), which makes the check find
// out which field is at fault, or with every field named alike and unusably
// (range 1 = 2), so that each draws a finding.
void BM_CheckProject(benchmark::State& state) {
  FieldList fields = NumberedFields(static_cast<int>(state.range(0)));
  if (state.range(1) == 1) fields.back().FIELDNAME = "header";
  if (state.range(1) == 2) {
    for (FieldDefinition& field : fields) field.FIELDNAME = "1bad";
  }
  const ThemeShapes themes = LoadThemes(TABLESMITH_MEDIA_FOLDER);
  const ProjectSettings settings;
  for (auto _ : state) {
    Findings findings = CheckProject(settings, fields, themes);
    benchmark::DoNotOptimize(findings);
  }
}
BENCHMARK(BM_CheckProject)
    ->Args({4, 0})
    ->Args({100, 0})
    ->Args({100, 1})
    ->Args({100000, 2})
    ->Unit(benchmark::kMillisecond);

}  // namespace
