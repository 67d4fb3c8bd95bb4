#pragma once

#include <vector>

#include "agk/Ast.h"
#include "agk/SourcePlace.h"
#include "agk/SourceSet.h"

namespace tablesmith::agk {

// Gives every name of the program its meaning: variables their slots (a name
// used without a declaration is a local variable of its function, or of the
// main program, typed by its suffix, as AGK makes it), calls their function
// or command, members their index, and every expression its type. Appends an
// error for an unknown command or function, a wrong number or type of
// arguments, an unknown type or member, an undeclared array, a name declared
// twice, and an Exit outside a loop.
void ResolveProgram(Program& program, const SourceSet& sources, std::vector<CompileError>& errors);

}  // namespace tablesmith::agk
