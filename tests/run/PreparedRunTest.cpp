// The run's pair: a preparation that writes nothing, and an apply that looks
// at the folder again under the lock before it writes.
#include <gtest/gtest.h>

#include <filesystem>

#include "regen/RunRecord.h"
#include "run/PreparedRun.h"
#include "support/TestSupport.h"

namespace tablesmith {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::WriteBytes;

const FieldList kFields = {test::F("id", "Integer"), test::F("name", "String")};

RunEnvironment Environment() { return {TABLESMITH_MEDIA_FOLDER, test::FixedClock}; }

RunInput Input(const test::TempDir& dir, FieldList fields = kFields) {
  ProjectSettings settings;
  settings.OUTPUTFOLDER = (dir / "out").string();
  return {settings, std::move(fields), {}};
}

TEST(PreparedRunTest, PreparationWritesNothingAndApplyWritesItsBytes) {
  test::TempDir dir;
  PreparedRun prepared = PrepareRun(Input(dir), Environment());
  ASSERT_FALSE(prepared.Refused()) << prepared.refusals.front();
  EXPECT_FALSE(fs::exists(dir / "out")) << "a preparation writes nothing";
  EXPECT_EQ(prepared.plan.Count(FileClass::Create), prepared.plan.entries.size());
  std::map<std::string, std::string> planned;
  for (const PlannedOutput& entry : prepared.plan.entries) planned[entry.path] = entry.generated;

  const RunReport report = ApplyRun(std::move(prepared));
  ASSERT_EQ(report.outcome, RunReport::Outcome::Done) << report.message;
  for (const auto& [path, bytes] : planned) EXPECT_EQ(ReadBytes(dir / "out" / path), bytes) << path;
}

// Nothing may slip in between the two: a file edited after the preparation
// is an edited file to the apply, and the user's edit stays.
TEST(PreparedRunTest, AFileEditedAfterThePreparationIsNotOverwritten) {
  test::TempDir dir;
  ASSERT_EQ(ApplyRun(PrepareRun(Input(dir), Environment())).outcome, RunReport::Outcome::Done);
  FieldList more = kFields;
  more.push_back(test::F("age", "Integer"));
  PreparedRun prepared = PrepareRun(Input(dir, more), Environment());
  ASSERT_EQ(prepared.plan.Count(FileClass::Edited), 0u);

  const std::string edited = ReadBytes(dir / "out" / "prg_globals.inc") + "// mine\r\n";
  WriteBytes(dir / "out" / "prg_globals.inc", edited);
  const RunReport report = ApplyRun(std::move(prepared));
  EXPECT_EQ(report.outcome, RunReport::Outcome::Refused) << report.message;
  EXPECT_EQ(ReadBytes(dir / "out" / "prg_globals.inc"), edited);
}

// Another run that wrote the folder in between leaves its record: the apply
// prepares again, so this run's files and record are what the folder holds.
TEST(PreparedRunTest, ARunInBetweenIsTakenIntoAccount) {
  test::TempDir dir;
  PreparedRun prepared = PrepareRun(Input(dir), Environment());
  FieldList other = {test::F("id", "Integer"), test::F("other", "Float")};
  ASSERT_EQ(ApplyRun(PrepareRun(Input(dir, other), Environment())).outcome,
            RunReport::Outcome::Done);

  const RunReport report = ApplyRun(std::move(prepared));
  ASSERT_EQ(report.outcome, RunReport::Outcome::Done) << report.message;
  EXPECT_EQ(report.counts.updated + report.counts.identical, report.plan.entries.size());
  const StoredRecord stored = ReadRunRecord(dir / "out");
  ASSERT_TRUE(stored.record);
  EXPECT_EQ(stored.record->fields, kFields);
  const std::string globals = ReadBytes(dir / "out" / "prg_globals.inc");
  EXPECT_NE(globals.find("name"), std::string::npos);
  EXPECT_EQ(globals.find("other"), std::string::npos);
}

// An output name no run can write is a finding and a refusal at once; the
// apply of such a preparation writes nothing.
TEST(PreparedRunTest, AnUnwritableOutputNameIsAFindingAndARefusal) {
  test::TempDir dir;
  RunInput input = Input(dir);
  input.settings.LISTPREFIX = "constants";
  PreparedRun prepared = PrepareRun(input, Environment());
  ASSERT_EQ(prepared.findings.outputNameProblems.size(), 1u);
  EXPECT_TRUE(HasErrors(prepared.findings.findings));
  EXPECT_EQ(prepared.refusals, prepared.findings.outputNameProblems);
  const RunReport report = ApplyRun(std::move(prepared));
  EXPECT_EQ(report.outcome, RunReport::Outcome::Refused);
  EXPECT_FALSE(fs::exists(dir / "out"));
}

// A preparation reads the names the generated program declares from the
// files it makes; its findings are those of the check that makes the names
// itself, clashes and their messages included, on a first run and on a run
// over an earlier one (whose files are made from the recorded instant first).
TEST(PreparedRunTest, ItsFindingsAreThoseOfTheCheckAlone) {
  struct Case {
    const char* name;
    void (*change)(ProjectSettings&, FieldList&);
    bool findsErrors;
  };
  const Case cases[] = {
      {"clean", [](ProjectSettings&, FieldList&) {}, false},
      {"a field giving a second form global",
       [](ProjectSettings&, FieldList& f) { f.push_back(test::F("header", "String")); }, true},
      {"a field named like a #constant",
       [](ProjectSettings&, FieldList& f) { f.push_back(test::F("key_a", "Integer")); }, true},
      {"two clashing fields",
       [](ProjectSettings&, FieldList& f) {
         f.push_back(test::F("header", "String"));
         f.push_back(test::F("key_a", "Float"));
       },
       true},
      {"a prefix repeating the startup file's functions",
       [](ProjectSettings& s, FieldList&) { s.FORMPREFIX = "startup_"; }, true},
      {"a field left out of the names (same name in other capitals) beside a clash",
       [](ProjectSettings&, FieldList& f) {
         f.push_back(test::F("NAME", "String"));
         f.push_back(test::F("header", "String"));
       },
       true},
      {"the other edition", [](ProjectSettings& s, FieldList&) { s.AGKVERSION = "AGK Classic"; },
       false},
  };
  for (const Case& c : cases) {
    for (const bool overEarlierRun : {false, true}) {
      test::TempDir dir;
      RunInput input = Input(dir);
      if (overEarlierRun) {
        ASSERT_EQ(ApplyRun(PrepareRun(input, Environment())).outcome, RunReport::Outcome::Done);
      }
      c.change(input.settings, input.fields);
      for (std::size_t i = 0; i < input.fields.size(); ++i) {
        input.fields[i].ID = static_cast<std::int32_t>(i + 1);
      }
      CheckBasis basis = LoadCheckBasis(Environment());
      if (overEarlierRun) basis.recordedFields = kFields;
      const Findings alone = CheckRun(input.settings, input.fields, basis).findings;
      const Findings prepared = PrepareRun(input, Environment()).findings.findings;
      EXPECT_EQ(prepared, alone) << c.name << (overEarlierRun ? ", over an earlier run" : "");
      EXPECT_EQ(HasErrors(alone), c.findsErrors) << c.name;
    }
  }
}

// SOURCE_DATE_EPOCH pins the headers only when it is a number: any other
// value leaves the local clock, and with it the reuse of recorded headers.
TEST(PreparedRunTest, OnlyANumberOfSecondsPinsTheClock) {
  for (const char* value : {static_cast<const char*>(nullptr), "", "abc", "12x"}) {
    RunEnvironment environment = Environment();
    environment.clock = ReadHeaderClock;
    PinClockToSourceDateEpoch(environment, value);
    EXPECT_FALSE(environment.headerInstantPinned) << (value ? value : "(not set)");
  }
  RunEnvironment environment = Environment();
  PinClockToSourceDateEpoch(environment, "1583399103");
  EXPECT_TRUE(environment.headerInstantPinned);
  const std::tm pinned = environment.clock();
  EXPECT_EQ(FormatHeaderDate(pinned) + " " + FormatHeaderTime(pinned), " 5/03/2020 09:05:03");
}

}  // namespace
}  // namespace tablesmith
