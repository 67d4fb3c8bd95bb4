#pragma once

// Runs the command line inside the test process: in a folder of the test's
// (the process's current folder stays as it is),
// with the theme images of the source tree, `input` as standard input,
// captured output and only the environment variables that the test names.

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli/Cli.h"
#include "support/CliRunner.h"
#include "support/GeneratorTestSupport.h"
#include "support/TestSupport.h"

namespace tablesmith::test {

inline CliResult RunCliInProcess(const std::filesystem::path& folder,
                                 const std::vector<std::string>& args,
                                 const std::map<std::string, std::string>& variables = {},
                                 const std::string& input = "") {
  std::vector<const char*> argv = {"tablesmith-cli"};
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  std::istringstream in(input);
  std::ostringstream out, err;
  const CliEnvironment environment{TABLESMITH_MEDIA_FOLDER,
                                   folder,
                                   in,
                                   out,
                                   err,
                                   [&](const char* name) -> std::optional<std::string> {
                                     const auto found = variables.find(name);
                                     return found == variables.end() ? std::nullopt
                                                                     : std::optional(found->second);
                                   }};
  CliResult result;
  result.exit = RunCli(static_cast<int>(argv.size()), argv.data(), environment);
  // Relative names are found in the test's folder; a program started there
  // quotes them as typed, and so do these results.
  // The folder is joined with the system's separator ('\\' on Windows).
  result.out = out.str();
  result.err = err.str();
  for (const char separator :
       {'/', static_cast<char>(std::filesystem::path::preferred_separator)}) {
    const std::string prefix = folder.string() + separator;
    result.out = ReplaceAll(result.out, prefix, "");
    result.err = ReplaceAll(result.err, prefix, "");
  }
  return result;
}

inline CliResult RunCliInProcess(const TempDir& dir, const std::vector<std::string>& args,
                                 const std::map<std::string, std::string>& variables = {},
                                 const std::string& input = "") {
  return RunCliInProcess(dir.path(), args, variables, input);
}

}  // namespace tablesmith::test
