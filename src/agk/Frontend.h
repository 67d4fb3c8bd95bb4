#pragma once

#include <memory>
#include <vector>

#include "agk/Ast.h"
#include "agk/SourcePlace.h"
#include "agk/SourceSet.h"

namespace tablesmith::agk {

// A project read, parsed and resolved. The program points into the sources'
// file names, so the two live together.
struct CompiledProgram {
  SourceSet sources;
  Program program;
  std::vector<CompileError> errors;  // in file order; empty when the program can run
};

// Reads main.agc and its includes from the sources and checks the program.
std::shared_ptr<CompiledProgram> CompileProject(SourceSet sources);

}  // namespace tablesmith::agk
