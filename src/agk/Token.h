#pragma once

#include <string>

#include "agk/SourcePlace.h"
#include "model/AgkKeywords.h"

namespace tablesmith::agk {

// One token of AGK BASIC. A reserved word is a Keyword with its kind in
// `keyword`; any other word is a Name (with a trailing # or $). Both keep
// their spelling. A directive is a word that starts with '#'.
struct Token {
  enum class Kind {
    Name,
    Keyword,
    Directive,
    Integer,
    Float,
    String,
    Symbol,
    EndOfLine,
    EndOfFile
  };
  Kind kind = Kind::EndOfFile;
  std::string text;  // the word, symbol or string contents; a number's digits
  SourcePlace place;
  AgkKeyword keyword = AgkKeyword::And;  // for a Keyword

  bool Is(AgkKeyword word) const { return kind == Kind::Keyword && keyword == word; }
};

}  // namespace tablesmith::agk
