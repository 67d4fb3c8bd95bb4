#pragma once

#include <string>
#include <vector>

#include "agk/SourcePlace.h"
#include "agk/Token.h"

namespace tablesmith::agk {

// Splits one file into tokens. Comments (// and rem to the end of the line,
// /* */ and remstart ... remend blocks) are dropped; every line ends in an
// EndOfLine token, and ':' also separates statements. Throws CompileError for
// a text the language has no token for (an unclosed string or comment).
std::vector<Token> Tokenize(const std::string& text, const std::string* fileName);

}  // namespace tablesmith::agk
