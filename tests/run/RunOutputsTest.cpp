// A large project's files are made on several threads; what comes out must be
// what one thread makes, headers and declared names included.
#include "run/RunOutputs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "generator/GeneratedFiles.h"
#include "run/OutputPlan.h"
#include "run/RunEnvironment.h"
#include "support/TestSupport.h"

namespace tablesmith {
namespace {

// Enough fields for the files to be made on several threads.
FieldList ManyFields() {
  FieldList fields;
  for (int i = 0; i < 150; ++i) {
    fields.push_back(test::F("field" + std::to_string(i), i % 3 ? "String" : "Float"));
  }
  return fields;
}

// Each reading is one second later than the last: headers show which reading
// each file got.
Clock CountingClock() {
  auto readings = std::make_shared<int>(0);
  return [readings] {
    std::tm time = test::FixedClock();
    time.tm_min = *readings / 60;
    time.tm_sec = (*readings)++ % 60;
    return time;
  };
}

// The outputs as one thread makes them, reading the clock file by file in
// the plan's order, only for the files `redo` names.
std::vector<std::string> OneByOne(const ProjectSettings& settings, const FieldList& fields,
                                  const std::vector<PlannedFile>& plan, Clock clock,
                                  const std::function<bool(std::size_t)>& redo,
                                  const std::vector<std::string>& kept) {
  std::vector<std::string> bytes;
  for (std::size_t i = 0; i < plan.size(); ++i) {
    bytes.push_back(redo(i) ? GenerateFileBytes(plan[i].generator, settings, fields, clock)
                            : kept[i]);
  }
  return bytes;
}

std::vector<std::string> GeneratedBytes(const RunOutputs& run, std::size_t images) {
  std::vector<std::string> bytes;
  for (std::size_t i = images; i < run.outputs.size(); ++i) bytes.push_back(run.outputs[i].bytes);
  return bytes;
}

TEST(RunOutputsTest, ALargeProjectIsMadeAsOneThreadWouldMakeIt) {
  ProjectSettings settings;
  settings.OUTPUTFOLDER = "out";
  FieldList fields = ManyFields();
  const std::vector<PlannedFile> plan = PlanOutputFiles(settings);
  const RunEnvironment environment{TABLESMITH_MEDIA_FOLDER, CountingClock()};
  const std::size_t images = kThemeImages.size();

  const RunOutputs first = MakeRunOutputs(settings, fields, environment, plan, {}, nullptr);
  ASSERT_EQ(first.outputs.size(), images + plan.size());
  const Clock oneThread = CountingClock();
  const std::vector<std::string> expected =
      OneByOne(settings, fields, plan, oneThread, [](std::size_t) { return true; }, {});
  EXPECT_EQ(GeneratedBytes(first, images), expected) << "each file has the reading of its place";
  ASSERT_TRUE(first.declaredNames);
  const std::vector<DeclaredName> names = DeclaredNames(settings, fields);
  ASSERT_EQ(first.declaredNames->size(), names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ((*first.declaredNames)[i].name, names[i].name) << i;
    EXPECT_EQ((*first.declaredNames)[i].owner, names[i].owner) << i;
  }

  // Over a record of that run, a field more: the files it changes get new
  // readings in the plan's order, the others keep the recorded bytes.
  RunRecord record;
  for (std::size_t i = images; i < first.outputs.size(); ++i) {
    const GeneratedOutput& output = first.outputs[i];
    record.files[output.path] = {output.bytes, output.headerTime, false};
  }
  fields.push_back(test::F("later", "Integer"));
  const RunOutputs second = MakeRunOutputs(settings, fields, environment, plan, {}, &record);
  std::vector<bool> changed;
  for (std::size_t i = 0; i < plan.size(); ++i) {
    changed.push_back(second.outputs[images + i].bytes != expected[i]);
  }
  ASSERT_NE(std::count(changed.begin(), changed.end(), true), 0);
  ASSERT_NE(std::count(changed.begin(), changed.end(), false), 0);
  EXPECT_EQ(
      GeneratedBytes(second, images),
      OneByOne(
          settings, fields, plan, oneThread, [&](std::size_t i) { return changed[i]; }, expected));
}

}  // namespace
}  // namespace tablesmith
