#pragma once

// Runs the real tablesmith-cli as a child process.

#include <filesystem>
#include <string>
#include <vector>

#include "support/TestSupport.h"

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
// The same in any folder; the output is captured in TAG-out.txt and
// TAG-err.txt there, removed afterwards.
CliResult RunCliProgramIn(const std::string& program, const std::filesystem::path& folder,
                          const std::vector<std::string>& args,
                          const std::vector<std::string>& environment = {},
                          const std::string& tag = "cli");

#ifdef TABLESMITH_CLI_PATH
// Runs the real tablesmith-cli in `dir` and captures its output; runs at the
// same time in one folder need tags of their own, which name the files that
// capture the output (TAG-out.txt, TAG-err.txt).
inline CliResult RunRealCli(const TempDir& dir, const std::vector<std::string>& args,
                            const std::string& tag = "cli") {
  return RunCliProgramIn(TABLESMITH_CLI_PATH, dir.path(), args, {}, tag);
}
#endif

}  // namespace tablesmith::test
