/*
 * Turns one file's text into tokens in a single forward pass: Tokenize builds a Lexer whose Run
 * calls Next until the text is used up, and Next looks at the current character to skip blanks and
 * comments or to hand off to a reader for strings, numbers, directives, words or symbols. Each
 * token records the file, line and 1-based column where it starts, taken from line_ and
 * lineStart_, which NewLine and SkipBlock keep current. Run closes the list with an EndOfLine and
 * an EndOfFile, so the last statement is ended even without a final newline. Errors are thrown as
 * CompileError at the place where the bad construct opens.
 */
#include "agk/Lexer.h"

#include <cctype>
#include <optional>

#include "model/InputText.h"

namespace tablesmith::agk {
namespace {

bool IsWordStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

class Lexer {
 public:
  Lexer(const std::string& text, const std::string* fileName) : text_(text), file_(fileName) {}

  std::vector<Token> Run() {
    while (pos_ < text_.size()) Next();
    Push(Token::Kind::EndOfLine, "");
    Push(Token::Kind::EndOfFile, "");
    return std::move(tokens_);
  }

 private:
  // Past the end this gives '\0', so look-ahead such as At(1) needs no bounds check of its own.
  char At(std::size_t offset = 0) const {
    return pos_ + offset < text_.size() ? text_[pos_ + offset] : '\0';
  }

  void Push(Token::Kind kind, std::string text) { PushAt(kind, std::move(text), line_, Column()); }
  void PushAt(Token::Kind kind, std::string text, int line, int column) {
    Token token;
    token.kind = kind;
    token.text = std::move(text);
    token.place = SourcePlace{file_, line, column};
    tokens_.push_back(std::move(token));
  }
  // Columns count from 1: with lineStart_ 10 and pos_ 14 the column is 5.
  int Column() const { return static_cast<int>(pos_ - lineStart_) + 1; }

  [[noreturn]] void Fail(const std::string& message, int line, int column) {
    throw CompileError{file_ ? *file_ : "", line, column, message, ""};
  }

  // The EndOfLine token is pushed before line_ advances, so it carries the line it ends.
  void NewLine() {
    Push(Token::Kind::EndOfLine, "");
    ++pos_;
    ++line_;
    lineStart_ = pos_;
  }

  // This stops on the '\n' without consuming it, so Next still emits the EndOfLine and a line
  // comment never joins two lines.
  void SkipToEndOfLine() {
    while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
  }

  // Skips a block comment that ends with `end`, counting its lines.
  void SkipBlock(std::string_view end, bool endIsWord, int line, int column) {
    // Newlines inside the comment advance line_ and lineStart_ but push no EndOfLine, so the whole
    // comment vanishes while later tokens keep their true lines.
    while (pos_ < text_.size()) {
      if (text_[pos_] == '\n') {
        ++pos_;
        ++line_;
        lineStart_ = pos_;
        continue;
      }
      // The match ignores case, so `end` must be given in lower case; for a word end the next
      // character must not continue the word, so "remendx" does not close the block, and the rest
      // of the closing line is dropped.
      if (AsciiLower(std::string_view(text_).substr(pos_, end.size())) == end &&
          (!endIsWord || !IsWordChar(At(end.size())))) {
        pos_ += end.size();
        if (endIsWord) SkipToEndOfLine();
        return;
      }
      ++pos_;
    }
    // The error points at the opening of the comment, not at the end of the file.
    Fail("the comment opened here is never closed", line, column);
  }

  void Next() {
    const char c = At();
    if (c == '\n') return NewLine();
    if (c == ' ' || c == '\t' || c == '\r') {
      ++pos_;
      return;
    }
    if (c == '/' && At(1) == '/') return SkipToEndOfLine();
    if (c == '`') return SkipToEndOfLine();
    if (c == '/' && At(1) == '*') {
      const int line = line_, column = Column();
      pos_ += 2;
      return SkipBlock("*/", false, line, column);
    }
    // A colon becomes an EndOfLine whose text is ":", so the parser sees two statements just as if
    // they stood on separate lines.
    if (c == ':') {
      Push(Token::Kind::EndOfLine, ":");
      ++pos_;
      return;
    }
    if (c == '"' || c == '\'') return ReadString(c);
    if (IsDigit(c) || (c == '.' && IsDigit(At(1)))) return ReadNumber();
    // Only '#' directly followed by a letter or '_' starts a directive, as in "#include"; a lone
    // '#' falls through to ReadSymbol and fails there.
    if (c == '#' && IsWordStart(At(1))) {
      const int column = Column();
      const std::size_t start = pos_++;
      while (IsWordChar(At())) ++pos_;
      PushAt(Token::Kind::Directive, text_.substr(start, pos_ - start), line_, column);
      return;
    }
    if (IsWordStart(c)) return ReadWord();
    ReadSymbol();
  }

  void ReadString(char quote) {
    const int column = Column();
    const std::size_t start = ++pos_;
    while (pos_ < text_.size() && text_[pos_] != quote && text_[pos_] != '\n') ++pos_;
    if (At() != quote) Fail("the string opened here is not closed on its line", line_, column);
    PushAt(Token::Kind::String, text_.substr(start, pos_ - start), line_, column);
    ++pos_;
  }

  void ReadNumber() {
    const int column = Column();
    const std::size_t start = pos_;
    // A hex token keeps its "0x" prefix in its text; "0x" with no digits after it still gives an
    // Integer token.
    if (At() == '0' && (At(1) == 'x' || At(1) == 'X')) {
      pos_ += 2;
      while (std::isxdigit(static_cast<unsigned char>(At()))) ++pos_;
      PushAt(Token::Kind::Integer, text_.substr(start, pos_ - start), line_, column);
      return;
    }
    bool isFloat = false;
    while (IsDigit(At())) ++pos_;
    // "1.5" and "1." (when a non-letter follows) are Floats, but in "1.x" the dot is left for
    // ReadSymbol and "1" stays an Integer.
    if (At() == '.' && IsDigit(At(1))) {
      isFloat = true;
      ++pos_;
      while (IsDigit(At())) ++pos_;
    } else if (At() == '.' && !IsWordStart(At(1))) {
      isFloat = true;
      ++pos_;
    }
    PushAt(isFloat ? Token::Kind::Float : Token::Kind::Integer, text_.substr(start, pos_ - start),
           line_, column);
  }

  void ReadWord() {
    const int column = Column();
    const std::size_t start = pos_;
    while (IsWordChar(At())) ++pos_;
    // One trailing '#' or '$' becomes part of the name, so "speed#" and "name$" are single words.
    if (At() == '#' || At() == '$') ++pos_;
    std::string word = text_.substr(start, pos_ - start);
    const std::optional<AgkKeyword> keyword = FindAgkKeyword(word);
    if (!keyword) return PushAt(Token::Kind::Name, std::move(word), line_, column);
    // rem and remstart are matched like any keyword, so any case of them starts a comment, and
    // they produce no token.
    if (keyword == AgkKeyword::Rem) return SkipToEndOfLine();
    if (keyword == AgkKeyword::RemStart) {
      return SkipBlock(WordOf(AgkKeyword::RemEnd), true, line_, column);
    }
    PushAt(Token::Kind::Keyword, std::move(word), line_, column);
    tokens_.back().keyword = *keyword;
  }

  void ReadSymbol() {
    // Two-character symbols are tried first, so "<=" is one token rather than "<" followed by "=".
    static constexpr std::string_view kTwoCharacter[] = {"<>", "<=", ">=", "=>", "=<",
                                                         "<<", ">>", "&&", "||"};
    const std::string_view rest = std::string_view(text_).substr(pos_, 2);
    for (std::string_view symbol : kTwoCharacter) {
      if (rest == symbol) {
        Push(Token::Kind::Symbol, std::string(symbol));
        pos_ += 2;
        return;
      }
    }
    static constexpr std::string_view kOneCharacter = "+-*/^()[],.=<>!%~&|";
    const char c = At();
    // Any character not in this list, such as '@' or ';', fails at its own column.
    if (kOneCharacter.find(c) == std::string_view::npos) {
      Fail(std::string("the character '") + c + "' has no meaning here", line_, Column());
    }
    Push(Token::Kind::Symbol, std::string(1, c));
    ++pos_;
  }

  const std::string& text_;
  const std::string* file_;
  std::size_t pos_ = 0;
  std::size_t lineStart_ = 0;
  int line_ = 1;
  std::vector<Token> tokens_;
};

}  // namespace

std::vector<Token> Tokenize(const std::string& text, const std::string* fileName) {
  return Lexer(text, fileName).Run();
}

}  // namespace tablesmith::agk
