#pragma once

// Runs the real tablesmith-cli as a child process.

#include <filesystem>
#include <string>
#include <vector>

#include "support/TestSupport.h"

#ifndef _WIN32
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;
#endif

namespace tablesmith::test {

struct CliResult {
  int exit = -1;  // -1 when the program could not be started or did not exit normally
  std::string out;
  std::string err;
};

// Runs the real tablesmith-cli (at `program`) in `dir`, with the NAME=VALUE
// entries of `environment` added to its environment, and captures what it
// prints. No shell stands in between, so every argument reaches the program
// exactly as given, in UTF-8, on every system.
CliResult RunCliProgram(const std::string& program, const TempDir& dir,
                        const std::vector<std::string>& args,
                        const std::vector<std::string>& environment = {});
// The same in any folder.
CliResult RunCliProgramIn(const std::string& program, const std::filesystem::path& folder,
                          const std::vector<std::string>& args,
                          const std::vector<std::string>& environment = {});

#ifdef _WIN32
#ifdef TABLESMITH_CLI_PATH
// Runs the real tablesmith-cli in `dir` and captures its output.
inline CliResult RunRealCli(const TempDir& dir, const std::vector<std::string>& args) {
  return RunCliProgram(TABLESMITH_CLI_PATH, dir, args);
}
#endif
#else
// Concurrent runs through the shell (POSIX systems).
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

#endif

}  // namespace tablesmith::test
