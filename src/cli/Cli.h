#pragma once

#include "cli/CliEnvironment.h"

namespace tablesmith {

// Runs tablesmith-cli with the given arguments in the given environment;
// returns the exit code: 0 everything done, 1 the run could not write
// something, 2 a usage or input error (nothing was written).
int RunCli(int argc, const char* const* argv, const CliEnvironment& environment);

}  // namespace tablesmith
