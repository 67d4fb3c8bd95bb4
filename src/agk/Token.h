#pragma once

#include <string>

#include "agk/SourcePlace.h"

namespace tablesmith::agk {

// One token of AGK BASIC. Words keep their spelling (with a trailing # or $);
// keywords are words the parser compares without regard to case. A
// directive is a word that starts with '#'.
struct Token {
  enum class Kind { Word, Directive, Integer, Float, String, Symbol, EndOfLine, EndOfFile };
  Kind kind = Kind::EndOfFile;
  std::string text;  // the word, symbol or string contents; a number's digits
  SourcePlace place;
};

}  // namespace tablesmith::agk
