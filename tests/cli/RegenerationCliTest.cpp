// The command line's side of regeneration: refusing edited files, dry run,
// diff, the policies, asking at the terminal and re-running from a record.
#include <gtest/gtest.h>

#include <filesystem>

#include "cli/InProcessCli.h"
#include "disk/InterruptedRunMarker.h"
#include "support/TestSupport.h"

// The command line runs inside the test process with the answers as its
// input. Kept to POSIX systems: the Windows build covers regeneration through
// the core tests.
#ifndef _WIN32
namespace tablesmith {
namespace {

namespace fs = std::filesystem;

using Result = test::CliResult;

// Runs the command line in `dir` with `input` as the terminal's answers.
Result Cli(const test::TempDir& dir, const std::vector<std::string>& args,
           const std::string& input = "") {
  // Every command-line run in this file goes through here; the answers in input are what an ask
  // prompt reads.
  return test::RunCliInProcess(dir, args, {}, input);
}

// Messages are checked by substring, so each check holds whatever text surrounds the expected
// part.
bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// A folder generated once, then main.agc edited and the edition switched, so
// that the next run would change the edited file.
class EditedProject {
 public:
  // The first run writes the folder, then one CR LF comment line is appended to main.agc; main
  // keeps those exact bytes so later checks can prove the file was left untouched.
  EditedProject() {
    EXPECT_EQ(Cli(dir, {"generate", "--output", "out"}).exit, 0);
    main = test::ReadBytes(dir / "out/main.agc") + "// mine\r\n";
    test::WriteBytes(dir / "out/main.agc", main);
  }
  // Every regeneration sets AGKVERSION=AGK Classic, which makes the run change main.agc; the extra
  // options follow it, and input feeds an ask prompt.
  Result Generate(std::vector<std::string> more, const std::string& input = "") {
    std::vector<std::string> args = {"generate", "--output", "out", "--set",
                                     "AGKVERSION=AGK Classic"};
    args.insert(args.end(), more.begin(), more.end());
    return Cli(dir, args, input);
  }
  test::TempDir dir;
  std::string main;
};

// Without --on-conflict the run stops with exit 2 and prints nothing on stdout; startup.inc, which
// this run would create, must still be missing.
TEST(RegenerationCliTest, EditedFilesAreRefusedUnlessAPolicyIsGiven) {
  EditedProject p;
  const Result refused = p.Generate({});
  EXPECT_EQ(refused.exit, 2);
  EXPECT_EQ(refused.out, "");
  EXPECT_TRUE(Contains(refused.err, "tablesmith-cli: main.agc was edited since the last run"))
      << refused.err;
  EXPECT_TRUE(Contains(refused.err, "--on-conflict"));
  EXPECT_FALSE(fs::exists(p.dir / "out/startup.inc")) << "nothing was written";

  // With keep, the edited main.agc stays byte for byte and the new text goes to main.agc.new; the
  // summary counts one file of each changed kind.
  const Result kept = p.Generate({"--on-conflict", "keep"});
  EXPECT_EQ(kept.exit, 0) << kept.err;
  EXPECT_EQ(test::ReadBytes(p.dir / "out/main.agc"), p.main);
  EXPECT_TRUE(Contains(kept.err,
                       "Created 1, updated 1, left identical 29, kept 1, merged 0, "
                       "removed 1.\nNew versions written beside your edited files:\n"
                       "  main.agc.new\n"))
      << kept.err;
  // The program's final message goes to stdout with its CR LF, apart from the summary on stderr.
  EXPECT_TRUE(Contains(kept.out, "Congratulatons... \r\n")) << "the final message is unchanged";
}

// The plan pads each action word to ten columns: "create" plus four blanks, "stale" plus five,
// "identical" plus one.
TEST(RegenerationCliTest, DryRunPrintsThePlanAndDiffsAndWritesNothing) {
  EditedProject p;
  const Result plan = p.Generate({"--dry-run"});
  EXPECT_EQ(plan.exit, 0) << plan.err;
  EXPECT_TRUE(Contains(plan.out, "create    startup.inc\n"));
  EXPECT_TRUE(Contains(plan.out, "edited    main.agc\n"));
  EXPECT_TRUE(Contains(plan.out, "stale     startup.scene\n"));
  // Without --diff no hunk header "@@" is printed.
  EXPECT_FALSE(Contains(plan.out, "@@"));

  // With --diff each changed file is shown disk first; the appended "// mine" line shows as
  // removed because this run does not produce it.
  const Result diff = p.Generate({"--dry-run", "--diff"});
  EXPECT_TRUE(Contains(diff.out, "--- main.agc (on disk)\n+++ main.agc (this run)\n"));
  EXPECT_TRUE(Contains(diff.out, "-#Include \"startup.scene\"\n+#Include \"startup.inc\"\n"))
      << diff.out;
  EXPECT_TRUE(Contains(diff.out, "-// mine\n"));
  EXPECT_TRUE(Contains(diff.out, "--- MyTablesmith.agk (on disk)")) << "updates too";
  // A dry run writes nothing: startup.inc is absent and main.agc keeps the edited bytes.
  EXPECT_FALSE(fs::exists(p.dir / "out/startup.inc"));
  EXPECT_EQ(test::ReadBytes(p.dir / "out/main.agc"), p.main);
  // With no marker there is no interrupted message, so the message below comes from the marker
  // alone.
  EXPECT_FALSE(Contains(diff.err, "interrupted")) << diff.err;

  // The marker of an interrupted run is told, as the real run would act on it,
  // and left where it is.
  test::WriteBytes(p.dir / "out" / kRunMarkerFile, "");
  // An empty marker file is enough for the run to report the interruption; the dry run reports it
  // and leaves the file in place.
  const Result interrupted = p.Generate({"--dry-run"});
  EXPECT_EQ(interrupted.exit, 0) << interrupted.err;
  EXPECT_TRUE(Contains(interrupted.err, "was interrupted before it completed")) << interrupted.err;
  EXPECT_TRUE(fs::exists(p.dir / "out" / kRunMarkerFile));
}

TEST(RegenerationCliTest, AConflictingMergeExitsOneAndAskReadsTheAnswer) {
  EditedProject p;
  std::string main = p.main;
  // The 24 characters of #Include "startup.scene" (8 + 1 + 15) are replaced, so the user and the
  // run change the same line and the merge cannot resolve it.
  main.replace(main.find("#Include \"startup.scene\""), 24, "#Include \"mine.agc\"");
  test::WriteBytes(p.dir / "out/main.agc", main);
  const Result conflict = p.Generate({"--on-conflict", "merge"});
  // A conflicting merge exits 1. It writes conflict markers into main.agc and saves the user's
  // pre-merge text as main.agc.orig.
  EXPECT_EQ(conflict.exit, 1) << conflict.err;
  EXPECT_TRUE(Contains(conflict.err, "main.agc: the merge has conflicts")) << conflict.err;
  EXPECT_TRUE(Contains(test::ReadBytes(p.dir / "out/main.agc"), "<<<<<<< main.agc (yours)"));
  EXPECT_EQ(test::ReadBytes(p.dir / "out/main.agc.orig"), main);

  // A fresh project is used so that the merge above does not affect it. "what?" is not taken as a
  // choice, and the prompt is answered again by "c", which cancels with exit 2 before anything is
  // written.
  EditedProject asked;
  const Result cancelled = asked.Generate({"--on-conflict", "ask"}, "what?\nc\n");
  EXPECT_EQ(cancelled.exit, 2);
  EXPECT_TRUE(Contains(cancelled.err, "[m]erge")) << cancelled.err;
  EXPECT_FALSE(fs::exists(asked.dir / "out/startup.inc"));
  // The full word "merge" is accepted. The clean result holds both the run's new include and the
  // user's comment.
  const Result merged = asked.Generate({"--on-conflict", "ask"}, "merge\n");
  EXPECT_EQ(merged.exit, 0) << merged.err;
  const std::string result = test::ReadBytes(asked.dir / "out/main.agc");
  EXPECT_TRUE(Contains(result, "#Include \"startup.inc\"") && Contains(result, "// mine"));
}

TEST(RegenerationCliTest, FromOutputRerunsWithTheRecordedSettingsAndFields) {
  test::TempDir dir;
  ASSERT_EQ(
      Cli(dir, {"fields", "add", "--description", "d", "--name", "price", "--type", "Float"}).exit,
      0);
  ASSERT_EQ(Cli(dir, {"generate", "--output", "out", "--set", "LISTPREFIX=view_"}).exit, 0);
  // With the field store and view_.inc deleted, only the run record in out can supply the Float
  // field and LISTPREFIX=view_.
  fs::remove(dir / "DBFIELDS.sqlite");
  fs::remove(dir / "out/view_.inc");

  const Result again = Cli(dir, {"generate", "--from-output", "out", "--dry-run"});
  EXPECT_EQ(again.exit, 0) << again.err;
  EXPECT_TRUE(Contains(again.out, "create    view_.inc\n")) << again.out;
  // prg_globals.inc coming out identical shows that the field was taken from the record.
  EXPECT_TRUE(Contains(again.out, "identical prg_globals.inc\n")) << "the field is recorded";
  const Result written = Cli(dir, {"generate", "--from-output", "out"});
  EXPECT_EQ(written.exit, 0) << written.err;
  EXPECT_TRUE(fs::exists(dir / "out/view_.inc"));
  EXPECT_TRUE(Contains(test::ReadBytes(dir / "out/view_input.inc"), "price"));

  // A folder that holds no run record is refused with exit 2.
  const Result none = Cli(dir, {"generate", "--from-output", "elsewhere"});
  EXPECT_EQ(none.exit, 2);
  EXPECT_TRUE(Contains(none.err, "holds no run record")) << none.err;
}

}  // namespace
}  // namespace tablesmith

#endif  // _WIN32
