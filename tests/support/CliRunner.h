#pragma once

// Runs the real tablesmith-cli as a child process.

#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "support/TestSupport.h"

extern char** environ;

namespace tablesmith::test {

struct CliResult {
  int exit = -1;
  std::string out;
  std::string err;
};

// Runs the real tablesmith-cli (at `program`) in `dir` with `environment`
// (NAME=VALUE words put before the command) and captures its output.
CliResult RunCliProgram(const std::string& program, const TempDir& dir,
                        const std::vector<std::string>& args, const std::string& environment = "");

inline std::string ShellQuote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Starts a shell command without waiting for it; returns its process id.
inline pid_t StartShell(const std::string& command) {
  pid_t pid = -1;
  const char* argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
  if (posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
    return -1;
  }
  return pid;
}

// Waits for a process started by StartShell; returns its exit code.
inline int WaitFor(pid_t pid) {
  int status = 0;
  if (pid <= 0) return -1;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

#ifdef TABLESMITH_CLI_PATH
// The shell command that runs the CLI in `dir`, its output in TAG.out/.err.
inline std::string CliCommand(const TempDir& dir, const std::vector<std::string>& args,
                              const std::string& tag) {
  std::string command = "cd " + ShellQuote(dir.path().string()) + " && exec " +
                        ShellQuote(TABLESMITH_CLI_PATH);
  for (const auto& arg : args) command += " " + ShellQuote(arg);
  return command + " >" + tag + ".out 2>" + tag + ".err";
}

// Runs the real tablesmith-cli in `dir` and captures its output.
inline CliResult RunRealCli(const TempDir& dir, const std::vector<std::string>& args,
                            const std::string& tag = "cli") {
  CliResult result;
  result.exit = WaitFor(StartShell(CliCommand(dir, args, tag)));
  result.out = ReadBytes(dir / (tag + ".out"));
  result.err = ReadBytes(dir / (tag + ".err"));
  return result;
}
#endif

}  // namespace tablesmith::test
