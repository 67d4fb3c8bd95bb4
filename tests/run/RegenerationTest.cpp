// Regeneration scenarios on real folders: a first run, then something changes
// (a setting, a file the user edits), then a second run under a policy.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string_view>

#include "regen/RunRecord.h"
#include "run/GenerateProject.h"
#include "run/OutputPlan.h"
#include "run/PreparedRun.h"
#include "support/TestSupport.h"

namespace tablesmith {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::WriteBytes;

const FieldList kFields = {test::F("id", "Integer"), test::F("name", "String")};
// Every run in this file uses these two fields. The first test expects the run record to store
// exactly this list.
const std::string kMine = "// my own code\r\n";
const std::string kStudioInclude = "#Include \"startup.scene\"";
const std::string kClassicInclude = "#Include \"startup.inc\"";

// A clock that moves on a second per reading, as a real one would between
// runs, so that an unchanged file is only identical if the run keeps its header.
Clock TickingClock() {
  // The counter sits in a shared_ptr so that every copy of the returned callable advances one
  // count, rather than each copy keeping a count of its own.
  auto seconds = std::make_shared<int>(0);
  return [seconds] {
    std::tm time = test::FixedClock();
    // Minutes and seconds both come from one running count. On the 61st reading the count is 60,
    // giving tm_min 1 and tm_sec 0, and the post-increment then leaves 61. After 3600 readings the
    // minutes wrap back to 0.
    time.tm_min = (*seconds / 60) % 60;
    time.tm_sec = (*seconds)++ % 60;
    return time;
  };
}

// The bytes of every file under a folder, by relative path.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
  // A std::map keyed by relative path makes two snapshots compare equal regardless of the order in
  // which the directory iterator visits files.
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) {
      // generic_string uses forward slashes on every platform, so keys match paths such as
      // ".tablesmith/..." that the tests test for.
      files[fs::relative(entry.path(), folder).generic_string()] = ReadBytes(entry.path());
    }
  }
  return files;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  // A missing `from` is reported as a non-fatal failure naming it, and the text is returned
  // unchanged so the test goes on.
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// A project folder with its settings and a theme of small stand-in images
// (with a NUL byte each, as real images have).
struct Project {
  Project() {
    // Only the path is set; the "out" folder itself is not made here, and PreviewWritesNothing
    // relies on its absence before the first run.
    settings.OUTPUTFOLDER = (dir / "out").string();
    theme = dir / "media" / "Theme1";
    fs::create_directories(theme);
    // Each image's bytes include its own name, so no two are equal. The trailing NUL makes the
    // record round-trip binary content.
    for (auto image : kThemeImages) {
      WriteBytes(theme / image, "png:" + std::string(image) + std::string(1, '\0'));
    }
    // One ticking clock per Project, so a project's later runs read later times than its earlier
    // ones.
    environment = {dir / "media", TickingClock()};
  }
  // The empty braces pass no extra outputs, and the policy applies to every edited file unless the
  // observer chooses otherwise.
  RunReport Run(ConflictPolicy policy = ConflictPolicy::Ask, RunObserver* observer = nullptr) {
    return GenerateProject(settings, kFields, environment, observer, {}, {policy});
  }
  fs::path Out(const std::string& path) const { return fs::path(settings.OUTPUTFOLDER) / path; }
  std::string Read(const std::string& path) const { return ReadBytes(Out(path)); }
  void Write(const std::string& path, const std::string& bytes) { WriteBytes(Out(path), bytes); }
  // Gives "(not recorded)" when the record is unreadable or lacks the path, so a missing entry
  // fails an equality check and shows in its message.
  std::string Recorded(const std::string& path) const {
    const StoredRecord stored = ReadRunRecord(settings.OUTPUTFOLDER);
    const RecordedFile* file = stored.record ? stored.record->Find(path) : nullptr;
    return file ? file->bytes : "(not recorded)";
  }

  test::TempDir dir;
  ProjectSettings settings;
  fs::path theme;  // the images a run copies
  // Assigned in the constructor body. Scenarios may replace its clock between runs.
  RunEnvironment environment;
};

// Linear search over the plan. When the path is absent, the failure is recorded without aborting,
// and Create is returned so the caller's own comparison still runs.
FileClass ClassOf(const RunReport& report, const std::string& path) {
  for (const auto& entry : report.plan.entries) {
    if (entry.path == path) return entry.fileClass;
  }
  ADD_FAILURE() << path << " is not in the plan";
  return FileClass::Create;
}

TEST(RegenerationTest, FirstRunCreatesEverythingAndRecordsIt) {
  Project p;
  const RunReport report = p.Run();
  ASSERT_EQ(report.outcome, RunReport::Outcome::Done) << report.message;
  // A first run with no conflicts ends with the same message FinalMessage derives from the
  // settings alone.
  EXPECT_EQ(report.message, FinalMessage(p.settings));
  EXPECT_EQ(report.plan.Count(FileClass::Create), 32u);
  EXPECT_EQ(report.summary,
            "Created 32, updated 0, left identical 0, kept 0, merged 0, removed 0.");

  const StoredRecord stored = ReadRunRecord(p.settings.OUTPUTFOLDER);
  ASSERT_TRUE(stored.record) << stored.problem.value_or("");
  EXPECT_EQ(stored.record->settings, p.settings);
  EXPECT_EQ(stored.record->fields, kFields);
  EXPECT_EQ(stored.record->files.size(), 32u);
  // The record holds each file's bytes exactly as written, text and binary alike. Later runs
  // compare against these bytes and merge from them.
  EXPECT_EQ(p.Recorded("main.agc"), p.Read("main.agc"));
  EXPECT_EQ(p.Recorded("media/Theme1/ok.png"), p.Read("media/Theme1/ok.png"));
  // After the run, the record folder may hold only these two names. Anything else, such as a
  // leftover temporary from writing the record, fails here.
  for (const auto& entry : fs::directory_iterator(p.Out(".tablesmith"))) {
    EXPECT_TRUE(entry.path().filename() == "run-record" ||
                entry.path().filename() == "field-history")
        << entry.path() << ": no temporary file is left";
  }
}

TEST(RegenerationTest, NothingChangedLeavesEveryFileAndTimeStampAlone) {
  Project p;
  ASSERT_EQ(p.Run().outcome, RunReport::Outcome::Done);
  // Each file is dated a day back; the times are read back as the file
  // system keeps them, whose resolution may be coarser than the clock's.
  const auto past = fs::file_time_type::clock::now() - std::chrono::hours(24);
  // The times are read back after setting them, so the later comparison uses what the file system
  // stored, not the requested value.
  std::map<fs::path, fs::file_time_type> times;
  for (const auto& entry : fs::recursive_directory_iterator(p.settings.OUTPUTFOLDER)) {
    if (!entry.is_regular_file()) continue;
    fs::last_write_time(entry.path(), past);
    times[entry.path()] = fs::last_write_time(entry.path());
  }
  const auto before = Snapshot(p.settings.OUTPUTFOLDER);

  // The clock has moved on since the first run. All 32 files can be Identical only if each keeps
  // its recorded header time instead of taking a new reading.
  const RunReport report = p.Run();  // the clock has moved on
  ASSERT_EQ(report.outcome, RunReport::Outcome::Done) << report.message;
  EXPECT_EQ(report.plan.Count(FileClass::Identical), 32u) << FormatPlan(report.plan);
  EXPECT_EQ(report.counts.identical, 32u);
  // Equal bytes alone would not prove the run skipped writing. The unchanged write times below
  // show no file was rewritten with the same content.
  EXPECT_EQ(Snapshot(p.settings.OUTPUTFOLDER), before);
  for (const auto& [path, time] : times) {
    EXPECT_EQ(fs::last_write_time(path), time) << path << " was rewritten";
  }
}

// A record written before KEYBOARD existed has no entry for it: it reads as
// KEYBOARD=0, whose files are those of then, so nothing is rewritten. Turning
// the option on changes the four files that answer keys, and nothing else.
TEST(RegenerationTest, ARecordWithoutKeyboardReadsAsOffAndKeepsEveryFile) {
  Project p;
  ASSERT_EQ(p.Run().outcome, RunReport::Outcome::Done);
  const fs::path record = RunRecordPath(p.settings.OUTPUTFOLDER);
  // Removes the KEYBOARD entry from the record text. The header numbers are the byte lengths of
  // the two chunks: 8 for "KEYBOARD" and 1 for "0". Replaced fails the test if the entry is not
  // written in that form.
  WriteBytes(record, Replaced(ReadBytes(record), "setting 8 1\nKEYBOARD\n0\n", ""));
  const StoredRecord old = ReadRunRecord(p.settings.OUTPUTFOLDER);
  ASSERT_TRUE(old.record) << old.problem.value_or("");
  // Equal to the current settings, which leave KEYBOARD at 0: the missing entry is read as 0.
  EXPECT_EQ(old.record->settings, p.settings);

  const auto before = Snapshot(p.settings.OUTPUTFOLDER);
  const RunReport again = p.Run();
  ASSERT_EQ(again.outcome, RunReport::Outcome::Done) << again.message;
  EXPECT_EQ(again.plan.Count(FileClass::Identical), 32u) << FormatPlan(again.plan);
  for (const auto& [path, bytes] : Snapshot(p.settings.OUTPUTFOLDER)) {
    // rfind with position 0 is a starts-with test. The record folder is skipped because the run
    // may rewrite the record, which lacked KEYBOARD.
    if (path.rfind(".tablesmith/", 0) != 0) {
      EXPECT_EQ(bytes, before.at(path)) << path;
    }
  }

  p.settings.KEYBOARD = 1;
  const RunReport on = p.Run();
  ASSERT_EQ(on.outcome, RunReport::Outcome::Done) << on.message;
  // Exactly four updates, and the loop below checks they are these four files.
  EXPECT_EQ(on.plan.Count(FileClass::Update), 4u) << FormatPlan(on.plan);
  for (const char* file :
       {"list_input.inc", "form_input.inc", "mespopup_input.inc", "prg_fileutils.inc"}) {
    EXPECT_EQ(ClassOf(on, file), FileClass::Update) << file;
  }
}

// One row per scenario: what happens between the two runs, the second run's
// policy, the outcome and classes expected, and what must hold afterwards.
struct Scenario {
  const char* name;
  // Runs after the first run and before the second: it edits files or changes settings on the
  // Project.
  std::function<void(Project&)> between;
  ConflictPolicy policy;
  RunReport::Outcome outcome;
  std::map<std::string, FileClass> classes;
  // Receives main.agc as the first run wrote it, before `between` touched it.
  std::function<void(Project&, const RunReport&, const std::string& mainBefore)> check;
};

// A user edit appended to the end of main.agc, on a line of its own because kMine ends in CRLF.
void AppendToMain(Project& p) { p.Write("main.agc", p.Read("main.agc") + kMine); }

TEST(RegenerationTest, Scenarios) {
  const Scenario scenarios[] = {
      {"a setting changed: only its file is updated",
       [](Project& p) { p.settings.LISTMAXRECORDS = 7; },
       ConflictPolicy::Ask,
       RunReport::Outcome::Done,
       {{"prg_globals.inc", FileClass::Update}, {"main.agc", FileClass::Identical}},
       [](Project& p, const RunReport& r, const std::string&) {
         // Only prg_globals.inc changes with LISTMAXRECORDS: 1 updated and 31 identical make up
         // all 32 files, and the record takes the new bytes.
         EXPECT_EQ(r.counts.updated, 1u);
         EXPECT_EQ(r.counts.identical, 31u);
         EXPECT_TRUE(Contains(p.Read("prg_globals.inc"), "maxrec as integer = 7"));
         EXPECT_EQ(p.Recorded("prg_globals.inc"), p.Read("prg_globals.inc"));
       }},
      {"an edition switch removes the other startup file",
       [](Project& p) { p.settings.AGKVERSION = "AGK Classic"; },
       ConflictPolicy::Ask,
       RunReport::Outcome::Done,
       {{"startup.inc", FileClass::Create},
        {"startup.scene", FileClass::Stale},
        {"main.agc", FileClass::Update}},
       [](Project& p, const RunReport& r, const std::string&) {
         // The edition switch makes startup.scene stale. Since it was not edited, it is deleted
         // and dropped from the record, while startup.inc is created in its place.
         EXPECT_FALSE(fs::exists(p.Out("startup.scene")));
         EXPECT_TRUE(fs::exists(p.Out("startup.inc")));
         EXPECT_EQ(r.counts.removed, 1u);
         EXPECT_EQ(p.Recorded("startup.scene"), "(not recorded)");
       }},
      {"a renamed prefix removes the old includes",
       [](Project& p) { p.settings.LISTPREFIX = "view_"; },
       ConflictPolicy::Ask,
       RunReport::Outcome::Done,
       {{"list_.inc", FileClass::Stale}, {"view_.inc", FileClass::Create}},
       [](Project& p, const RunReport& r, const std::string&) {
         // Both old includes go, two removals, though the plan check above names only list_.inc.
         EXPECT_FALSE(fs::exists(p.Out("list_.inc")));
         EXPECT_FALSE(fs::exists(p.Out("list_input.inc")));
         EXPECT_EQ(r.counts.removed, 2u);
       }},
      {"a theme switch removes the old theme's images and their folder",
       [](Project& p) {
         // Without options, fs::copy copies only the files directly in the folder, which is all
         // the theme holds. The run then copies from Theme2.
         fs::copy(p.theme, p.dir / "media" / "Theme2");
         p.settings.THEME = "Theme2";
       },
       ConflictPolicy::Ask,
       RunReport::Outcome::Done,
       {{"media/Theme1/ok.png", FileClass::Stale}, {"media/Theme2/ok.png", FileClass::Create}},
       [](Project& p, const RunReport& r, const std::string&) {
         // The emptied Theme1 folder is removed as well, not only its images, and the removal
         // count equals the number of theme images.
         EXPECT_FALSE(fs::exists(p.Out("media/Theme1")));
         EXPECT_TRUE(fs::exists(p.Out("media/Theme2/ok.png")));
         EXPECT_EQ(r.counts.removed, kThemeImages.size());
       }},
      {"a merge over unresolved conflict markers is refused, naming the file",
       [](Project& p) {
         // Leftover merge markers in main.agc make a Merge refuse the whole run, with one failure
         // naming the file.
         p.Write("main.agc", p.Read("main.agc") + "<<<<<<< mine\nx\n=======\ny\n>>>>>>> new\n");
         p.settings.AGKVERSION = "AGK Classic";
       },
       ConflictPolicy::Merge,
       RunReport::Outcome::Refused,
       {},
       [](Project& p, const RunReport& r, const std::string&) {
         ASSERT_EQ(r.failures.size(), 1u);
         EXPECT_TRUE(Contains(r.failures[0], "main.agc still holds conflict markers"));
         // Refusal happens before anything is written: neither the new startup.inc nor a saved
         // .orig exists.
         EXPECT_FALSE(fs::exists(p.Out("startup.inc"))) << "nothing is written";
         EXPECT_FALSE(fs::exists(p.Out("main.agc.orig")));
       }},
      {"an edited stale file is kept",
       [](Project& p) {
         // startup.scene becomes stale with the edition switch, but because it was edited it is
         // kept, listed in staleKept, and named in the summary rather than removed.
         p.Write("startup.scene", p.Read("startup.scene") + kMine);
         p.settings.AGKVERSION = "AGK Classic";
       },
       ConflictPolicy::Ask,
       RunReport::Outcome::Done,
       {{"startup.scene", FileClass::Stale}},
       [](Project& p, const RunReport& r, const std::string&) {
         EXPECT_TRUE(Contains(p.Read("startup.scene"), kMine));
         EXPECT_EQ(r.counts.removed, 0u);
         EXPECT_EQ(r.counts.staleKept, std::vector<std::string>{"startup.scene"});
         EXPECT_TRUE(Contains(r.summary, "no longer writes them:\n  startup.scene"));
       }},
      {"an edited file and no policy: refused, nothing written",
       [](Project& p) {
         // The edition switch changes main.agc, so the edit collides with a new generation. Under
         // Ask with no observer to answer, the run is refused.
         AppendToMain(p);
         p.settings.AGKVERSION = "AGK Classic";
       },
       ConflictPolicy::Ask,
       RunReport::Outcome::Refused,
       {{"main.agc", FileClass::Edited}},
       [](Project& p, const RunReport& r, const std::string&) {
         EXPECT_EQ(r.failures, std::vector<std::string>{"main.agc was edited since the last "
                                                        "run wrote it"});
         // Refused means nothing happens: no new startup.inc, the stale startup.scene still in
         // place, and no .new beside main.agc.
         EXPECT_FALSE(fs::exists(p.Out("startup.inc")));
         EXPECT_TRUE(fs::exists(p.Out("startup.scene")));
         EXPECT_FALSE(fs::exists(p.Out("main.agc.new")));
       }},
      {"an edited file this run does not change stays, without a question",
       AppendToMain,
       ConflictPolicy::Ask,
       RunReport::Outcome::Done,
       {{"main.agc", FileClass::Edited}},
       [](Project& p, const RunReport& r, const std::string& before) {
         EXPECT_EQ(p.Read("main.agc"), before + kMine);
         EXPECT_EQ(r.counts.kept, 1u);
         EXPECT_FALSE(fs::exists(p.Out("main.agc.new")));
       }},
      {"keep: yours stays, the new version goes beside it, the record keeps the base",
       [](Project& p) {
         AppendToMain(p);
         p.settings.AGKVERSION = "AGK Classic";
       },
       ConflictPolicy::Keep,
       RunReport::Outcome::Done,
       {{"main.agc", FileClass::Edited}},
       [](Project& p, const RunReport& r, const std::string& before) {
         // Keep leaves the user's file, writes the new generation to main.agc.new, and leaves the
         // recorded bytes at the base the edit started from.
         EXPECT_EQ(p.Read("main.agc"), before + kMine);
         EXPECT_TRUE(Contains(p.Read("main.agc.new"), kClassicInclude));
         EXPECT_EQ(p.Recorded("main.agc"), before);
         EXPECT_EQ(r.counts.newFiles, std::vector<std::string>{"main.agc.new"});
         EXPECT_TRUE(Contains(r.summary, "beside your edited files:\n  main.agc.new"));

         // A later merge starts from the version the edits started from.
         const RunReport merged = p.Run(ConflictPolicy::Merge);
         // The later Merge runs a three-way merge from that kept base, so both the Classic include
         // and the user's line end up in main.agc.
         EXPECT_EQ(merged.counts.merged, 1u) << merged.summary;
         EXPECT_TRUE(Contains(p.Read("main.agc"), kClassicInclude));
         EXPECT_TRUE(Contains(p.Read("main.agc"), kMine));
       }},
      {"overwrite: replaced, yours saved as .orig",
       [](Project& p) {
         AppendToMain(p);
         p.settings.AGKVERSION = "AGK Classic";
       },
       ConflictPolicy::Overwrite,
       RunReport::Outcome::Done,
       {{"main.agc", FileClass::Edited}},
       [](Project& p, const RunReport& r, const std::string& before) {
         EXPECT_EQ(p.Read("main.agc.orig"), before + kMine);
         EXPECT_EQ(p.Read("main.agc"), p.Recorded("main.agc"));
         EXPECT_TRUE(Contains(p.Read("main.agc"), kClassicInclude));
         EXPECT_EQ(r.counts.origFiles, std::vector<std::string>{"main.agc.orig"});
       }},
      {"merge, clean: both changes are in the file",
       [](Project& p) {
         AppendToMain(p);
         p.settings.AGKVERSION = "AGK Classic";
       },
       ConflictPolicy::Merge,
       RunReport::Outcome::Done,
       {{"main.agc", FileClass::Edited}},
       [](Project& p, const RunReport& r, const std::string&) {
         // A clean merge leaves no markers and no .orig, needs no attention, and records the new
         // generation as the base for the next merge.
         const std::string merged = p.Read("main.agc");
         EXPECT_TRUE(Contains(merged, kClassicInclude + "\r\n"));
         EXPECT_TRUE(Contains(merged, kMine));
         EXPECT_FALSE(Contains(merged, "<<<<<<<"));
         EXPECT_FALSE(fs::exists(p.Out("main.agc.orig")));
         EXPECT_EQ(r.counts.merged, 1u);
         EXPECT_TRUE(r.attention.empty());
         EXPECT_TRUE(Contains(p.Recorded("main.agc"), kClassicInclude)) << "the new base";
       }},
      {"merge with conflicts: markers, .orig, needs attention",
       [](Project& p) {
         // The user changes the very line the edition switch also changes, so both sides alter one
         // line and the merge must conflict.
         p.Write("main.agc", Replaced(p.Read("main.agc"), kStudioInclude, "#Include \"mine.agc\""));
         p.settings.AGKVERSION = "AGK Classic";
       },
       ConflictPolicy::Merge,
       RunReport::Outcome::Incomplete,
       {{"main.agc", FileClass::Edited}},
       [](Project& p, const RunReport& r, const std::string& before) {
         const std::string merged = p.Read("main.agc");
         // Each side of the conflict is labelled with the file name, and every line ends in CRLF
         // like the generated text.
         EXPECT_TRUE(Contains(merged,
                              "<<<<<<< main.agc (yours)\r\n#Include \"mine.agc\"\r\n"
                              "=======\r\n" +
                                  kClassicInclude +
                                  "\r\n"
                                  ">>>>>>> main.agc (new generation)\r\n"))
             << merged;
         // The .orig holds the user's file as it was before the merge wrote markers into it.
         EXPECT_EQ(p.Read("main.agc.orig"),
                   Replaced(before, kStudioInclude, "#Include \"mine.agc\""));
         EXPECT_EQ(r.counts.conflicted, 1u);
         ASSERT_EQ(r.attention.size(), 1u);
         EXPECT_TRUE(Contains(r.attention[0], "main.agc: the merge has conflicts"));
         // Not congratulated: the incomplete-run wording names the file to resolve.
         EXPECT_TRUE(r.message.starts_with(kIncompleteRunHeading)) << r.message;
         EXPECT_TRUE(Contains(r.message, "These need your attention:\r\n" + r.attention[0]));
       }},
      {"an edited image cannot be merged: kept, new one beside it",
       [](Project& p) {
         // The user's copy and the theme's source both change, and the NUL byte marks each as
         // binary. Merge cannot combine them, so the user's image stays and the new one goes to
         // .new, leaving one item needing attention.
         p.Write("media/Theme1/ok.png", std::string("my art\0", 7));
         WriteBytes(p.theme / "ok.png", std::string("new art\0", 8));
       },
       ConflictPolicy::Merge,
       RunReport::Outcome::Incomplete,
       {{"media/Theme1/ok.png", FileClass::Edited}},
       [](Project& p, const RunReport& r, const std::string&) {
         EXPECT_EQ(p.Read("media/Theme1/ok.png"), std::string("my art\0", 7));
         EXPECT_EQ(p.Read("media/Theme1/ok.png.new"), std::string("new art\0", 8));
         EXPECT_EQ(r.attention.size(), 1u);
       }},
      {"a folder from before records: every differing file is edited",
       [](Project& p) {
         // Deleting the record folder leaves no base to compare against. The next-day clock makes
         // every time header differ from the files on disk.
         fs::remove_all(p.Out(".tablesmith"));
         p.environment.clock = [] {  // another day: every header differs
           std::tm time = test::FixedClock();
           ++time.tm_mday;
           return time;
         };
       },
       ConflictPolicy::Overwrite,
       RunReport::Outcome::Done,
       {{"main.agc", FileClass::Edited},
        {"list_.inc", FileClass::Edited},
        {"constants.inc", FileClass::Identical},
        {"media/Theme1/ok.png", FileClass::Identical}},
       [](Project& p, const RunReport& r, const std::string& before) {
         // Only the 11 files whose bytes depend on the clock differ, and they count as Edited.
         // Files like constants.inc and the images match byte for byte and are Identical.
         EXPECT_EQ(r.plan.Count(FileClass::Edited), 11u) << FormatPlan(r.plan);
         // Overwrite saves each differing file as .orig; main.agc's saved copy is the unedited
         // first-run version.
         EXPECT_EQ(p.Read("main.agc.orig"), before);
         EXPECT_EQ(r.counts.origFiles.size(), 11u);
         // The run writes a fresh record covering all 32 files.
         EXPECT_EQ(ReadRunRecord(p.settings.OUTPUTFOLDER).record->files.size(), 32u);
       }},
  };
  // Each scenario starts from a fresh Project with its own folder and clock, and SCOPED_TRACE adds
  // the scenario's name to every failure inside it.
  for (const Scenario& scenario : scenarios) {
    SCOPED_TRACE(scenario.name);
    Project p;
    // An ASSERT failure here returns from the whole test, so the remaining scenarios do not run.
    ASSERT_EQ(p.Run().outcome, RunReport::Outcome::Done);
    const std::string mainBefore = p.Read("main.agc");
    scenario.between(p);
    const RunReport report = p.Run(scenario.policy);
    EXPECT_EQ(report.outcome, scenario.outcome) << report.message;
    for (const auto& [path, fileClass] : scenario.classes) {
      // Comparing names rather than the enum values makes failure messages readable.
      EXPECT_EQ(FileClassName(ClassOf(report, path)), FileClassName(fileClass)) << path;
    }
    scenario.check(p, report, mainBefore);
  }
}

// A new version the user edited after an earlier keep is not replaced: the
// next one goes to the next free name, as saved originals do.
TEST(RegenerationTest, KeepWritesBesideAnEditedNewFile) {
  Project p;
  ASSERT_EQ(p.Run().outcome, RunReport::Outcome::Done);
  AppendToMain(p);
  p.settings.AGKVERSION = "AGK Classic";
  ASSERT_EQ(p.Run(ConflictPolicy::Keep).outcome, RunReport::Outcome::Done);
  // The record still holds the Studio base, so the next Keep again finds main.agc edited and
  // changed. main.agc.new now differs from what the run wrote, so it must not be overwritten.
  p.Write("main.agc.new", "my edits of the new version");

  const RunReport again = p.Run(ConflictPolicy::Keep);
  // The new version goes to the next free name, ".2" after ".new".
  EXPECT_EQ(again.counts.newFiles, std::vector<std::string>{"main.agc.new.2"});
  EXPECT_EQ(p.Read("main.agc.new"), "my edits of the new version");
  EXPECT_TRUE(Contains(p.Read("main.agc.new.2"), kClassicInclude));
}

// A project file at the longest PROJECTNAME (254 bytes) has no room for
// .new or .orig beside it: the run is refused before it writes anything
// (it used to look for a free name forever), and a folder by the name of a
// saved version is passed over.
TEST(RegenerationTest, AVersionWithNoNameBesideItsFileRefusesTheRun) {
  for (const ConflictPolicy policy : {ConflictPolicy::Keep, ConflictPolicy::Overwrite}) {
    Project p;
    // 250 characters plus ".agk" make 254 bytes, so ".new" would give 258 and ".orig" 259.
    p.settings.PROJECTNAME = std::string(250, 'p') + ".agk";
    const RunReport first = p.Run();
    ASSERT_EQ(first.outcome, RunReport::Outcome::Done) << first.message;
    const std::string project = p.settings.PROJECTNAME;
    // Editing the project file makes it need a saved version under either policy. The prefix
    // change makes the run change files, so a refusal can be shown to write none of them.
    p.Write(project, p.Read(project) + kMine);
    p.settings.LISTPREFIX = "lst_";
    const auto before = Snapshot(p.Out(""));

    const RunReport report = p.Run(policy);
    EXPECT_EQ(report.outcome, RunReport::Outcome::Refused) << ConflictPolicyName(policy);
    EXPECT_TRUE(
        Contains(report.message, project + (policy == ConflictPolicy::Keep ? ".new" : ".orig")))
        << report.message;
    // The whole folder, record included, is byte-for-byte as before.
    EXPECT_EQ(Snapshot(p.Out("")), before) << "nothing is written";
  }

  Project p;
  ASSERT_EQ(p.Run().outcome, RunReport::Outcome::Done);
  AppendToMain(p);
  // A folder already takes the name main.agc.orig, so the saved original goes to the next name,
  // main.agc.orig.2.
  fs::create_directories(p.Out("main.agc.orig"));
  p.settings.AGKVERSION = "AGK Classic";
  const RunReport report = p.Run(ConflictPolicy::Overwrite);
  ASSERT_EQ(report.outcome, RunReport::Outcome::Done) << report.message;
  EXPECT_TRUE(Contains(p.Read("main.agc.orig.2"), kMine));
}

TEST(RegenerationTest, ADataFileIsClassedButNeverStale) {
  Project p;
  const std::string records("\x02\x00\x00\x00", 4);
  // An extra output is passed directly to GenerateProject. Its bytes are recorded like those of
  // any generated file.
  const std::vector<ExtraOutput> data = {{fs::path("media") / "file.db", records, "TABLENAME"}};
  ASSERT_EQ(GenerateProject(p.settings, kFields, p.environment, nullptr, data).outcome,
            RunReport::Outcome::Done);
  EXPECT_EQ(p.Recorded("media/file.db"), records);

  // A run without initial records leaves the data file and keeps knowing it.
  RunReport report = p.Run();
  EXPECT_EQ(report.counts.removed, 0u);
  EXPECT_EQ(p.Read("media/file.db"), records);
  EXPECT_EQ(p.Recorded("media/file.db"), records);

  // The generated program changed it: a new data file does not replace it silently.
  p.Write("media/file.db", std::string("\x03\x00\x00\x00", 4));
  const std::vector<ExtraOutput> newData = {
      {fs::path("media") / "file.db", std::string("\x01\x00\x00\x00", 4), "TABLENAME"}};
  report = GenerateProject(p.settings, kFields, p.environment, nullptr, newData);
  EXPECT_EQ(report.outcome, RunReport::Outcome::Refused);
  EXPECT_EQ(ClassOf(report, "media/file.db"), FileClass::Edited);

  // The name differs in case from the record's folder and is still refused, so the check does not
  // depend on letter case.
  ASSERT_EQ(GenerateProject(p.settings, kFields, p.environment, nullptr,
                            {{fs::path(".TableSmith") / "x", "x", "TABLENAME"}})
                .outcome,
            RunReport::Outcome::Refused)
      << "the record's folder is never an output";
}

// A front end that asks file by file: each edited file takes its own policy,
// and the files it does not name take the one for all.
TEST(RegenerationTest, EachEditedFileTakesThePolicyChosenForIt) {
  // The answer sets Keep for every edited file not listed, Overwrite for main.agc, and Merge for
  // prg_globals.inc.
  struct ChoosingObserver : RunObserver {
    std::optional<ConflictChoices> ChooseConflictChoices(const RegenerationPlan&) override {
      return ConflictChoices{
          ConflictPolicy::Keep,
          {{"main.agc", ConflictPolicy::Overwrite}, {"prg_globals.inc", ConflictPolicy::Merge}}};
    }
  } observer;
  Project p;
  ASSERT_EQ(p.Run().outcome, RunReport::Outcome::Done);
  // Three files are edited, and the two setting changes make the run change all three, so each
  // needs a policy.
  AppendToMain(p);
  p.Write("prg_globals.inc", p.Read("prg_globals.inc") + kMine);
  p.Write("MyTablesmith.agk", p.Read("MyTablesmith.agk") + "; mine\n");
  const std::string mine = p.Read("main.agc");
  p.settings.AGKVERSION = "AGK Classic";
  p.settings.LISTMAXRECORDS = 7;

  // Under Ask, the observer's choices decide, so the run completes instead of being refused.
  const RunReport report = p.Run(ConflictPolicy::Ask, &observer);
  ASSERT_EQ(report.outcome, RunReport::Outcome::Done) << report.message;
  // Overwrite saved the user's main.agc and replaced it; Merge combined the new maxrec with the
  // user's line in place, writing no .new.
  EXPECT_EQ(p.Read("main.agc.orig"), mine);
  EXPECT_TRUE(Contains(p.Read("main.agc"), kClassicInclude));
  EXPECT_FALSE(Contains(p.Read("main.agc"), kMine));
  const std::string globals = p.Read("prg_globals.inc");
  EXPECT_TRUE(Contains(globals, "maxrec as integer = 7") && Contains(globals, kMine)) << globals;
  EXPECT_FALSE(fs::exists(p.Out("prg_globals.inc.new")));
  // MyTablesmith.agk is not named by the observer, so it takes the default Keep: the edit stays
  // and the new version goes beside it.
  EXPECT_TRUE(Contains(p.Read("MyTablesmith.agk"), "; mine")) << "kept, as for all";
  EXPECT_TRUE(fs::exists(p.Out("MyTablesmith.agk.new")));
}

TEST(RegenerationTest, PreviewWritesNothing) {
  Project p;
  // PrepareRun builds the plan a run would follow, here with no extra outputs, without writing;
  // even the output folder is not made.
  const PreparedRun fresh = PrepareRun({p.settings, kFields, {}}, p.environment);
  EXPECT_EQ(fresh.plan.Count(FileClass::Create), 32u);
  EXPECT_FALSE(fs::exists(p.Out(""))) << "not even the folder";

  ASSERT_EQ(p.Run().outcome, RunReport::Outcome::Done);
  AppendToMain(p);
  p.settings.AGKVERSION = "AGK Classic";
  const auto before = Snapshot(p.settings.OUTPUTFOLDER);
  const PreparedRun preview = PrepareRun({p.settings, kFields, {}}, p.environment);
  // The formatted plan is compared from its first "create" onward, with each line giving a class
  // and a path. The edition switch updates MyTablesmith.agk, makes startup.scene stale, and leaves
  // the user's main.agc as edited.
  EXPECT_EQ(FormatPlan(preview.plan).substr(FormatPlan(preview.plan).find("create")),
            "create    startup.inc\n"
            "identical prg_globals.inc\n"
            "identical constants.inc\n"
            "identical prg_fileutils.inc\n"
            "edited    main.agc\n"
            "update    MyTablesmith.agk\n"
            "identical form_.inc\n"
            "identical form_input.inc\n"
            "identical list_.inc\n"
            "identical list_input.inc\n"
            "identical mespopup_.inc\n"
            "identical mespopup_input.inc\n"
            "stale     startup.scene\n");
  EXPECT_EQ(Snapshot(p.settings.OUTPUTFOLDER), before);
}

TEST(RegenerationTest, AnUnusableRecordIsReportedAndNeverLeadsOutsideTheFolder) {
  Project p;
  ASSERT_EQ(p.Run().outcome, RunReport::Outcome::Done);
  WriteBytes(p.dir / "precious.txt", "keep me");
  RunRecord record = *ReadRunRecord(p.settings.OUTPUTFOLDER).record;
  // A record entry pointing one level above the output folder, at a file that exists there.
  record.files["../precious.txt"] = {"keep me", ""};
  WriteBytes(RunRecordPath(p.settings.OUTPUTFOLDER), FormatRunRecord(record));

  // Even under Overwrite, the outside file stays untouched. The summary reports the problem, and
  // the run writes a new record that reads back.
  const RunReport report = p.Run(ConflictPolicy::Overwrite);
  EXPECT_EQ(ReadBytes(p.dir / "precious.txt"), "keep me");
  EXPECT_TRUE(Contains(report.summary, "outside the output folder")) << report.summary;
  EXPECT_TRUE(ReadRunRecord(p.settings.OUTPUTFOLDER).record) << "a sound record replaces it";
}

TEST(RunRecordTest, RoundTripsAnyBytesAndRefusesWhatItDoesNotKnow) {
  RunRecord record;
  record.settings.FHEADER = "line break and 12 34 \xC3\xA9";
  record.fields = {test::F("a b", "String", "3 4\n5")};
  // The file bytes hold a NUL and a CRLF, and the second entry has empty bytes and an empty time,
  // so the format must carry any bytes and empty values.
  record.files["main.agc"] = {std::string("x\0y\r\n", 5), "2020-03-05 09:05:03"};
  record.files["media/Theme1/ok.png"] = {"", ""};
  RunRecord read;
  // ParseRunRecord's result is false when the text is taken and true when it is refused, and the
  // parsed record must equal the one written.
  ASSERT_FALSE(ParseRunRecord(FormatRunRecord(record), read));
  EXPECT_EQ(read, record);

  const std::string good = FormatRunRecord(record);
  // Each text below is refused: a truncated record, an unknown format header, paths that leave the
  // folder, enter the record folder, are absolute or use a backslash, an unknown chunk, malformed
  // or impossible times (month 13, 29 February 2021), and oversized lengths. The header numbers
  // are chunk lengths, as 3 for "a\\b" or 19 for a full time.
  for (const std::string& bad :
       {good.substr(0, good.size() - 3), std::string("tablesmith-run-record 2\n"),
        good + "file 5 1 0\n../up\nx\n\n", good + "file 17 1 0\n.tablesmith/other\nx\n\n",
        good + "file 6 1 0\n/abs/x\nx\n\n", good + "file 3 1 0\na\\b\nx\n\n",
        good + "colour 3\nred\n", good + "file 1 1 3\na\nx\nnow\n",
        good + "file 1 1 19\na\nx\n2020-13-05 09:05:03\n",
        good + "file 1 1 19\na\nx\n2021-02-29 09:05:03\n",
        good + "file 1 18446744073709551615 0\na\nx\n\n",
        good + "file 1 18446744073709551616 0\na\nx\n\n"}) {
    // Only the appended part is shown when the bad text extends the good one; otherwise the whole
    // text is shown.
    EXPECT_TRUE(ParseRunRecord(bad, read))
        << bad.substr(good.size() < bad.size() ? good.size() : 0);
  }
  // A field's option is a chunk of its entry only when set: a field without
  // options is written as before options existed.
  const std::string fieldEntry = "field 1 5 3 6\n0\n3 4\n5\na b\nString\n";
  EXPECT_NE(good.find(fieldEntry), std::string::npos);
  RunRecord withOption = record;
  withOption.fields.push_back(test::F("price", "Float"));
  withOption.fields.back().DECIMALS = 2;
  const std::string optioned = FormatRunRecord(withOption);
  // The set option adds a fifth chunk and its length, 10 for "DECIMALS=2". The second chunk
  // repeats the name because F was given no third argument.
  EXPECT_NE(optioned.find("field 1 5 5 5 10\n0\nprice\nprice\nFloat\nDECIMALS=2\n"),
            std::string::npos);
  ASSERT_FALSE(ParseRunRecord(optioned, read));
  EXPECT_EQ(read, withOption);
  // Options whose value is not a number, whose name is unknown, or that lack "=value" are each
  // refused.
  for (const std::string option : {"DECIMALS=two", "COLOUR=2", "DECIMALS"}) {
    std::string bad = good;
    bad.replace(bad.find(fieldEntry), fieldEntry.size(),
                "field 1 5 3 6 " + std::to_string(option.size()) + "\n0\n3 4\n5\na b\nString\n" +
                    option + "\n");
    EXPECT_TRUE(ParseRunRecord(bad, read)) << option;
  }
  // A setting no run could have used (a control character) is not taken.
  RunRecord spoiled = record;
  // The newline in FHEADER is written out, but reading refuses it.
  spoiled.settings.FHEADER = "line\nbreak";
  EXPECT_TRUE(ParseRunRecord(FormatRunRecord(spoiled), read));
}

}  // namespace
}  // namespace tablesmith
