#pragma once

#include <string>
#include <vector>

#include "support/TestSupport.h"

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

}  // namespace tablesmith::test
