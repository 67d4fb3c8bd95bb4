/*
 * Turns the tokens of main.agc and of each file it includes into one Program. Functions, types and
 * #constant values go to the program's own lists, and every other statement goes into the block
 * being read. A Parser reads one file at a time through its private TokenCursor, swapping in a
 * nested file's tokens at each #include and restoring the outer ones afterwards. Statements are
 * read by recursive descent and expressions by one function per Precedence level, loosest first,
 * while a Nesting guard counts the depth of that recursion. A failing statement is recorded in
 * `errors`, and reading resumes at the next line.
 */
#include "agk/Parser.h"

#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <set>

#include "agk/Lexer.h"
#include "agk/NumberText.h"
#include "agk/TokenCursor.h"
#include "agk/WriteFolder.h"
#include "model/InputText.h"
#include "model/Utf8.h"

namespace tablesmith::agk {
namespace {

using Kind = Token::Kind;
using Keyword = AgkKeyword;
using Keywords = std::initializer_list<AgkKeyword>;

// Statements, blocks, brackets and operators nest at most this deep, so that
// the parser, the resolver and the interpreter, which recurse through them,
// stay well inside their stacks.
constexpr int kMostNesting = 200;

// The keywords that end the block being read.
bool IsBlockEnd(Keyword keyword) {
  // Case and EndCase are here along with the loop and If ends, so that a stray one met where no
  // open block expects it is reported and skipped by ParseStatements instead of being read as a
  // statement.
  switch (keyword) {
    case Keyword::EndIf:
    case Keyword::Else:
    case Keyword::ElseIf:
    case Keyword::Next:
    case Keyword::EndWhile:
    case Keyword::Until:
    case Keyword::Loop:
    case Keyword::EndFunction:
    case Keyword::EndSelect:
    case Keyword::Case:
    case Keyword::EndCase:
    case Keyword::EndType:
      return true;
    default:
      return false;
  }
}

// The type a name's suffix gives a variable declared without `As`.
TypeRef TypeFromSuffix(const std::string& name) {
  // Only the last character counts: "score#" is a Float, "name$" a String, and any other name,
  // even an empty one, an Integer.
  if (!name.empty() && name.back() == '#') return TypeRef{TypeRef::Base::Float};
  if (!name.empty() && name.back() == '$') return TypeRef{TypeRef::Base::String};
  return TypeRef{TypeRef::Base::Integer};
}

ExprPtr MakeExpr(const SourcePlace& place, Expr::Node node) {
  auto expr = std::make_unique<Expr>();
  expr->place = place;
  expr->node = std::move(node);
  return expr;
}

// One Parser reads the whole program, and `included_` and `nesting_` live across every file it
// reads, so the include-once rule and the depth limit cover the program as a whole.
class Parser : private TokenCursor {
 public:
  Parser(SourceSet& sources, Program& program, std::vector<CompileError>& errors)
      : sources_(sources), program_(program), errors_(errors) {}

  // `includedAt` is null only for main.agc, whose absence ParseProgram reports, so this function
  // gives an error for a missing file only when an #include named it, at that #include.
  void ParseFile(const std::string& name, Block& into, const SourcePlace* includedAt) {
    const std::string* storedName = sources_.FindName(name);
    // A name not yet known to the SourceSet gets one chance to load, and FindName is asked again
    // because LoadOnDemand returns only whether it loaded.
    if (!storedName && sources_.LoadOnDemand(name)) storedName = sources_.FindName(name);
    if (!storedName) {
      if (includedAt) Error(*includedAt, "the file \"" + name + "\" cannot be found");
      return;
    }
    // The stored name in small letters marks the file as read. A file met again, in any case of
    // letters, is skipped without an error, so each file is read at most once and a file that
    // includes itself stops there.
    if (!included_.insert(AsciiLower(*storedName)).second) return;
    std::vector<Token> tokens;
    // A lexing failure arrives as a CompileError, which is recorded; this file then adds no
    // statements, and the including file goes on.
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
    // topLevel is true, so Function and Type are allowed in an included file just as in main.agc,
    // even when the #include stands inside a block.
    ParseStatements(into, {}, true);
    // Restoring the saved cursor lets the including file resume right after its #include line.
    tokens_ = std::move(savedTokens);
    pos_ = savedPos;
  }

 private:
  // Counts the levels a parse function enters (one per call of Enter) and
  // leaves them when it returns, also when it fails.
  class Nesting {
   public:
    explicit Nesting(Parser& parser) : parser_(parser) {}
    ~Nesting() { parser_.nesting_ -= entered_; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;
    // The count is raised before the depth check, so the destructor also undoes the level whose
    // Enter failed.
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

  // Each message carries its file, line and column together with the text of that source line,
  // read from the SourceSet.
  void Error(const SourcePlace& place, std::string message) {
    errors_.push_back(CompileError{place.FileName(), place.line, place.column, std::move(message),
                                   sources_.Line(place.FileName(), place.line)});
  }

  // --- statements ----------------------------------------------------------

  template <class Node>
  void Add(Block& into, const SourcePlace& place, Node node) {
    auto stmt = std::make_unique<Stmt>();
    stmt->place = place;
    stmt->node = std::move(node);
    into.push_back(std::move(stmt));
  }

  // Reads statements up to a line that starts with one of `ends` (left
  // unread) or the end of the file. Returns the keyword found, or nothing at
  // the end.
  std::optional<Keyword> ParseStatements(Block& into, Keywords ends, bool topLevel) {
    for (;;) {
      while (Peek().kind == Kind::EndOfLine) Take();
      if (Peek().kind == Kind::EndOfFile) return std::nullopt;
      const Token& first = Peek();
      // An end keyword in `ends` is checked before IsBlockEnd, so the block that expects it
      // returns; any other block end seen here has no opener and is reported.
      if (first.kind == Kind::Keyword) {
        for (Keyword end : ends) {
          if (first.keyword == end) return end;
        }
        if (IsBlockEnd(first.keyword)) {
          Error(first.place, "`" + first.text + "` without the statement that opens its block");
          Take();
          SkipLine();
          continue;
        }
      }
      // Each block runs its own ParseStatements, so a SyntaxError inside a block is caught at that
      // block's level and the block goes on. An unclosed nested block, thrown by ParseBlock, lands
      // at the enclosing level instead.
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
  Keyword ParseBlock(Block& into, Keywords ends, const Token& opener, Keyword expected) {
    // The opener's place and text are copied before the body is read. The keyword found is
    // returned without being taken, and each caller Takes it next.
    const SourcePlace openedAt = opener.place;
    const std::string openerText = opener.text;
    const std::optional<Keyword> found = ParseStatements(into, ends, false);
    if (!found) {
      throw SyntaxError{openedAt, "`" + openerText + "` is never closed with `" +
                                      std::string(SpellingOf(expected)) + "`"};
    }
    return *found;
  }

  // Each statement is one nesting level, including one nested in a one-line If. A Name, or a
  // keyword not handled below, starts an assignment or call.
  void ParseStatement(Block& into, bool topLevel) {
    const Token& first = Peek();
    Nesting nesting(*this);
    nesting.Enter(first);
    if (first.kind == Kind::Directive) return ParseDirective(into);
    if (first.kind == Kind::Name) return ParseAssignmentOrCall(into);
    if (first.kind != Kind::Keyword) Fail(first, "a statement expected" + Found());
    switch (first.keyword) {
      case Keyword::Function:
        // Function and Type are refused inside blocks and functions; their declarations go to the
        // program's lists and add nothing to `into`.
        if (!topLevel) Fail(first, "`Function` inside a block or function");
        return ParseFunction();
      case Keyword::Type:
        if (!topLevel) Fail(first, "`Type` inside a block or function");
        return ParseType();
      case Keyword::Global:
      case Keyword::Local:
      case Keyword::Dim:
        return ParseDeclaration(into);
      case Keyword::If:
        return ParseIf(into);
      case Keyword::For:
        return ParseFor(into);
      case Keyword::While:
        return ParseWhile(into);
      case Keyword::Do:
        return ParseDo(into);
      case Keyword::Repeat:
        return ParseRepeat(into);
      case Keyword::Select:
        return ParseSelect(into);
      case Keyword::Exit:
        return Add(into, Take().place, ExitStmt{});
      case Keyword::End:
        return Add(into, Take().place, EndStmt{});
      case Keyword::ExitFunction: {
        const SourcePlace place = Take().place;
        // An `ExitFunction` with nothing after it on the line carries a null value.
        return Add(into, place, ExitFunctionStmt{AtLineEnd() ? nullptr : ParseExpression()});
      }
      case Keyword::Inc:
      case Keyword::Dec: {
        IncDecStmt step;
        step.decrements = first.keyword == Keyword::Dec;
        const SourcePlace place = Take().place;
        // The target is read with ParsePostfix, so `Inc a[i].count, 2` steps a member of an array
        // element; without `, amount` the amount stays unset.
        step.target = ParsePostfix();
        if (AcceptSymbol(",")) step.amount = ParseExpression();
        return Add(into, place, std::move(step));
      }
      case Keyword::Gosub:
      case Keyword::Goto:
      case Keyword::Return:
        Fail(first, "`" + first.text + "` is not supported by the player");
      default:
        return ParseAssignmentOrCall(into);
    }
  }

  // Directive words are compared in small letters, so `#Include` and `#INCLUDE` are the same
  // directive.
  void ParseDirective(Block& into) {
    const Token& directive = Take();
    const std::string word = AsciiLower(directive.text);
    if (word == "#include" || word == "#insert") {
      if (Peek().kind != Kind::String) Fail(Peek(), "a file name in quotes expected" + Found());
      const Token& file = Take();
      const std::string name = file.text;
      // The name goes through CheckFileName before any lookup. The rest of the line is checked on
      // this file's cursor before ParseFile swaps in the included tokens, and the included
      // statements join the same block as the #include.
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
      // The `=` is optional, so `#constant NAME = value` and `#constant NAME value` are both read.
      // The constant joins program_.constants and adds no statement.
      AcceptSymbol("=");
      constant.value = ParseExpression();
      program_.constants.push_back(std::move(constant));
      return;
    }
    // These directives are accepted and the rest of their line skipped; any other directive word
    // is an error.
    static const std::set<std::string, std::less<>> kIgnored = {
        "#option_explicit", "#renderer", "#company_name", "#export", "#import_plugin"};
    if (!kIgnored.count(word)) Fail(directive, "unknown directive `" + directive.text + "`");
    SkipLine();
  }

  // `As Type` with an optional `[size]` after it.
  void ParseTypeAfterAs(TypeRef& type, std::string& typeName, ExprPtr* size) {
    // Integer, Float and String are keywords, and any other word names a record Type, kept in
    // `typeName`. The base given here replaces the one the name's suffix gave.
    if (AcceptKeyword(Keyword::Integer)) {
      type.base = TypeRef::Base::Integer;
    } else if (AcceptKeyword(Keyword::Float)) {
      type.base = TypeRef::Base::Float;
    } else if (AcceptKeyword(Keyword::String)) {
      type.base = TypeRef::Base::String;
    } else {
      type.base = TypeRef::Base::Record;
      typeName = TakeName("a type name");
    }
    if (IsSymbol(Peek(), "[")) {
      // A null `size` marks a place with no room for an array size, such as a parameter, which
      // takes `[]` after its type instead.
      if (!size) Fail(Peek(), "an array is not allowed here");
      ParseArraySize(type, *size);
    }
  }

  void ParseArraySize(TypeRef& type, ExprPtr& size) {
    ExpectSymbol("[");
    type.isArray = true;
    // An empty `[]` still marks an array but leaves `size` null.
    if (!IsSymbol(Peek(), "]")) size = ParseExpression();
    if (IsSymbol(Peek(), ","))
      Fail(Peek(), "arrays of more than one dimension are not supported by the player");
    ExpectSymbol("]");
  }

  // Global, Local or Dim: one statement per name.
  void ParseDeclaration(Block& into) {
    // `Global a, b# As Float = 1.5` gives two DeclareStmts, each with its own place and the
    // keyword's flags. The suffix, size, As and initial value belong to each name alone.
    const Token& keyword = Take();
    do {
      const SourcePlace place = Peek().place;
      DeclareStmt declare;
      declare.global = keyword.Is(Keyword::Global);
      declare.isDim = keyword.Is(Keyword::Dim);
      declare.name = TakeName("a variable's name");
      declare.type = TypeFromSuffix(declare.name);
      if (IsSymbol(Peek(), "[")) ParseArraySize(declare.type, declare.arraySize);
      if (AcceptKeyword(Keyword::As)) {
        // A size written before As (`a[10] As Integer`) keeps the declaration an array even when
        // no `[` follows the type.
        const bool wasArray = declare.type.isArray;
        ParseTypeAfterAs(declare.type, declare.typeName, &declare.arraySize);
        declare.type.isArray = declare.type.isArray || wasArray;
      }
      if (AcceptSymbol("=")) declare.initial = ParseExpression();
      Add(into, place, std::move(declare));
    } while (AcceptSymbol(","));
  }

  // Reads `Function name(params)`, its body up to EndFunction, and an optional result on the
  // EndFunction line (`EndFunction x + 1`). The declaration goes to program_.functions, not into
  // any block.
  void ParseFunction() {
    const Token& keyword = Take();
    auto function = std::make_unique<FunctionDecl>();
    function->place = Peek().place;
    function->name = TakeName("a function's name");
    ExpectSymbol("(");
    if (!IsSymbol(Peek(), ")")) {
      do {
        Parameter parameter;
        // `Ref` before a name passes that parameter by reference.
        parameter.byReference = AcceptKeyword(Keyword::Ref);
        parameter.place = Peek().place;
        parameter.name = TakeName("a parameter's name");
        parameter.type = TypeFromSuffix(parameter.name);
        if (AcceptKeyword(Keyword::As)) {
          ParseTypeAfterAs(parameter.type, parameter.typeName, nullptr);
          // Parameters take no size: `As Integer[]` only marks the parameter as an array.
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
    ParseBlock(function->body, {Keyword::EndFunction}, keyword, Keyword::EndFunction);
    Take();
    if (!AtLineEnd()) function->result = ParseExpression();
    program_.functions.push_back(std::move(function));
  }

  // Members are read one per line until EndType, with blank lines skipped, and the file ending
  // first throws at the `Type` keyword. Each member follows the same suffix, `[size]` and As rules
  // as a declaration.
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
      if (AcceptKeyword(Keyword::EndType)) break;
      TypeField field;
      field.place = Peek().place;
      field.name = TakeName("a member's name");
      field.type = TypeFromSuffix(field.name);
      if (IsSymbol(Peek(), "[")) ParseArraySize(field.type, field.arraySize);
      if (AcceptKeyword(Keyword::As)) {
        ParseTypeAfterAs(field.type, field.typeName, &field.arraySize);
      }
      ExpectLineEnd();
      type.fields.push_back(std::move(field));
    }
    program_.types.push_back(std::move(type));
  }

  // `If c Then s [Else s]` stays on one line. Otherwise the condition ends its line, and ElseIf,
  // Else and EndIf divide the blocks.
  void ParseIf(Block& into) {
    const Token& keyword = Take();
    IfStmt ifStmt;
    ifStmt.branches.push_back(IfBranch{ParseExpression(), {}});
    if (AcceptKeyword(Keyword::Then)) {
      // One-line form: If c Then statement [Else statement]
      ParseStatement(ifStmt.branches.back().body, false);
      if (AcceptKeyword(Keyword::Else)) ParseStatement(ifStmt.otherwise.emplace(), false);
      return Add(into, keyword.place, std::move(ifStmt));
    }
    ExpectLineEnd();
    // `body` points at the block being filled. It is set again after each push_back, because
    // growing `branches` can move the earlier IfBranch elements.
    Block* body = &ifStmt.branches.back().body;
    for (;;) {
      const Keyword end = ParseBlock(*body, {Keyword::ElseIf, Keyword::Else, Keyword::EndIf},
                                     keyword, Keyword::EndIf);
      const Token& endToken = Take();
      if (end == Keyword::EndIf) break;
      // `Else If` written as two words counts as ElseIf: the If after Else is taken and a
      // condition is read.
      if (end == Keyword::ElseIf || Peek().Is(Keyword::If)) {
        if (end == Keyword::Else) Take();
        // An ElseIf after the Else branch is an error, and so is a second Else below.
        if (ifStmt.otherwise) Fail(endToken, "`ElseIf` after `Else`");
        ifStmt.branches.push_back(IfBranch{ParseExpression(), {}});
        AcceptKeyword(Keyword::Then);
        ExpectLineEnd();
        body = &ifStmt.branches.back().body;
        continue;
      }
      if (ifStmt.otherwise) Fail(endToken, "a second `Else` in one `If`");
      ExpectLineEnd();
      body = &ifStmt.otherwise.emplace();
    }
    Add(into, keyword.place, std::move(ifStmt));
  }

  void ParseFor(Block& into) {
    const Token& keyword = Take();
    ForStmt loop;
    // The loop variable is read with ParsePostfix, so it may be an array element or a member. Step
    // is optional and stays unset without it.
    loop.variable = ParsePostfix();
    ExpectSymbol("=");
    loop.from = ParseExpression();
    ExpectKeyword(Keyword::To);
    loop.to = ParseExpression();
    if (AcceptKeyword(Keyword::Step)) loop.step = ParseExpression();
    ExpectLineEnd();
    ParseBlock(loop.body, {Keyword::Next}, keyword, Keyword::Next);
    Take();
    // `Next` may be followed by one word, which is taken without being compared with the loop
    // variable.
    if (IsWord(Peek())) Take();  // the variable's name after Next
    Add(into, keyword.place, std::move(loop));
  }

  void ParseWhile(Block& into) {
    const Token& keyword = Take();
    WhileStmt loop;
    loop.condition = ParseExpression();
    ExpectLineEnd();
    ParseBlock(loop.body, {Keyword::EndWhile}, keyword, Keyword::EndWhile);
    Take();
    Add(into, keyword.place, std::move(loop));
  }

  void ParseDo(Block& into) {
    const Token& keyword = Take();
    DoStmt loop;
    ExpectLineEnd();
    ParseBlock(loop.body, {Keyword::Loop}, keyword, Keyword::Loop);
    Take();
    Add(into, keyword.place, std::move(loop));
  }

  void ParseRepeat(Block& into) {
    const Token& keyword = Take();
    RepeatStmt loop;
    ExpectLineEnd();
    ParseBlock(loop.body, {Keyword::Until}, keyword, Keyword::Until);
    Take();
    // Until's condition follows it on the same line.
    loop.condition = ParseExpression();
    Add(into, keyword.place, std::move(loop));
  }

  void ParseSelect(Block& into) {
    const Token& keyword = Take();
    SelectStmt select;
    select.subject = ParseExpression();
    ExpectLineEnd();
    for (;;) {
      // Each pass reads whatever stands before the next Case or EndSelect into `stray`, which must
      // be empty. Statements before the first Case, or between one EndCase and the next Case, are
      // therefore errors.
      Block stray;
      const Keyword found =
          ParseBlock(stray, {Keyword::Case, Keyword::EndSelect}, keyword, Keyword::EndSelect);
      if (!stray.empty()) Fail(keyword, "statements between `Select` and its first `Case`");
      const Token& caseToken = Take();
      if (found == Keyword::EndSelect) break;
      SelectCase selectCase;
      // `Case Default` leaves `values` empty; any other Case lists one or more comma-separated
      // values. Each Case is closed by its own EndCase, and a missing one is reported at the Case.
      if (!AcceptKeyword(Keyword::Default)) {
        do {
          selectCase.values.push_back(ParseExpression());
        } while (AcceptSymbol(","));
      }
      ExpectLineEnd();
      ParseBlock(selectCase.body, {Keyword::EndCase}, caseToken, Keyword::EndCase);
      Take();
      select.cases.push_back(std::move(selectCase));
    }
    Add(into, keyword.place, std::move(select));
  }

  void ParseAssignmentOrCall(Block& into) {
    const SourcePlace place = Peek().place;
    // Both forms start with a postfix expression: `a[i].x = 5` assigns, while a line without `=`
    // must be a call such as `Print(x)`, so a bare `x` is an error.
    ExprPtr target = ParsePostfix();
    if (AcceptSymbol("=")) {
      AssignStmt assign;
      assign.target = std::move(target);
      assign.value = ParseExpression();
      return Add(into, place, std::move(assign));
    }
    if (!target->Is<CallExpr>()) Fail(Peek(), "`=` or a call expected" + Found());
    Add(into, place, CallStmt{std::move(target)});
  }

  // --- expressions, loosest first ------------------------------------------

  ExprPtr ParseExpression() {
    // Each whole expression is one nesting level, and that includes every bracketed expression and
    // every call argument.
    Nesting nesting(*this);
    nesting.Enter(Peek());
    return ParseLevel(Precedence::Or);
  }

  // The operators that bind at `level` or tighter.
  ExprPtr ParseLevel(Precedence level) {
    // This relies on Precedence listing its levels loosest first, so level + 1 is the next tighter
    // level. Unary, the last level, is handled by ParseUnary.
    if (level == Precedence::Unary) return ParseUnary();
    const auto tighter = static_cast<Precedence>(static_cast<int>(level) + 1);
    Nesting nesting(*this);
    // Not takes its operand at its own level, so `not not x` nests. It binds looser than the
    // comparisons, so `not a = b` means `not (a = b)`, while `a and not b` reaches here from And's
    // level. `!` is read as Not.
    if (level == Precedence::Not) {
      if (Peek().Is(Keyword::Not) || IsSymbol(Peek(), "!")) {
        nesting.Enter(Peek());
        const SourcePlace place = Take().place;
        return MakeExpr(place, UnaryExpr{UnaryOp::Not, ParseLevel(level)});
      }
      return ParseLevel(tighter);
    }
    ExprPtr left = ParseLevel(tighter);
    for (;;) {
      const Token& token = Peek();
      const std::optional<BinaryOp> op = BinaryOperatorOf(token);
      // An operator of another level ends this loop and is left to the looser level that called.
      // In `a + b * c`, the Product level returns `a` when it meets `+`.
      if (!op || PrecedenceOf(*op) != level) return left;
      nesting.Enter(token);  // each operator of a chain is one level deeper
      const SourcePlace place = Take().place;
      BinaryExpr binary{*op, std::move(left), nullptr};
      // The right side is read at the tighter level, so a chain at one level groups to the left:
      // `8 - 3 - 2` is `(8 - 3) - 2`, which is 3, and `2 ^ 3 ^ 2` is `(2 ^ 3) ^ 2`, which is 64.
      binary.right = ParseLevel(tighter);
      left = MakeExpr(place, std::move(binary));
    }
  }

  ExprPtr ParseUnary() {
    // Minus and `~` take a unary operand and bind tighter than `^`, so `-2 ^ 2` is `(-2) ^ 2`,
    // which is 4. A leading `+` is dropped and leaves no node.
    const bool negate = IsSymbol(Peek(), "-");
    if (negate || IsSymbol(Peek(), "~")) {
      Nesting nesting(*this);
      nesting.Enter(Peek());
      const SourcePlace place = Take().place;
      return MakeExpr(place, UnaryExpr{negate ? UnaryOp::Negate : UnaryOp::BitNot, ParseUnary()});
    }
    if (IsSymbol(Peek(), "+")) Take();
    return ParsePostfix();
  }

  ExprPtr ParsePostfix() {
    ExprPtr expr = ParsePrimary();
    Nesting nesting(*this);
    for (;;) {
      // Each `[` or `.` of a chain is one level deeper, and the guard leaves all of them when the
      // chain ends.
      if (IsSymbol(Peek(), "[") || IsSymbol(Peek(), ".")) nesting.Enter(Peek());
      if (IsSymbol(Peek(), "[")) {
        const SourcePlace place = Take().place;
        IndexExpr index{std::move(expr), ParseExpression()};
        if (IsSymbol(Peek(), ",")) {
          Fail(Peek(), "arrays of more than one dimension are not supported by the player");
        }
        ExpectSymbol("]");
        expr = MakeExpr(place, std::move(index));
        continue;
      }
      if (IsSymbol(Peek(), ".")) {
        Take();
        const Token& name = Peek();
        std::string member = TakeName("a member's name");
        if (IsSymbol(Peek(), "(")) {
          Fail(name, "the array command `." + member + "()` is not supported by the player");
        }
        // `.length`, in any case of letters, becomes a LengthExpr and any other member name a
        // MemberExpr; a member name followed by `(` is refused as an array command.
        if (SameIgnoringCase(member, "length")) {
          expr = MakeExpr(name.place, LengthExpr{std::move(expr), std::move(member)});
        } else {
          expr = MakeExpr(name.place, MemberExpr{std::move(expr), std::move(member)});
        }
        continue;
      }
      return expr;
    }
  }

  ExprPtr ParsePrimary() {
    const Token& token = Peek();
    // A word followed by `(` is a call with zero or more comma-separated arguments, and a word
    // without `(` is a variable.
    if (IsWord(token)) {
      Take();
      if (!AcceptSymbol("(")) return MakeExpr(token.place, VariableExpr{token.text, {}});
      CallExpr call;
      call.name = token.text;
      if (!IsSymbol(Peek(), ")")) {
        do {
          call.arguments.push_back(ParseExpression());
        } while (AcceptSymbol(","));
      }
      ExpectSymbol(")");
      return MakeExpr(token.place, std::move(call));
    }
    switch (token.kind) {
      case Kind::Integer:
        Take();
        return MakeExpr(token.place, IntegerLiteral{IntegerOfToken(token.text)});
      case Kind::Float:
        Take();
        return MakeExpr(token.place, FloatLiteral{FloatFromText(token.text)});
      case Kind::String:
        Take();
        return MakeExpr(token.place, StringLiteral{token.text});
      case Kind::Symbol:
        if (token.text == "(") {
          Take();
          ExprPtr inner = ParseExpression();
          ExpectSymbol(")");
          // Brackets only group: the inner expression is returned with no node of its own.
          return inner;
        }
        break;
      default:
        break;
    }
    Fail(token, "a value expected" + Found());
  }

  // A decimal number ("010" is ten, not octal) or a hex one ("0x1F").
  static std::int32_t IntegerOfToken(const std::string& text) {
    // A text whose second character is x or X is read as hex: "0x1F" reads 1F as 31, and
    // "0xFFFFFFFF", which is 4294967295, wraps through 32 bits to -1. All other texts are decimal.
    if (text.size() > 2 && (text[1] == 'x' || text[1] == 'X')) {
      const long long value = std::strtoll(text.c_str() + 2, nullptr, 16);
      return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    }
    return IntegerFromText(text);
  }

  SourceSet& sources_;
  Program& program_;
  std::vector<CompileError>& errors_;
  // The stored names of the files read so far, in small letters, main.agc among them.
  std::set<std::string> included_;
  // The levels entered by the live Nesting guards, across the whole parse.
  int nesting_ = 0;
};

}  // namespace

Program ParseProgram(SourceSet& sources, std::vector<CompileError>& errors) {
  Program program;
  Parser parser(sources, program, errors);
  // main.agc must exist or load on demand. Without it one error is added with line and column 0,
  // and the Program comes back empty.
  if (!sources.FindName(SourceSet::kMainFile) && !sources.LoadOnDemand(SourceSet::kMainFile)) {
    errors.push_back(
        CompileError{std::string(SourceSet::kMainFile), 0, 0, "the project has no main.agc", ""});
    return program;
  }
  // main.agc has no includer, so its top-level statements fill program.main.
  parser.ParseFile(std::string(SourceSet::kMainFile), program.main, nullptr);
  return program;
}

}  // namespace tablesmith::agk
