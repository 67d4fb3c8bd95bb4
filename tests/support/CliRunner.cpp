#include "support/CliRunner.h"

#include <sys/wait.h>

#include <cstdlib>

namespace tablesmith::test {

CliResult RunCliProgram(const std::string& program, const TempDir& dir,
                        const std::vector<std::string>& args, const std::string& environment) {
  std::string command =
      "cd " + ShellQuote(dir.path().string()) + " && " + environment + " " + ShellQuote(program);
  for (const auto& arg : args) command += " " + ShellQuote(arg);
  command += " >cli-out.txt 2>cli-err.txt";
  const int status = std::system(command.c_str());
  CliResult result;
  result.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.out = ReadBytes(dir / "cli-out.txt");
  result.err = ReadBytes(dir / "cli-err.txt");
  std::filesystem::remove(dir / "cli-out.txt");
  std::filesystem::remove(dir / "cli-err.txt");
  return result;
}

}  // namespace tablesmith::test
