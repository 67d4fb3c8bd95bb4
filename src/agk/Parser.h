#pragma once

#include <vector>

#include "agk/Ast.h"
#include "agk/SourcePlace.h"
#include "agk/SourceSet.h"

namespace tablesmith::agk {

// Reads main.agc and the files it includes into one program. Each file is
// included once, its top-level statements at the place of its #include or
// #insert. Syntax errors are appended to `errors` (one per statement; the
// parser goes on with the next line), so that one run lists them all.
Program ParseProgram(SourceSet& sources, std::vector<CompileError>& errors);

}  // namespace tablesmith::agk
