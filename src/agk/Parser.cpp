#include "agk/Parser.h"

#include <cstdlib>
#include <set>

#include "agk/Lexer.h"
#include "agk/NumberText.h"
#include "agk/WriteFolder.h"
#include "model/InputText.h"
#include "model/Utf8.h"

namespace tablesmith::agk {
namespace {

using Kind = Token::Kind;

// Statements, blocks, brackets and operators nest at most this deep, so that
// the parser, the resolver and the interpreter, which recurse through them,
// stay well inside their stacks.
constexpr int kMostNesting = 200;

// A word's spelling in lower case, for keyword comparisons.
std::string Lower(const Token& token) { return AsciiLower(token.text); }

// The type a name's suffix gives a variable declared without `As`.
TypeRef TypeFromSuffix(const std::string& name) {
  if (!name.empty() && name.back() == '#') return TypeRef{TypeRef::Base::Float};
  if (!name.empty() && name.back() == '$') return TypeRef{TypeRef::Base::String};
  return TypeRef{TypeRef::Base::Integer};
}

class Parser {
 public:
  Parser(SourceSet& sources, Program& program, std::vector<CompileError>& errors)
      : sources_(sources), program_(program), errors_(errors) {}

  void ParseFile(const std::string& name, Block& into, const SourcePlace* includedAt) {
    const std::string* storedName = sources_.FindName(name);
    if (!storedName && sources_.LoadOnDemand(name)) storedName = sources_.FindName(name);
    if (!storedName) {
      if (includedAt) Error(*includedAt, "the file \"" + name + "\" cannot be found");
      return;
    }
    if (!included_.insert(AsciiLower(*storedName)).second) return;
    std::vector<Token> tokens;
    try {
      tokens = Tokenize(*sources_.Text(*storedName), storedName);
    } catch (const CompileError& error) {
      errors_.push_back(error);
      return;
    }
    // Each file is read with its own cursor; an include nests a new one.
    std::vector<Token> savedTokens = std::move(tokens_);
    const std::size_t savedPos = pos_;
    tokens_ = std::move(tokens);
    pos_ = 0;
    ParseStatements(into, {}, true);
    tokens_ = std::move(savedTokens);
    pos_ = savedPos;
  }

 private:
  struct SyntaxError {
    SourcePlace place;
    std::string message;
  };

  // Counts the levels a parse function enters (one per call of Enter) and
  // leaves them when it returns, also when it fails.
  class Nesting {
   public:
    explicit Nesting(Parser& parser) : parser_(parser) {}
    ~Nesting() { parser_.nesting_ -= entered_; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;
    void Enter(const Token& at) {
      ++entered_;
      if (++parser_.nesting_ > kMostNesting) {
        parser_.Fail(at, "the program nests too deeply here: more than " +
                             std::to_string(kMostNesting) +
                             " levels of blocks, brackets and operators");
      }
    }

   private:
    Parser& parser_;
    int entered_ = 0;
  };

  const Token& Peek(std::size_t ahead = 0) const {
    const std::size_t index = std::min(pos_ + ahead, tokens_.size() - 1);
    return tokens_[index];
  }
  const Token& Take() {
    const Token& token = tokens_[pos_];
    if (pos_ + 1 < tokens_.size()) ++pos_;
    return token;
  }
  bool IsWord(const Token& token, std::string_view word) const {
    return token.kind == Kind::Word && SameIgnoringCase(token.text, word);
  }
  bool IsSymbol(const Token& token, std::string_view symbol) const {
    return token.kind == Kind::Symbol && token.text == symbol;
  }
  bool AtLineEnd() const {
    return Peek().kind == Kind::EndOfLine || Peek().kind == Kind::EndOfFile;
  }
  bool AcceptWord(std::string_view word) {
    if (!IsWord(Peek(), word)) return false;
    Take();
    return true;
  }
  bool AcceptSymbol(std::string_view symbol) {
    if (!IsSymbol(Peek(), symbol)) return false;
    Take();
    return true;
  }
  [[noreturn]] void Fail(const Token& at, std::string message) {
    throw SyntaxError{at.place, std::move(message)};
  }
  void ExpectSymbol(std::string_view symbol) {
    if (!AcceptSymbol(symbol)) Fail(Peek(), "`" + std::string(symbol) + "` expected" + Found());
  }
  void ExpectWord(std::string_view word) {
    if (!AcceptWord(word)) Fail(Peek(), "`" + std::string(word) + "` expected" + Found());
  }
  void ExpectLineEnd() {
    if (!AtLineEnd()) Fail(Peek(), "end of the statement expected" + Found());
  }
  std::string Found() const {
    const Token& token = Peek();
    if (token.kind == Kind::EndOfLine) return ", found the end of the line";
    if (token.kind == Kind::EndOfFile) return ", found the end of the file";
    if (token.kind == Kind::String) return ", found \"" + token.text + "\"";
    return ", found `" + token.text + "`";
  }
  std::string TakeName(const char* what) {
    if (Peek().kind != Kind::Word) Fail(Peek(), std::string(what) + " expected" + Found());
    return Take().text;
  }
  void SkipLine() {
    while (!AtLineEnd()) Take();
  }
  void Error(const SourcePlace& place, std::string message) {
    errors_.push_back(CompileError{place.FileName(), place.line, place.column, std::move(message),
                                   sources_.Line(place.FileName(), place.line)});
  }

  // Words that end the block being read.
  static bool IsBlockEnd(const std::string& lower) {
    static const std::set<std::string, std::less<>> kEnds = {
        "endif", "else",        "elseif",    "next", "endwhile", "until",
        "loop",  "endfunction", "endselect", "case", "endcase",  "endtype"};
    return kEnds.count(lower) != 0;
  }

  // Reads statements up to a line that starts with one of `ends` (left
  // unread) or the end of the file. Returns the word found, or "" at the end.
  std::string ParseStatements(Block& into, const std::set<std::string, std::less<>>& ends,
                              bool topLevel) {
    for (;;) {
      while (Peek().kind == Kind::EndOfLine) Take();
      if (Peek().kind == Kind::EndOfFile) return "";
      const Token& first = Peek();
      if (first.kind == Kind::Word) {
        const std::string lower = Lower(first);
        if (ends.count(lower)) return lower;
        if (IsBlockEnd(lower)) {
          Error(first.place, "`" + first.text + "` without the statement that opens its block");
          Take();
          SkipLine();
          continue;
        }
      }
      try {
        ParseStatement(into, topLevel);
        ExpectLineEnd();
      } catch (const SyntaxError& error) {
        Error(error.place, error.message);
        SkipLine();
      }
    }
  }

  // Reads a block that must end with one of `ends`; reports the opening
  // statement when the file ends first.
  std::string ParseBlock(Block& into, const std::set<std::string, std::less<>>& ends,
                         const Token& opener, std::string_view expected) {
    const SourcePlace openedAt = opener.place;
    const std::string openerText = opener.text;
    const std::string found = ParseStatements(into, ends, false);
    if (found.empty()) {
      throw SyntaxError{
          openedAt, "`" + openerText + "` is never closed with `" + std::string(expected) + "`"};
    }
    return found;
  }

  void ParseStatement(Block& into, bool topLevel) {
    const Token& first = Peek();
    Nesting nesting(*this);
    nesting.Enter(first);
    if (first.kind == Kind::Directive) return ParseDirective(into);
    if (first.kind != Kind::Word) Fail(first, "a statement expected" + Found());
    const std::string word = Lower(first);
    if (word == "function") {
      if (!topLevel) Fail(first, "`Function` inside a block or function");
      return ParseFunction();
    }
    if (word == "type") {
      if (!topLevel) Fail(first, "`Type` inside a block or function");
      return ParseType();
    }
    if (word == "global" || word == "local" || word == "dim") return ParseDeclaration(into);
    if (word == "if") return ParseIf(into);
    if (word == "for") return ParseFor(into);
    if (word == "while") return ParseLoop(into, Stmt::Kind::While, "endwhile");
    if (word == "do") return ParseLoop(into, Stmt::Kind::Do, "loop");
    if (word == "repeat") return ParseLoop(into, Stmt::Kind::Repeat, "until");
    if (word == "select") return ParseSelect(into);
    if (word == "exit" || word == "end") {
      Add(into, word == "exit" ? Stmt::Kind::Exit : Stmt::Kind::End, Take().place);
      return;
    }
    if (word == "exitfunction") {
      Stmt& stmt = Add(into, Stmt::Kind::ExitFunction, Take().place);
      stmt.exprs.push_back(AtLineEnd() ? nullptr : ParseExpression());
      return;
    }
    if (word == "inc" || word == "dec") {
      Stmt& stmt = Add(into, word == "inc" ? Stmt::Kind::Inc : Stmt::Kind::Dec, Take().place);
      stmt.exprs.push_back(ParsePostfix());
      stmt.exprs.push_back(AcceptSymbol(",") ? ParseExpression() : nullptr);
      return;
    }
    if (word == "gosub" || word == "goto" || word == "return") {
      Fail(first, "`" + first.text + "` is not supported by the player");
    }
    ParseAssignmentOrCall(into);
  }

  Stmt& Add(Block& into, Stmt::Kind kind, const SourcePlace& place) {
    into.push_back(std::make_unique<Stmt>());
    into.back()->kind = kind;
    into.back()->place = place;
    return *into.back();
  }

  void ParseDirective(Block& into) {
    const Token& directive = Take();
    const std::string word = Lower(directive);
    if (word == "#include" || word == "#insert") {
      if (Peek().kind != Kind::String) Fail(Peek(), "a file name in quotes expected" + Found());
      const Token& file = Take();
      const std::string name = file.text;
      if (const ProgramFileName checked = CheckFileName(name); checked.problem) {
        Fail(file, "the file \"" + name + "\" cannot be included: " + *checked.problem);
      }
      ExpectLineEnd();
      ParseFile(name, into, &directive.place);
      return;
    }
    if (word == "#constant") {
      ConstantDecl constant;
      constant.place = Peek().place;
      constant.name = TakeName("a constant's name");
      AcceptSymbol("=");
      constant.value = ParseExpression();
      program_.constants.push_back(std::move(constant));
      return;
    }
    static const std::set<std::string, std::less<>> kIgnored = {
        "#option_explicit", "#renderer", "#company_name", "#export", "#import_plugin"};
    if (!kIgnored.count(word)) Fail(directive, "unknown directive `" + directive.text + "`");
    SkipLine();
  }

  // `As Type` with an optional `[size]` after it.
  void ParseTypeAfterAs(TypeRef& type, std::string& typeName, ExprPtr* size) {
    const Token& name = Peek();
    const std::string lower = AsciiLower(TakeName("a type name"));
    if (lower == "integer") {
      type.base = TypeRef::Base::Integer;
    } else if (lower == "float") {
      type.base = TypeRef::Base::Float;
    } else if (lower == "string") {
      type.base = TypeRef::Base::String;
    } else {
      type.base = TypeRef::Base::Record;
      typeName = name.text;
    }
    if (IsSymbol(Peek(), "[")) {
      if (!size) Fail(Peek(), "an array is not allowed here");
      ParseArraySize(type, *size);
    }
  }

  void ParseArraySize(TypeRef& type, ExprPtr& size) {
    ExpectSymbol("[");
    type.isArray = true;
    if (!IsSymbol(Peek(), "]")) size = ParseExpression();
    if (IsSymbol(Peek(), ","))
      Fail(Peek(), "arrays of more than one dimension are not supported by the player");
    ExpectSymbol("]");
  }

  void ParseDeclaration(Block& into) {
    const Token& keyword = Take();
    const std::string word = Lower(keyword);
    do {
      const Token& nameToken = Peek();
      Stmt& stmt = Add(into, Stmt::Kind::Declare, nameToken.place);
      stmt.global = word == "global";
      stmt.isDim = word == "dim";
      auto variable = std::make_unique<Expr>();
      variable->kind = Expr::Kind::Variable;
      variable->place = nameToken.place;
      variable->text = TakeName("a variable's name");
      stmt.declaredType = TypeFromSuffix(variable->text);
      ExprPtr size;
      if (IsSymbol(Peek(), "[")) ParseArraySize(stmt.declaredType, size);
      if (AcceptWord("as")) {
        const bool wasArray = stmt.declaredType.isArray;
        ParseTypeAfterAs(stmt.declaredType, stmt.typeName, &size);
        stmt.declaredType.isArray = stmt.declaredType.isArray || wasArray;
      }
      ExprPtr initial;
      if (AcceptSymbol("=")) initial = ParseExpression();
      stmt.exprs.push_back(std::move(variable));
      stmt.exprs.push_back(std::move(size));
      stmt.exprs.push_back(std::move(initial));
    } while (AcceptSymbol(","));
  }

  void ParseFunction() {
    const Token& keyword = Take();
    auto function = std::make_unique<FunctionDecl>();
    function->place = Peek().place;
    function->name = TakeName("a function's name");
    ExpectSymbol("(");
    if (!IsSymbol(Peek(), ")")) {
      do {
        Parameter parameter;
        parameter.byReference = AcceptWord("ref");
        parameter.place = Peek().place;
        parameter.name = TakeName("a parameter's name");
        parameter.type = TypeFromSuffix(parameter.name);
        if (AcceptWord("as")) {
          ParseTypeAfterAs(parameter.type, parameter.typeName, nullptr);
          if (AcceptSymbol("[")) {
            ExpectSymbol("]");
            parameter.type.isArray = true;
          }
        }
        function->parameters.push_back(std::move(parameter));
      } while (AcceptSymbol(","));
    }
    ExpectSymbol(")");
    ExpectLineEnd();
    ParseBlock(function->body, {"endfunction"}, keyword, "EndFunction");
    Take();
    if (!AtLineEnd()) function->result = ParseExpression();
    program_.functions.push_back(std::move(function));
  }

  void ParseType() {
    const Token& keyword = Take();
    TypeDecl type;
    type.place = Peek().place;
    type.name = TakeName("a type's name");
    ExpectLineEnd();
    for (;;) {
      while (Peek().kind == Kind::EndOfLine) Take();
      if (Peek().kind == Kind::EndOfFile) {
        throw SyntaxError{keyword.place, "`Type` is never closed with `EndType`"};
      }
      if (AcceptWord("endtype")) break;
      TypeField field;
      field.place = Peek().place;
      field.name = TakeName("a member's name");
      field.type = TypeFromSuffix(field.name);
      if (IsSymbol(Peek(), "[")) ParseArraySize(field.type, field.arraySize);
      if (AcceptWord("as")) ParseTypeAfterAs(field.type, field.typeName, &field.arraySize);
      ExpectLineEnd();
      type.fields.push_back(std::move(field));
    }
    program_.types.push_back(std::move(type));
  }

  void ParseIf(Block& into) {
    const Token& keyword = Take();
    Stmt& stmt = Add(into, Stmt::Kind::If, keyword.place);
    stmt.exprs.push_back(ParseExpression());
    if (AcceptWord("then")) {
      // One-line form: If c Then statement [Else statement]
      stmt.blocks.emplace_back();
      ParseStatement(stmt.blocks.back(), false);
      if (AcceptWord("else")) {
        stmt.blocks.emplace_back();
        ParseStatement(stmt.blocks.back(), false);
      }
      return;
    }
    ExpectLineEnd();
    for (;;) {
      stmt.blocks.emplace_back();
      const std::string end =
          ParseBlock(stmt.blocks.back(), {"elseif", "else", "endif"}, keyword, "EndIf");
      const Token& endToken = Take();
      if (end == "endif") return;
      if (end == "elseif" || (end == "else" && IsWord(Peek(), "if"))) {
        if (end == "else") Take();
        if (stmt.blocks.size() > stmt.exprs.size()) Fail(endToken, "`ElseIf` after `Else`");
        stmt.exprs.push_back(ParseExpression());
        AcceptWord("then");
        ExpectLineEnd();
        continue;
      }
      if (stmt.blocks.size() > stmt.exprs.size()) Fail(endToken, "a second `Else` in one `If`");
      ExpectLineEnd();
    }
  }

  void ParseFor(Block& into) {
    const Token& keyword = Take();
    Stmt& stmt = Add(into, Stmt::Kind::For, keyword.place);
    stmt.exprs.push_back(ParsePostfix());
    ExpectSymbol("=");
    stmt.exprs.push_back(ParseExpression());
    ExpectWord("to");
    stmt.exprs.push_back(ParseExpression());
    stmt.exprs.push_back(AcceptWord("step") ? ParseExpression() : nullptr);
    ExpectLineEnd();
    stmt.blocks.emplace_back();
    ParseBlock(stmt.blocks.back(), {"next"}, keyword, "Next");
    Take();
    if (Peek().kind == Kind::Word) Take();  // the variable's name after Next
  }

  void ParseLoop(Block& into, Stmt::Kind kind, std::string_view end) {
    const Token& keyword = Take();
    Stmt& stmt = Add(into, kind, keyword.place);
    if (kind == Stmt::Kind::While) stmt.exprs.push_back(ParseExpression());
    ExpectLineEnd();
    stmt.blocks.emplace_back();
    const char* closing = kind == Stmt::Kind::While ? "EndWhile"
                          : kind == Stmt::Kind::Do  ? "Loop"
                                                    : "Until";
    ParseBlock(stmt.blocks.back(), {std::string(end)}, keyword, closing);
    Take();
    if (kind == Stmt::Kind::Repeat) stmt.exprs.push_back(ParseExpression());
  }

  void ParseSelect(Block& into) {
    const Token& keyword = Take();
    Stmt& stmt = Add(into, Stmt::Kind::Select, keyword.place);
    stmt.exprs.push_back(ParseExpression());
    ExpectLineEnd();
    for (;;) {
      Block stray;
      const std::string found = ParseBlock(stray, {"case", "endselect"}, keyword, "EndSelect");
      if (!stray.empty()) Fail(keyword, "statements between `Select` and its first `Case`");
      const Token& caseToken = Take();
      if (found == "endselect") return;
      SelectCase selectCase;
      if (!AcceptWord("default")) {
        do {
          selectCase.values.push_back(ParseExpression());
        } while (AcceptSymbol(","));
      }
      ExpectLineEnd();
      ParseBlock(selectCase.body, {"endcase"}, caseToken, "EndCase");
      Take();
      stmt.cases.push_back(std::move(selectCase));
    }
  }

  void ParseAssignmentOrCall(Block& into) {
    const SourcePlace place = Peek().place;
    ExprPtr target = ParsePostfix();
    if (AcceptSymbol("=")) {
      Stmt& stmt = Add(into, Stmt::Kind::Assign, place);
      stmt.exprs.push_back(std::move(target));
      stmt.exprs.push_back(ParseExpression());
      return;
    }
    if (target->kind != Expr::Kind::Call) {
      Fail(Peek(), "`=` or a call expected" + Found());
    }
    Stmt& stmt = Add(into, Stmt::Kind::Call, place);
    stmt.exprs.push_back(std::move(target));
  }

  // --- expressions, lowest precedence first --------------------------------

  ExprPtr MakeBinary(std::string op, ExprPtr left, ExprPtr right, const SourcePlace& place) {
    auto expr = std::make_unique<Expr>();
    expr->kind = Expr::Kind::Binary;
    expr->place = place;
    expr->text = std::move(op);
    expr->parts.push_back(std::move(left));
    expr->parts.push_back(std::move(right));
    return expr;
  }

  // Operators by level; a word operator is matched without regard to case.
  ExprPtr ParseLevel(int level) {
    static const std::vector<std::vector<std::string_view>> kLevels = {
        {"or", "||"},
        {"and", "&&"},
        {},  // not
        {"=", "<>", "<", ">", "<=", ">=", "=>", "=<"},
        {"|"},
        {"&"},
        {"<<", ">>"},
        {"+", "-"},
        {"*", "/", "mod", "%"},
        {"^"}};
    if (level == static_cast<int>(kLevels.size())) return ParseUnary();
    Nesting nesting(*this);
    if (level == 2) {
      if (IsWord(Peek(), "not") || IsSymbol(Peek(), "!")) {
        nesting.Enter(Peek());
        const Token& op = Take();
        auto expr = std::make_unique<Expr>();
        expr->kind = Expr::Kind::Unary;
        expr->place = op.place;
        expr->text = "not";
        expr->parts.push_back(ParseLevel(level));
        return expr;
      }
      return ParseLevel(level + 1);
    }
    ExprPtr left = ParseLevel(level + 1);
    for (;;) {
      const Token& token = Peek();
      std::string op;
      for (std::string_view candidate : kLevels[static_cast<std::size_t>(level)]) {
        if ((token.kind == Kind::Symbol && token.text == candidate) ||
            (std::isalpha(static_cast<unsigned char>(candidate[0])) && IsWord(token, candidate))) {
          op = std::string(candidate);
        }
      }
      if (op.empty()) return left;
      nesting.Enter(token);  // each operator of a chain is one level deeper
      const SourcePlace place = Take().place;
      if (op == "=>") op = ">=";
      if (op == "=<") op = "<=";
      if (op == "||") op = "or";
      if (op == "&&") op = "and";
      if (op == "%") op = "mod";
      left = MakeBinary(op, std::move(left), ParseLevel(level + 1), place);
    }
  }

  ExprPtr ParseExpression() {
    Nesting nesting(*this);
    nesting.Enter(Peek());
    return ParseLevel(0);
  }

  ExprPtr ParseUnary() {
    if (IsSymbol(Peek(), "-") || IsSymbol(Peek(), "~")) {
      Nesting nesting(*this);
      nesting.Enter(Peek());
      const Token& op = Take();
      auto expr = std::make_unique<Expr>();
      expr->kind = Expr::Kind::Unary;
      expr->place = op.place;
      expr->text = op.text;
      expr->parts.push_back(ParseUnary());
      return expr;
    }
    if (IsSymbol(Peek(), "+")) Take();
    return ParsePostfix();
  }

  ExprPtr ParsePostfix() {
    ExprPtr expr = ParsePrimary();
    Nesting nesting(*this);
    for (;;) {
      if (IsSymbol(Peek(), "[") || IsSymbol(Peek(), ".")) nesting.Enter(Peek());
      if (IsSymbol(Peek(), "[")) {
        const SourcePlace place = Take().place;
        auto index = std::make_unique<Expr>();
        index->kind = Expr::Kind::Index;
        index->place = place;
        index->parts.push_back(std::move(expr));
        index->parts.push_back(ParseExpression());
        if (IsSymbol(Peek(), ",")) {
          Fail(Peek(), "arrays of more than one dimension are not supported by the player");
        }
        ExpectSymbol("]");
        expr = std::move(index);
        continue;
      }
      if (IsSymbol(Peek(), ".")) {
        Take();
        const Token& name = Peek();
        const std::string member = TakeName("a member's name");
        auto access = std::make_unique<Expr>();
        access->place = name.place;
        access->text = member;
        if (SameIgnoringCase(member, "length")) {
          access->kind = Expr::Kind::Length;
        } else {
          access->kind = Expr::Kind::Member;
        }
        if (IsSymbol(Peek(), "(")) {
          Fail(name, "the array command `." + member + "()` is not supported by the player");
        }
        access->parts.push_back(std::move(expr));
        expr = std::move(access);
        continue;
      }
      return expr;
    }
  }

  ExprPtr ParsePrimary() {
    const Token& token = Peek();
    auto expr = std::make_unique<Expr>();
    expr->place = token.place;
    switch (token.kind) {
      case Kind::Integer: {
        Take();
        expr->kind = Expr::Kind::Integer;
        if (token.text.size() > 2 && (token.text[1] == 'x' || token.text[1] == 'X')) {
          const long long value = std::strtoll(token.text.c_str() + 2, nullptr, 16);
          expr->integer = static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
        } else {
          expr->integer = IntegerFromText(token.text);  // "010" is ten, not octal
        }
        return expr;
      }
      case Kind::Float:
        Take();
        expr->kind = Expr::Kind::Float;
        expr->real = FloatFromText(token.text);
        return expr;
      case Kind::String:
        Take();
        expr->kind = Expr::Kind::String;
        expr->text = token.text;
        return expr;
      case Kind::Symbol:
        if (token.text == "(") {
          Take();
          ExprPtr inner = ParseExpression();
          ExpectSymbol(")");
          return inner;
        }
        break;
      case Kind::Word: {
        Take();
        expr->text = token.text;
        if (!AcceptSymbol("(")) {
          expr->kind = Expr::Kind::Variable;
          return expr;
        }
        expr->kind = Expr::Kind::Call;
        if (!IsSymbol(Peek(), ")")) {
          do {
            expr->parts.push_back(ParseExpression());
          } while (AcceptSymbol(","));
        }
        ExpectSymbol(")");
        return expr;
      }
      default:
        break;
    }
    Fail(token, "a value expected" + Found());
  }

  SourceSet& sources_;
  Program& program_;
  std::vector<CompileError>& errors_;
  std::vector<Token> tokens_;
  std::size_t pos_ = 0;
  std::set<std::string> included_;
  int nesting_ = 0;
};

}  // namespace

Program ParseProgram(SourceSet& sources, std::vector<CompileError>& errors) {
  Program program;
  Parser parser(sources, program, errors);
  if (!sources.FindName(SourceSet::kMainFile) && !sources.LoadOnDemand(SourceSet::kMainFile)) {
    errors.push_back(
        CompileError{std::string(SourceSet::kMainFile), 0, 0, "the project has no main.agc", ""});
    return program;
  }
  parser.ParseFile(std::string(SourceSet::kMainFile), program.main, nullptr);
  return program;
}

}  // namespace tablesmith::agk
