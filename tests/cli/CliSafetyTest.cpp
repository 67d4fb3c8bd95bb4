/*
 * Runs the built tablesmith-cli as real processes in temporary folders to check how it refuses bad
 * input and how it behaves when runs overlap or are killed. Cli wraps test::RunRealCli and gives
 * back the exit code, standard output and standard error; AddArgs builds a "fields add" command;
 * Tree snapshots a folder's files by relative path so whole outputs can be compared byte for byte.
 * Threads start several processes at once to race on one output folder, one settings file, one
 * store or one data folder, and StartCli forks a child that the test can kill mid-write. The code
 * is compiled only off Windows because it uses fork, waitpid, kill, setenv and unsetenv.
 */
#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <thread>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "data/DataFile.h"
#include "data/Records.h"
#include "disk/AtomicFile.h"
#include "disk/DataFileReplacement.h"
#include "disk/OutputFolderLock.h"
#include "model/FieldStore.h"
#include "model/SettingsFile.h"
#include "regen/FieldHistory.h"
#include "regen/RunRecord.h"
#include "support/CliRunner.h"
#include "support/TestSupport.h"

// Real processes at the same time; under Wine they would take minutes.
#ifndef _WIN32
namespace tablesmith {
namespace {

namespace fs = std::filesystem;
// Runs the program in dir with args and returns when it ends; the tests read the exit, out and err
// members of the result.
test::CliResult Cli(const test::TempDir& dir, const std::vector<std::string>& args,
                    const std::string& tag = "cli") {
  return test::RunRealCli(dir, args, tag);
}
using test::CliResult;

// Adds an Integer field with description "d"; an empty store leaves out --store, so the default
// store, which the tests find as DBFIELDS.sqlite, is used.
std::vector<std::string> AddArgs(const std::string& name, const std::string& store = "") {
  std::vector<std::string> args = {"fields", "add", "--description", "d",
                                   "--name", name,  "--type",        "Integer"};
  if (!store.empty()) args.insert(args.end(), {"--store", store});
  return args;
}

// Every file below `folder` with its bytes, by relative path.
std::map<std::string, std::string> Tree(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) {
      files[fs::relative(entry.path(), folder).string()] = test::ReadBytes(entry.path());
    }
  }
  return files;
}

// Each case must end with exit 2, one printable line under 400 bytes that holds mustSay, nothing
// on standard output, the store's bytes unchanged and no new file in the folder.
TEST(CliSafetyTest, InputsThatCannotBeRepresentedAreRefusedWithOneShortLine) {
  using namespace std::string_literals;
  struct Case {
    std::vector<std::string> args;
    std::string mustSay;
    // Left null for cases that need nothing prepared; the loop calls it only when set.
    std::function<void(const test::TempDir&)> prepare = nullptr;
  };
  const auto settingsFile = [](std::string content) {
    return [content](const test::TempDir& dir) { test::WriteBytes(dir / "s.ini", content); };
  };
  const auto storedDefinition = [](std::string description) {
    return [description](const test::TempDir& dir) {
      // Opens the store made by the "id" add and inserts definition 9 straight through SQLite, so
      // the over-long description is already stored when generate reads it.
      SQLite::Database db((dir / "DBFIELDS.sqlite").string(), SQLite::OPEN_READWRITE);
      SQLite::Statement insert(db, "INSERT INTO dbfields VALUES (9, ?, 'long', 'String')");
      insert.bind(1, description);
      insert.exec();
    };
  };
  // A store of another program with a table of the right name but other columns.
  const auto foreignShapedStore = [](const test::TempDir& dir) {
    // The store is removed first so OPEN_CREATE makes a new file holding only the foreign table;
    // the expected message names the columns it lacks.
    fs::remove(dir / "DBFIELDS.sqlite");
    SQLite::Database db((dir / "DBFIELDS.sqlite").string(),
                        SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec("CREATE TABLE dbfields (name TEXT, kind TEXT); PRAGMA user_version = 2");
  };
  const auto recordsFile = [](std::string content) {
    return [content](const test::TempDir& dir) { test::WriteBytes(dir / "r.csv", content); };
  };
  const std::vector<std::string> generate = {"generate", "--output", "out"};
  const auto with = [&](std::vector<std::string> more) {
    std::vector<std::string> args = generate;
    args.insert(args.end(), more.begin(), more.end());
    return args;
  };
  // The s suffix keeps the embedded NUL inside the std::string, where a plain literal would end at
  // it; expected messages show control bytes as \xNN, a tab as \x09 and a line feed as \x0A, and
  // the record files' values of 1 << 20 bytes must come back only as an excerpt.
  const Case cases[] = {
      {{"fields", "add", "--store", "", "--description", "d", "--name", "n", "--type", ""},
       "--store \"\""},
      {with({"--settings", "s.ini"}), "PROGRAMPREFIX: the value \"main.agc\\x00\" holds a NUL",
       settingsFile("PROGRAMPREFIX=main.agc\0\n"s)},
      {with({"--settings", "s.ini"}), "OUTPUTFOLDER", settingsFile("OUTPUTFOLDER=x\0/../../e\n"s)},
      {with({"--set", "FHEADER=a\tb"}), "FHEADER: the value \"a\\x09b\" holds a tab"},
      {with({"--set", "THEME=\x01\xff"}), "THEME"},
      {with({"--set", "TABLENAME=" + std::string(100000, 'x')}), "TABLENAME"},
      {with({"--set", "LISTW=" + std::string(100000, '7')}), "LISTW"},
      {{"fields", "add", "--description", "two\nlines", "--name", "n", "--type", ""},
       "FIELD_DESCRPTION \"two\\x0Alines\" holds a line feed"},
      {{"fields", "add", "--description", "d", "--name", "n\r", "--type", ""}, "FIELDNAME"},
      {{"fields", "add", "--description", "caf\xe9", "--name", "n", "--type", ""}, "UTF-8"},
      {with({"--settings", "."}), "is a folder"},
      {with({"--set", "AGKVERSION=AGK Other"}), "AGKVERSION \"AGK Other\""},
      {with({"--set", "PROJECTNAME="}), "PROJECTNAME"},
      {generate, "Field definition 9", storedDefinition(std::string(2000, 'd'))},
      {generate, "has no column ID, FIELD_DESCRPTION, FIELDNAME, FIELDTYPE", foreignShapedStore},
      {with({"--records", "r.csv"}), "\"7\\x1B[2Jxxxx",
       recordsFile("id\n7\x1b[2J" + std::string(1 << 20, 'x') + "\n")},
      {with({"--records", "r.csv"}), "\\x07",
       recordsFile("id\x07" + std::string(1 << 20, 'y') + "\n7\n")},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    // Every case begins with a stored field "id", so the store exists and its bytes can be
    // compared afterwards.
    ASSERT_EQ(Cli(dir, AddArgs("id")).exit, 0);
    if (c.prepare) c.prepare(dir);
    // Read after prepare, so a store changed by prepare counts as the starting state and only
    // writes by the refused command show up at the check below.
    const std::string storeBefore = test::ReadBytes(dir / "DBFIELDS.sqlite");
    const CliResult result = Cli(dir, c.args);
    EXPECT_EQ(result.exit, 2) << c.mustSay << "\n" << result.err;
    EXPECT_NE(result.err.find(c.mustSay), std::string::npos) << result.err;
    EXPECT_LT(result.err.size(), 400u) << "a short excerpt, not the whole value";
    // The only line feed must be the last byte, which rules out multi-line messages.
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << "one line: " << result.err;
    // Bytes are read as unsigned char, so those above 0x7F count as printable and only control
    // bytes below 0x20 fail.
    for (unsigned char byte : result.err.substr(0, result.err.size() - 1)) {
      EXPECT_GE(byte, 0x20) << "printable: " << result.err;
    }
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(test::ReadBytes(dir / "DBFIELDS.sqlite"), storeBefore);
    // Allowed names are the store, the two input files and names starting "cli-"; an "out" folder
    // from generate would fail here.
    for (const auto& entry : fs::directory_iterator(dir.path())) {
      const std::string name = entry.path().filename().string();
      EXPECT_TRUE(name == "DBFIELDS.sqlite" || name == "s.ini" || name == "r.csv" ||
                  name.rfind("cli-", 0) == 0)
          << name << " was written";
    }
  }
}

// A table name that leads out of the media folder is an error of the
// setting like any other, and no run writes it, not even with --force.
TEST(CliSafetyTest, ATableNameLeadingOutOfTheMediaFolderIsNeverWritten) {
  // The same refusal is required without and with --force, and neither run may create out.
  for (const bool force : {false, true}) {
    test::TempDir dir;
    ASSERT_EQ(Cli(dir, AddArgs("id")).exit, 0);
    std::vector<std::string> args = {"generate", "--output", "out", "--set",
                                     "TABLENAME=../../../etc/pw"};
    if (force) args.push_back("--force");
    const CliResult result = Cli(dir, args);
    EXPECT_EQ(result.exit, 2) << result.err;
    EXPECT_NE(result.err.find("TABLENAME: \"../../../etc/pw\" is not a plain file name"),
              std::string::npos)
        << result.err;
    EXPECT_FALSE(fs::exists(dir / "out")) << "force " << force;
  }
}

// Two runs from two stores into one folder at the same time: each file holds
// one run's bytes, never a mix; a run that cannot have the folder says so.
TEST(CliSafetyTest, ConcurrentRunsIntoOneFolderNeverTearAFile) {
  test::TempDir dir;
  // A fixed SOURCE_DATE_EPOCH makes runs from the same store give the same bytes, so the shared
  // folder can be compared with the reference trees.
  setenv("SOURCE_DATE_EPOCH", "1583399103", 1);
  // Forty fields per store, alpha0 to alpha39 and beta0 to beta39, so the two outputs differ and a
  // file mixing both runs can be told apart.
  for (int i = 0; i < 40; ++i) {
    ASSERT_EQ(Cli(dir, AddArgs("alpha" + std::to_string(i), "a.sqlite")).exit, 0);
    ASSERT_EQ(Cli(dir, AddArgs("beta" + std::to_string(i), "b.sqlite")).exit, 0);
  }
  // --force: forty fields overflow the generated form, which the check reports.
  ASSERT_EQ(Cli(dir, {"generate", "--store", "a.sqlite", "--output", "refA", "--force"}).exit, 0);
  ASSERT_EQ(Cli(dir, {"generate", "--store", "b.sqlite", "--output", "refB", "--force"}).exit, 0);
  const auto refA = Tree(dir / "refA");
  const auto refB = Tree(dir / "refB");
  // If the two references matched here, a torn file could not be detected, so the test stops.
  ASSERT_NE(refA.at("prg_globals.inc"), refB.at("prg_globals.inc"));

  const auto generate = [&](const std::string& store, const std::string& tag) {
    return Cli(dir, {"generate", "--store", store, "--output", "shared", "--force"}, tag);
  };
  // Eight rounds, each starting both generates at once into "shared" with --force.
  for (int attempt = 0; attempt < 8; ++attempt) {
    CliResult a, b;
    std::thread runA([&] { a = generate("a.sqlite", "a"); });
    std::thread runB([&] { b = generate("b.sqlite", "b"); });
    runA.join();
    runB.join();
    for (const CliResult* run : {&a, &b}) {
      // Exit 1 is accepted only with the "Another run is writing" message; any other outcome must
      // be exit 0.
      if (run->exit == 1) {
        EXPECT_NE(run->out.find("Another run is writing"), std::string::npos) << run->out;
      } else {
        EXPECT_EQ(run->exit, 0) << run->err;
      }
    }
    const auto shared = Tree(dir / "shared");
    // The same count as a clean reference means no temporary file, lock or marker was left beside
    // the outputs.
    EXPECT_EQ(shared.size(), refA.size()) << "no temporary file, lock or marker is left";
    // Given an empty folder these give paths relative to an output folder, matching Tree's keys.
    const std::string record = RunRecordPath("").string();
    const std::string history = FieldHistoryPath("").string();
    for (const auto& [name, bytes] : shared) {
      if (name == record) continue;  // it names its own output folder
      if (name == history) {         // it lists the fields of each run in turn
        FieldHistory lists;
        // The history gathers both runs' fields, so it is only required to parse, with
        // ParseFieldHistory giving no problem.
        EXPECT_EQ(ParseFieldHistory(bytes, lists), std::nullopt) << "the field history is torn";
        continue;
      }
      EXPECT_TRUE(bytes == refA.at(name) || bytes == refB.at(name)) << name << " is torn";
    }
    // The record is whole and describes the run whose files are there.
    const StoredRecord stored = ReadRunRecord(dir / "shared");
    ASSERT_TRUE(stored.record) << stored.problem.value_or("no record");
    ASSERT_FALSE(stored.record->fields.empty());
    // Which run's files are there is read from prg_globals.inc; the record's first field must then
    // be alpha0 or beta0 to match.
    const bool fromA = shared.at("prg_globals.inc") == refA.at("prg_globals.inc");
    EXPECT_EQ(stored.record->fields.front().FIELDNAME, fromA ? "alpha0" : "beta0");
  }
  unsetenv("SOURCE_DATE_EPOCH");
}

TEST(CliSafetyTest, ARunIntoAFolderThatAnotherRunHoldsWaitsThenRefusesNamingIt) {
  test::TempDir dir;
  fs::create_directories(dir / "out");
  OutputFolderLock held;  // this test process is the other run
  // The test process takes the folder's lock itself, asserting that Acquire gives back a falsy
  // result, and keeps it through the CLI run.
  ASSERT_FALSE(held.Acquire(dir / "out"));
  const auto start = std::chrono::steady_clock::now();
  const CliResult result = Cli(dir, {"generate", "--output", "out"});
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(result.exit, 1);
  EXPECT_NE(result.out.find("Another run is writing into the folder out;"), std::string::npos)
      << result.out;
  // The run must have waited at least kOutputLockWait, less 100 ms of slack, before giving up.
  EXPECT_GE(waited, kOutputLockWait - std::chrono::milliseconds(100));
  // The lock file is the only file in out, so the refused run wrote nothing there.
  EXPECT_EQ(Tree(dir / "out").size(), 1u) << "only the lock file";
  held.Release();
  // Once the lock is released, the same command succeeds.
  EXPECT_EQ(Cli(dir, {"generate", "--output", "out"}).exit, 0);
}

// 8 processes, each setting another setting, started at once, several
// rounds: every value is in the file afterwards.
TEST(CliSafetyTest, ConcurrentSettingsSetsAllLand) {
  test::TempDir dir;
  const std::vector<std::string> names = {"FHEADER", "PROGRAMPREFIX", "TABLENAME", "TEXTSOZE",
                                          "LISTX1",  "LISTY1",        "FORMW",     "MBOXX"};
  // The settings file is removed each round, so each round's values can come only from that
  // round's eight writers.
  for (int round = 1; round <= 4; ++round) {
    fs::remove(dir / kSettingsFileName);
    std::vector<std::string> assignments;
    for (const std::string& name : names) {
      // Values change per round; in round 2, for instance, TABLENAME=t2.db, FHEADER=Title 2,
      // PROGRAMPREFIX=p2_ and the rest get 22.
      assignments.push_back(name + "=" +
                            (name == "TABLENAME"       ? "t" + std::to_string(round) + ".db"
                             : name == "FHEADER"       ? "Title " + std::to_string(round)
                             : name == "PROGRAMPREFIX" ? "p" + std::to_string(round) + "_"
                                                       : std::to_string(20 + round)));
    }
    std::vector<CliResult> results(names.size());
    std::vector<std::thread> setters;
    for (std::size_t i = 0; i < names.size(); ++i) {
      setters.emplace_back([&, i] {
        results[i] = Cli(dir, {"settings", "set", assignments[i]}, "s" + std::to_string(i));
      });
    }
    for (std::thread& setter : setters) setter.join();
    const std::string file = test::ReadBytes(dir / kSettingsFileName);
    for (std::size_t i = 0; i < names.size(); ++i) {
      EXPECT_EQ(results[i].exit, 0) << results[i].err;
      // Each assignment must be present as a whole line ending in "\n", so one setter overwriting
      // another's write shows up as a missing line.
      EXPECT_NE(file.find(assignments[i] + "\n"), std::string::npos)
          << "round " << round << " lost " << assignments[i] << " from:\n"
          << file;
    }
  }
}

// Starts the real tablesmith-cli in `folder`, its output thrown away, and
// returns at once with its process id.
pid_t StartCli(const fs::path& folder, std::vector<std::string> args) {
  // args is taken by value, so the strings behind argv stay alive until execv; execv needs the
  // null pointer that ends the list.
  std::string program = TABLESMITH_CLI_PATH;
  std::vector<char*> argv = {program.data()};
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const pid_t child = fork();
  // In the child, a failure to open /dev/null or enter folder ends it with 127; _exit skips the
  // parent's atexit handlers and the stdio buffers copied by fork.
  if (child == 0) {
    const int nowhere = open("/dev/null", O_WRONLY);
    if (nowhere < 0 || chdir(folder.c_str()) != 0) _exit(127);
    dup2(nowhere, STDOUT_FILENO);
    dup2(nowhere, STDERR_FILENO);
    // execv returns only when it fails, so reaching the next line means the program did not start.
    execv(argv[0], argv.data());
    _exit(127);
  }
  return child;
}

// A migration killed (SIGKILL) while it writes leaves a temporary file as
// large as the data file; the next migration of that file removes it, and
// leaves another writer's temporary file in the folder alone.
TEST(CliSafetyTest, WhatAKilledMigrationLeftIsRemovedByTheNext) {
  test::TempDir dir;
  // The store's fields: level is now an Integer.
  ASSERT_EQ(Cli(dir, AddArgs("id")).exit, 0);
  ASSERT_EQ(
      Cli(dir, {"fields", "add", "--description", "d", "--name", "name", "--type", "String"}).exit,
      0);
  ASSERT_EQ(Cli(dir, AddArgs("level")).exit, 0);
  // The store now has level as an Integer, while old.csv describes it as a String, so migrating
  // copy.db from the old fields converts the third column.
  test::WriteBytes(
      dir / "old.csv",
      "FIELDNAME,FIELDTYPE,FIELD_DESCRPTION\nid,Integer,\nname,String,\nlevel,String,\n");
  const FieldList oldFields = {
      {1, "", "id", "Integer"}, {2, "", "name", "String"}, {3, "", "level", "String"}};
  // 100000 records with 300-byte names make the data file large, so writing its temporary copy
  // lasts long enough to be caught mid-write.
  RecordTable table{oldFields, {}};
  for (std::int32_t i = 1; i <= 100000; ++i)
    table.records.push_back({i, std::string(300, 'n'), "7"});
  test::WriteBytes(dir / "copy.db", WriteDataFile(table));
  // Another writer's temporary file that the next migration must leave in place.
  const fs::path otherWriters = dir / ".tablesmith-tmp-0123456789abcdef";
  test::WriteBytes(otherWriters, "another writer's file");
  const std::vector<std::string> migrate = {"records", "migrate", "copy.db", "--from-fields",
                                            "old.csv"};
  // Only names starting with copy.db's own temporary prefix and "-" count as leftovers of this
  // migration.
  const std::string ownPrefix = TemporaryPrefixOf("copy.db") + "-";
  const auto leftovers = [&] {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
      const std::string name = entry.path().filename().string();
      if (name.rfind(ownPrefix, 0) == 0) names.push_back(name);
    }
    return names;
  };

  const pid_t child = StartCli(dir.path(), migrate);
  ASSERT_GT(child, 0);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  int status = 0;
  // Spins until copy.db's temporary file appears, the child ends on its own, or 30 seconds pass.
  while (leftovers().empty() && waitpid(child, &status, WNOHANG) == 0 &&
         std::chrono::steady_clock::now() < deadline) {
  }
  // SIGKILL cannot be caught, so the child runs no cleanup; WIFSIGNALED then confirms the kill
  // rather than a normal exit.
  kill(child, SIGKILL);
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the migration ended before it could be killed";
  ASSERT_EQ(leftovers().size(), 1u) << "killed while writing";

  const CliResult next = Cli(dir, migrate);
  EXPECT_EQ(next.exit, 0) << next.err;
  EXPECT_TRUE(leftovers().empty());
  EXPECT_TRUE(fs::exists(otherWriters));
  // After the successful migration no lock file for copy.db is left.
  EXPECT_FALSE(fs::exists(DataFileLock(dir / "copy.db")));
}

// 8 processes adding 50 definitions each while another lists in a loop: no
// add fails, none is lost, and no listing fails.
TEST(CliSafetyTest, ConcurrentAddsAllSucceedWhileAReaderLists) {
  test::TempDir dir;
  ASSERT_EQ(Cli(dir, AddArgs("first")).exit, 0);
  std::atomic<bool> stop = false;
  // Only the reader thread appends here until it is joined; each writer has its own entry in
  // writerFailures, so no string is shared.
  std::string readerFailures;
  std::thread reader([&] {
    while (!stop) {
      const CliResult listed = Cli(dir, {"fields", "list", "--format", "csv"}, "reader");
      if (listed.exit != 0) readerFailures += listed.err + "\n";
    }
  });
  std::vector<std::string> writerFailures(8);
  std::vector<std::thread> writers;
  for (int w = 0; w < 8; ++w) {
    writers.emplace_back([&, w] {
      const std::string tag = "w" + std::to_string(w);
      for (int i = 1; i <= 50; ++i) {
        const CliResult added = Cli(dir, AddArgs(tag + "_" + std::to_string(i)), tag);
        if (added.exit != 0) writerFailures[w] += added.err + "\n";
      }
    });
  }
  for (std::thread& writer : writers) writer.join();
  stop = true;
  reader.join();

  EXPECT_EQ(readerFailures, "");
  for (int w = 0; w < 8; ++w) EXPECT_EQ(writerFailures[w], "") << w;
  const std::string csv = Cli(dir, {"fields", "list", "--format", "csv"}).out;
  std::set<std::string> names;
  std::size_t lines = 0;
  // Skips the header line and takes each name between ",d," and the last comma; 401 is the first
  // field plus 8 writers times 50.
  for (std::size_t start = csv.find('\n') + 1; start < csv.size(); ++lines) {
    const std::size_t end = csv.find('\n', start);
    const std::string line = csv.substr(start, end - start);
    names.insert(line.substr(line.find(",d,") + 3, line.rfind(',') - line.find(",d,") - 3));
    start = end + 1;
  }
  EXPECT_EQ(lines, 401u);
  EXPECT_EQ(names.size(), 401u) << "every definition is stored once";
}

// Reading commands leave an empty store file as it is; nothing is written into
// a damaged store; a damaged store is work that could not be done (exit 1).
TEST(CliSafetyTest, EmptyAndDamagedStoresKeepTheirBytes) {
  struct Case {
    const char* store;  // "empty" or "damaged"
    std::vector<std::string> args;
    int exit;
  };
  const Case cases[] = {
      {"empty", {"fields", "list"}, 0},
      {"empty", {"generate", "--output", "out"}, 0},
      {"damaged", {"fields", "add", "--description", "d", "--name", "n", "--type", ""}, 1},
      {"damaged", {"fields", "change", "1", "--name", "x"}, 1},
      {"damaged", {"fields", "delete", "2"}, 1},
      {"damaged", {"fields", "list"}, 1},
      {"damaged", {"generate", "--output", "out"}, 1},
  };
  // The 60 definitions are built in a folder of their own so that only the bytes are kept for the
  // cases.
  std::string damaged;
  {
    test::TempDir dir;
    FieldStore store(dir / "s.sqlite");
    for (int i = 0; i < 60; ++i) store.Insert({0, "d", "f" + std::to_string(i), "Integer"});
    damaged = test::ReadBytes(dir / "s.sqlite");
  }
  // At least two 4096-byte pages must exist for the overwritten range at offset 4096 to lie inside
  // the file.
  ASSERT_GE(damaged.size(), 8192u);
  for (std::size_t i = 4096; i < 4096 + 64; ++i) damaged[i] = '\x5A';  // the table's root page
  for (const Case& c : cases) {
    test::TempDir dir;
    const fs::path store = dir / "DBFIELDS.sqlite";
    // The empty cases write a zero-byte store file; the damaged cases write the altered bytes.
    const std::string before = std::string(c.store) == "empty" ? "" : damaged;
    test::WriteBytes(store, before);
    const CliResult result = Cli(dir, c.args);
    EXPECT_EQ(result.exit, c.exit) << c.store << " " << c.args[1] << "\n" << result.err;
    EXPECT_EQ(test::ReadBytes(store), before) << c.store << " " << c.args[1];
    // A failing command must name the store file and must not report an added definition.
    if (c.exit == 1) {
      EXPECT_NE(result.err.find("DBFIELDS.sqlite"), std::string::npos) << result.err;
      EXPECT_EQ(result.out.find("Added field definition"), std::string::npos);
    }
  }
  // A writing command may turn an empty file into a store.
  test::TempDir dir;
  test::WriteBytes(dir / "DBFIELDS.sqlite", "");
  // The first definition in the new store is numbered 1.
  EXPECT_EQ(Cli(dir, AddArgs("id")).out, "Added field definition 1\n");
}

// Eight plays of one program on one data folder at once: each save goes
// through a temporary name of its own, so none stops on another's, and the
// data file is always one of theirs, whole.
TEST(CliSafetyTest, EightPlaysOnOneDataFolderNeverShareATemporaryName) {
  test::TempDir dir;
  ASSERT_EQ(Cli(dir, AddArgs("id")).exit, 0);
  ASSERT_EQ(
      Cli(dir, {"fields", "add", "--description", "n", "--name", "name", "--type", "String"}).exit,
      0);
  ASSERT_EQ(Cli(dir, {"generate", "--output", "out"}).exit, 0);
  // Each play clicks insert, types "x" into the name box and clicks OK, so each saves the data
  // file once.
  test::WriteBytes(dir / "insert.json",
                   R"([{"click_sprite": "list_insert_img_id"},
                       {"type_into": "form_name_edit_ID", "text": "x", "after": 0},
                       {"click_sprite": "form_okbtn_img_ID", "after": 2}])");
  std::vector<CliResult> results(8);
  std::vector<std::thread> plays;
  for (std::size_t i = 0; i < results.size(); ++i) {
    plays.emplace_back([&, i] {
      results[i] = Cli(dir, {"play", "out", "--script", "insert.json", "--data-dir", "data"},
                       "play" + std::to_string(i));
    });
  }
  for (std::thread& play : plays) play.join();
  for (const CliResult& result : results) EXPECT_EQ(result.exit, 0) << result.err;
  const FieldList fields = {{1, "d", "id", "Integer"}, {2, "n", "name", "String"}};
  // Read back with the same two fields as the generated program, so a torn or mixed file would not
  // read as whole records.
  const RecordTable data = ReadDataFile(test::ReadBytes(dir / "data" / "file.db"), fields);
  EXPECT_GE(data.records.size(), 31u);
  // Only file.db and .tablesmith may remain, so no play left a temporary name behind.
  for (const auto& entry : fs::directory_iterator(dir / "data")) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "file.db" || name == ".tablesmith") << name << " is left behind";
  }
}

}  // namespace
}  // namespace tablesmith
#endif  // _WIN32
