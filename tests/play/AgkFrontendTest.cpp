// The AGK BASIC front end and interpreter on small programs: the compile
// errors a user's edit can cause, the runtime errors that stop a program,
// and the language rules the generated program depends on.
#include <gtest/gtest.h>

#include <chrono>
#include <limits>

#include "agk/Frontend.h"
#include "agk/Player.h"
#include "support/TestSupport.h"

namespace tablesmith::agk {
namespace {

// Builds a source set with main.agc always and extra.inc only when include text is given, then
// compiles the set as one project.
std::shared_ptr<CompiledProgram> Compile(const std::string& main, const std::string& include = "") {
  SourceSet sources;
  sources.Add("main.agc", main);
  if (!include.empty()) sources.Add("extra.inc", include);
  return CompileProject(std::move(sources));
}

// One expected first compile error: the file, the 1-based line and column where it is reported,
// and a fragment of its message.
struct CompileCase {
  const char* program;
  const char* file;
  int line;
  int column;
  const char* message;
};

TEST(AgkFrontendTest, ReportsCompileErrorsWithFileLineColumnAndText) {
  const CompileCase cases[] = {
      {"x = 1\nFoo(2)\n", "main.agc", 2, 1, "unknown command or function `Foo`"},
      {"SetSpritePosition(1, 2)\n", "main.agc", 1, 1,
       "`SetSpritePosition` takes 3 arguments, not 2"},
      {"SetTextString(1, 2)\n", "main.agc", 1, 18,
       "argument 2 of `SetTextString` must be a string"},
      {"Type T\n a as integer\nEndType\nGlobal t as T\nt.b = 1\n", "main.agc", 5, 3,
       "the type `T` has no member `b`"},
      {"x = a[1]\n", "main.agc", 1, 5, "the array `a` is not declared"},
      {"#constant A 2 + 3\nx = A[0]\n", "main.agc", 2, 5, "`A` is not an array"},
      {"Global n\nGlobal n\n", "main.agc", 2, 8, "the global `n` is declared twice"},
      {"Function f()\nEndFunction\nFunction F()\nEndFunction\n", "main.agc", 3, 10,
       "the function `F` is declared twice"},
      {"If 1\n x = 2\n", "main.agc", 1, 1, "`If` is never closed with `EndIf`"},
      {"x = 1\nEndWhile\n", "main.agc", 2, 1,
       "`EndWhile` without the statement that opens its block"},
      {"#include \"extra.inc\"\n", "extra.inc", 2, 11,
       "a type name expected, found the end of the line"},
      {"Gosub there\n", "main.agc", 1, 1, "`Gosub` is not supported by the player"},
  };
  for (const CompileCase& c : cases) {
    SCOPED_TRACE(c.program);
    const auto compiled = Compile(c.program, "Type R\n  value as\nEndType\n");
    ASSERT_FALSE(compiled->errors.empty());
    const CompileError& error = compiled->errors.front();
    EXPECT_EQ(error.file, c.file);
    EXPECT_EQ(error.line, c.line);
    EXPECT_EQ(error.column, c.column);
    EXPECT_NE(error.message.find(c.message), std::string::npos) << error.message;
    EXPECT_FALSE(error.lineText.empty());
  }
}

TEST(AgkFrontendTest, AcceptsTheLanguageTheGeneratedProgramUses) {
  // One program that uses each construct this test lists: constants in expressions and sizes,
  // REMSTART and block comments, typed arrays, colon-joined statements, => as a comparison, Inc,
  // Select with Case Default, rem after code, and a function ending in EndFunction with a value.
  const auto compiled = Compile(
      "#constant LIMIT = 3\n"
      "REMSTART\nanything\nREMEND\n"
      "Type Row\n  id As Integer\n  cline As String\nEndType\n"
      "Global rows As Row[LIMIT]\n"
      "global a#, b$ as string\n"
      "/* block\n comment */\n"
      "For i = 1 To LIMIT : rows[i].id = i * 2 : Next i\n"
      "If rows[2].id => 4 And Not 0 Then b$ = \"yes\" Else b$ = \"no\"\n"
      "Repeat : Inc k, 2 : Until k >= 6\n"
      "Select k\n  Case 6 : a# = 1.5 : EndCase\n  Case Default : a# = 0 : EndCase\nEndSelect\n"
      "n = Twice(rows.length) rem a comment\n"
      "Function Twice(v)\n  If v > 100 Then ExitFunction 0\nEndFunction v * 2\n");
  // Errors are reported one at a time instead of asserted, so a single run lists every construct
  // the front end rejects.
  for (const CompileError& error : compiled->errors) ADD_FAILURE() << error.Describe();
  test::TempDir folder;
  // The program has no Sync call, so one RunFrame runs it to its end.
  Player player(compiled, nullptr, folder.path());
  EXPECT_EQ(player.RunFrame({}), Player::State::Ended);
  EXPECT_EQ(player.Global("b$")->text, "yes");
  // Globals are looked up without regard to case, so a# is read back as A#.
  EXPECT_EQ(player.Global("A#")->real, 1.5f);
  // items[3] exists because an array declared with [LIMIT] has indices 0 to LIMIT. The For loop
  // set rows[3].id to 3 * 2.
  EXPECT_EQ(player.Global("rows")->array->items[3].record->fields[0].integer, 6);
}

// A Global, and a Dim of the main program, declare globals in a Case's block
// as in any other block: functions see them.
TEST(AgkFrontendTest, DeclaresGlobalsInsideCaseBlocks) {
  // Read() returns 8 only if the function can see both g (5) and d (length 3), although both are
  // declared inside the Case block.
  const auto compiled = Compile(
      "Global n\n"
      "Select 1\n  Case 1\n    Global g = 5\n    Dim d[3]\n  EndCase\nEndSelect\n"
      "n = Read()\n"
      "Function Read()\nEndFunction g + d.length\n");
  for (const CompileError& error : compiled->errors) ADD_FAILURE() << error.Describe();
  test::TempDir folder;
  Player player(compiled, nullptr, folder.path());
  EXPECT_EQ(player.RunFrame({}), Player::State::Ended);
  EXPECT_EQ(player.Global("n")->integer, 8);
}

TEST(AgkFrontendTest, StopsOnRuntimeErrorsWithFileAndLine) {
  // The first text created here gets id 10001, so the id one above it names no text. A loop
  // without Sync is reported at its body's line, or at its opening line when the body is empty.
  const struct {
    const char* program;
    int line;
    const char* message;
  } cases[] = {
      {"Global a as integer[2]\nx = 3\na[x] = 1\n", 3, "Array index out of bounds, Index: 3"},
      {"Sync()\nSetSpriteDepth(12, 1)\n", 2, "Sprite 12 does not exist"},
      {"SetTextDepth(CreateText(\"a\") + 1, 1)\n", 1, "Text 10002 does not exist"},
      {"OpenToRead(1, \"missing.dat\")\n", 1, "Could not open file \"missing.dat\""},
      {"While 1\n  x = x + 1\nEndWhile\n", 2, "statements without Sync()"},
      {"While 1\nEndWhile\n", 1, "statements without Sync()"},
      {"Repeat\nUntil 0\n", 1, "statements without Sync()"},
      {"For i = 1 To 2000000000\nNext i\n", 1, "statements without Sync()"},
      {"Do\nLoop\n", 1, "statements without Sync()"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program);
    const auto compiled = Compile(c.program);
    ASSERT_TRUE(compiled->errors.empty()) << compiled->errors.front().Describe();
    test::TempDir folder;
    // The last argument limits how many statements may run without a Sync. The last five cases
    // exceed that limit and stop with the "statements without Sync()" error.
    Player player(compiled, nullptr, folder.path(), 100000);
    // Frames are run until the player leaves Running, whether it ended or failed.
    while (player.RunFrame({}) == Player::State::Running) {
    }
    ASSERT_TRUE(player.Error());
    EXPECT_EQ(player.Error()->File(), "main.agc");
    EXPECT_EQ(player.Error()->Line(), c.line);
    EXPECT_NE(std::string(player.Error()->what()).find(c.message), std::string::npos)
        << player.Error()->what();
  }
}

TEST(AgkFrontendTest, RunsFrameByFrameWithSyncInsideFunctions) {
  const auto compiled = Compile(
      "Do\n  Step()\nLoop\n"
      "Function Step()\n"
      "  If GetPointerPressed() = 1 Then Inc presses\n"
      "  Inc frames\n  Sync()\nEndFunction\n"
      "Global presses, frames\n");
  ASSERT_TRUE(compiled->errors.empty()) << compiled->errors.front().Describe();
  test::TempDir folder;
  Player player(compiled, nullptr, folder.path());
  FrameInput down;
  down.pointerDown = true;
  // The pointer goes up, down, down, up, down over five frames. Presses are counted only in the
  // frame where the pointer goes down, so the held second down adds nothing and the total is 2.
  for (const FrameInput& input : {FrameInput{}, down, down, FrameInput{}, down}) {
    EXPECT_EQ(player.RunFrame(input), Player::State::Running);
  }
  // One Sync per frame; a press counts in the frame it starts only.
  EXPECT_EQ(player.Global("frames")->integer, 5);
  EXPECT_EQ(player.Global("presses")->integer, 2);
}

// A host that started a long frame can stop the program without waiting for
// its Sync(); the program then counts as ended, not failed.
TEST(AgkFrontendTest, StopsALongFrameWhenTheHostAsks) {
  const auto compiled = Compile("Global n\nDo\n  Inc n\nLoop\n");
  ASSERT_TRUE(compiled->errors.empty()) << compiled->errors.front().Describe();
  test::TempDir folder;
  // With no statement limit, the endless loop without Sync can never end its frame on its own.
  Player player(compiled, nullptr, folder.path(), std::numeric_limits<std::uint64_t>::max());
  player.StartFrame({});
  // StartFrame does not wait for the frame. WaitFrame returns false while the frame is still
  // running after the wait.
  EXPECT_FALSE(player.WaitFrame(std::chrono::milliseconds(20)));
  player.RequestStop();
  ASSERT_TRUE(player.WaitFrame(std::chrono::seconds(10)));
  EXPECT_EQ(player.CurrentState(), Player::State::Ended);
  EXPECT_FALSE(player.Error());
  // A value above zero shows the loop really ran before the stop.
  EXPECT_GT(player.Global("n")->integer, 0);
}

TEST(AgkFrontendTest, ReadsBackWhatItWritesLittleEndianInTheWriteFolder) {
  const auto compiled = Compile(
      "OpenToWrite(1, \"d.bin\")\nWriteInteger(1, 258)\nWriteFloat(1, 1.5)\n"
      "WriteString(1, \"hi\")\nCloseFile(1)\n"
      "OpenToRead(1, \"d.bin\")\nGlobal i, f#, s$\n"
      "i = ReadInteger(1) : f# = ReadFloat(1) : s$ = ReadString(1)\nCloseFile(1)\n");
  ASSERT_TRUE(compiled->errors.empty()) << compiled->errors.front().Describe();
  test::TempDir folder;
  Player player(compiled, nullptr, folder.path());
  EXPECT_EQ(player.RunFrame({}), Player::State::Ended);
  // Eleven bytes: four for the integer, four for the float, then the two characters of "hi" and a
  // zero byte that ends the string. 258 is 0x102, so its low byte 0x02 comes first.
  EXPECT_EQ(test::ReadBytes(folder / "d.bin"), std::string("\x02\x01\0\0\0\0\xC0\x3Fhi\0", 11));
  EXPECT_EQ(player.Global("i")->integer, 258);
  EXPECT_EQ(player.Global("f#")->real, 1.5f);
  EXPECT_EQ(player.Global("s$")->text, "hi");
}

}  // namespace
}  // namespace tablesmith::agk
