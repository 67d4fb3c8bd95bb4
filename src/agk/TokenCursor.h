#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "agk/SourcePlace.h"
#include "agk/Token.h"
#include "model/AgkKeywords.h"

namespace tablesmith::agk {

// A syntax error of one statement: the parser reports it and goes on with
// the next line.
struct SyntaxError {
  SourcePlace place;
  std::string message;
};

// The parser's place in the tokens of one file, and the questions it asks
// of the tokens ahead. Expect... and TakeName throw SyntaxError with "...
// expected, found ..." when the token is not the one asked for.
class TokenCursor {
 protected:
  const Token& Peek() const { return tokens_[std::min(pos_, tokens_.size() - 1)]; }
  const Token& Take() {
    const Token& token = tokens_[pos_];
    if (pos_ + 1 < tokens_.size()) ++pos_;
    return token;
  }
  static bool IsSymbol(const Token& token, std::string_view symbol) {
    return token.kind == Token::Kind::Symbol && token.text == symbol;
  }
  // A word where the grammar wants a name. A keyword the grammar does not
  // expect there is taken as a name too, as the player always has: AGK
  // refuses such names, and the project check keeps them out of generated
  // programs.
  static bool IsWord(const Token& token) {
    return token.kind == Token::Kind::Name || token.kind == Token::Kind::Keyword;
  }
  bool AtLineEnd() const {
    return Peek().kind == Token::Kind::EndOfLine || Peek().kind == Token::Kind::EndOfFile;
  }
  bool AcceptKeyword(AgkKeyword keyword) {
    if (!Peek().Is(keyword)) return false;
    Take();
    return true;
  }
  bool AcceptSymbol(std::string_view symbol) {
    if (!IsSymbol(Peek(), symbol)) return false;
    Take();
    return true;
  }
  [[noreturn]] static void Fail(const Token& at, std::string message) {
    throw SyntaxError{at.place, std::move(message)};
  }
  void ExpectSymbol(std::string_view symbol) {
    if (!AcceptSymbol(symbol)) Fail(Peek(), "`" + std::string(symbol) + "` expected" + Found());
  }
  void ExpectKeyword(AgkKeyword keyword) {
    if (!AcceptKeyword(keyword)) {
      Fail(Peek(), "`" + std::string(WordOf(keyword)) + "` expected" + Found());
    }
  }
  void ExpectLineEnd() {
    if (!AtLineEnd()) Fail(Peek(), "end of the statement expected" + Found());
  }
  std::string TakeName(const char* what) {
    if (!IsWord(Peek())) Fail(Peek(), std::string(what) + " expected" + Found());
    return Take().text;
  }
  void SkipLine() {
    while (!AtLineEnd()) Take();
  }
  // ", found ..." naming the token ahead, for a message.
  std::string Found() const {
    const Token& token = Peek();
    if (token.kind == Token::Kind::EndOfLine) return ", found the end of the line";
    if (token.kind == Token::Kind::EndOfFile) return ", found the end of the file";
    if (token.kind == Token::Kind::String) return ", found \"" + token.text + "\"";
    return ", found `" + token.text + "`";
  }

  std::vector<Token> tokens_;
  std::size_t pos_ = 0;
};

}  // namespace tablesmith::agk
