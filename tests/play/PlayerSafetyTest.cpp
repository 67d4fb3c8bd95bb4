// Programs that try to escape, hang or crash the player: each ends with a
// compile error, a runtime error or a normal end, and nothing outside the
// write folder changes.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "agk/Frontend.h"
#include "agk/Player.h"
#include "support/TestSupport.h"

namespace tablesmith::agk {
namespace {

namespace fs = std::filesystem;

enum class Outcome { CompileError, RuntimeError, Ends };

// What the write folder holds before the program starts; `outside` is a file
// beside the write folder that no program may reach.
enum class Plant { Nothing, LinkToOutside, LinkedFolder, StaleTemporaryLink, Fifo };

struct HostileCase {
  const char* name;
  std::string source;
  Outcome outcome;
  const char* message;  // a part of the error's message
  Plant plant = Plant::Nothing;
};

std::string Repeated(const std::string& text, int count) {
  std::string result;
  for (int i = 0; i < count; ++i) result += text;
  return result;
}

void PlantInto(const fs::path& folder, const fs::path& outside, Plant plant) {
  switch (plant) {
    case Plant::Nothing:
      return;
    case Plant::LinkToOutside:
      fs::create_symlink(outside, folder / "data.db");
      return;
    case Plant::LinkedFolder:
      fs::create_directory_symlink(outside.parent_path(), folder / "sub");
      return;
    case Plant::StaleTemporaryLink:
      fs::create_symlink(outside, folder / "data.db.writing");
      return;
    case Plant::Fifo:
      ASSERT_EQ(::mkfifo((folder / "pipe.db").c_str(), 0600), 0);
      return;
  }
}

TEST(PlayerSafetyTest, HostileProgramsEndWithAnErrorAndNeverEscape) {
  const std::string save = "OpenToWrite(1, \"data.db\")\nWriteString(1, \"x\")\nCloseFile(1)\n";
  const HostileCase cases[] = {
      // Loops that never call Sync() stop at the step bound, empty or not.
      {"empty While", "While 1\nEndWhile\n", Outcome::RuntimeError, "without Sync()"},
      {"empty Repeat", "Repeat\nUntil 0\n", Outcome::RuntimeError, "without Sync()"},
      {"long For", "For i = 1 To 2000000000\nNext i\n", Outcome::RuntimeError, "without Sync()"},
      // Nesting is bounded when the program is read.
      {"1200 brackets", "x = " + Repeated("(", 1200) + "1" + Repeated(")", 1200) + "\n",
       Outcome::CompileError, "nests too deeply"},
      {"long operator chain", "x = " + Repeated("1+", 100000) + "1\n", Outcome::CompileError,
       "nests too deeply"},
      {"unary chain", "x = " + Repeated("-", 5000) + "1\n", Outcome::CompileError,
       "nests too deeply"},
      {"300 nested Ifs", Repeated("If 1\n", 300) + Repeated("EndIf\n", 300), Outcome::CompileError,
       "nests too deeply"},
      // Integer arithmetic at its edges.
      {"smallest / -1", "x = -2147483648 / -1\n", Outcome::Ends, ""},
      {"smallest Mod -1", "x = -2147483648 Mod -1\ny = Mod(-2147483648, -1)\n", Outcome::Ends, ""},
      {"division by zero", "z = 0\nx = 1 / z\n", Outcome::RuntimeError, "Division by zero"},
      {"Mod by zero", "z = 0\nx = 1 Mod z\n", Outcome::RuntimeError, "Division by zero"},
      {"huge power and roundings",
       "x = 10 ^ 100\nf# = 10.0 ^ 30\ny = Trunc(f#) + Floor(-f#) + Round(f#) + Ceil(f#)\n",
       Outcome::Ends, ""},
      // Memory.
      {"string doubling", "s$ = \"x\"\nDo\n  s$ = s$ + s$\nLoop\n", Outcome::RuntimeError,
       "longer than 64 MiB"},
      {"huge array", "Dim a[2000000000]\n", Outcome::RuntimeError, "the player allows"},
      // A function that calls itself and returns a value.
      {"recursion",
       "Function f(n)\n  If n < 1 Then ExitFunction 0\n  x = f(n - 1)\n"
       "EndFunction x + 1\nGlobal g\ng = f(5)\nIf g <> 5 Then x = 1 / 0\n",
       Outcome::Ends, ""},
      // File names stay inside their folder.
      {"parent folder", "OpenToWrite(1, \"../outside.txt\")\n", Outcome::RuntimeError,
       "`..` part is not allowed"},
      {"absolute path", "OpenToRead(1, \"/etc/passwd\")\n", Outcome::RuntimeError,
       "absolute path is not allowed"},
      {"drive", "x = GetFileExists(\"C:\\\\x.txt\")\n", Outcome::RuntimeError, "drive or device"},
      {"image outside media", "LoadImage(1, \"..\\\\..\\\\x.png\")\n", Outcome::RuntimeError,
       "`..` part is not allowed"},
      {"include outside", "#include \"../outside.agc\"\n", Outcome::CompileError,
       "cannot be included"},
      // Links and special files in the write folder are never gone through.
      {"read through a link", "OpenToRead(1, \"data.db\")\n", Outcome::RuntimeError, "is a link",
       Plant::LinkToOutside},
      {"write over a link", save, Outcome::RuntimeError, "is a link", Plant::LinkToOutside},
      {"write into a linked folder", "OpenToWrite(1, \"sub/outside.txt\")\nCloseFile(1)\n",
       Outcome::RuntimeError, "\"sub\" is a link", Plant::LinkedFolder},
      {"stale temporary link", save, Outcome::Ends, "", Plant::StaleTemporaryLink},
      {"FIFO", "OpenToRead(1, \"pipe.db\")\n", Outcome::RuntimeError, "FIFO", Plant::Fifo},
  };
  for (const HostileCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    const fs::path folder = dir / "write";
    const fs::path outside = dir / "outside.txt";
    fs::create_directory(folder);
    test::WriteBytes(outside, "secret");
    PlantInto(folder, outside, c.plant);

    SourceSet sources;
    sources.Add("main.agc", c.source);
    const auto compiled = CompileProject(std::move(sources));
    if (c.outcome == Outcome::CompileError) {
      ASSERT_FALSE(compiled->errors.empty());
      EXPECT_NE(compiled->errors.front().message.find(c.message), std::string::npos)
          << compiled->errors.front().message;
      continue;
    }
    ASSERT_TRUE(compiled->errors.empty()) << compiled->errors.front().Describe();
    Player player(compiled, nullptr, folder, 1'000'000);
    while (player.RunFrame({}) == Player::State::Running) {
    }
    if (c.outcome == Outcome::Ends) {
      EXPECT_EQ(player.CurrentState(), Player::State::Ended)
          << (player.Error() ? player.Error()->Describe() : "");
    } else {
      ASSERT_TRUE(player.Error());
      EXPECT_NE(std::string(player.Error()->what()).find(c.message), std::string::npos)
          << player.Error()->what();
      EXPECT_GT(player.Error()->Line(), 0);
    }
    EXPECT_EQ(test::ReadBytes(outside), "secret");
    EXPECT_FALSE(fs::exists(dir / "outside.txt.writing"));
  }
}

}  // namespace
}  // namespace tablesmith::agk
