#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "agk/Operators.h"
#include "agk/SourcePlace.h"

namespace tablesmith::agk {

struct CommandInfo;
struct FunctionDecl;

// A type of the language: a base type, a user type (index into the program's
// types) for Record, and 1 for an array of it.
struct TypeRef {
  enum class Base { Integer, Float, String, Record, None };
  Base base = Base::Integer;
  int record = -1;
  bool isArray = false;

  bool operator==(const TypeRef&) const = default;
  TypeRef Element() const { return TypeRef{base, record, false}; }
  bool IsNumber() const { return !isArray && (base == Base::Integer || base == Base::Float); }
};

// Where a variable lives once resolved.
struct VariableSlot {
  enum class Scope { Global, Local };
  Scope scope = Scope::Global;
  int index = -1;
};

// --- expressions -----------------------------------------------------------

struct Expr;
using ExprPtr = std::unique_ptr<Expr>;

struct IntegerLiteral {
  std::int32_t value = 0;
};
struct FloatLiteral {
  float value = 0;
};
struct StringLiteral {
  std::string value;
};
struct VariableExpr {
  std::string name;
  VariableSlot slot;  // by the resolver
};
struct IndexExpr {
  ExprPtr array;
  ExprPtr index;
};
struct MemberExpr {
  ExprPtr record;
  std::string name;
  int member = -1;  // by the resolver
};
struct LengthExpr {
  ExprPtr array;
  std::string word;  // "length" as written
};
struct CallExpr {
  std::string name;
  std::vector<ExprPtr> arguments;
  // By the resolver: the function of the project, or else the command.
  const FunctionDecl* function = nullptr;
  const CommandInfo* command = nullptr;
};
struct UnaryExpr {
  UnaryOp op = UnaryOp::Not;
  ExprPtr operand;
};
struct BinaryExpr {
  BinaryOp op = BinaryOp::Add;
  ExprPtr left;
  ExprPtr right;
};

struct Expr {
  using Node = std::variant<IntegerLiteral, FloatLiteral, StringLiteral, VariableExpr, IndexExpr,
                            MemberExpr, LengthExpr, CallExpr, UnaryExpr, BinaryExpr>;
  SourcePlace place;
  Node node;
  TypeRef type;  // by the resolver

  template <class T>
  bool Is() const {
    return std::holds_alternative<T>(node);
  }
  template <class T>
  T* As() {
    return std::get_if<T>(&node);
  }
  template <class T>
  const T* As() const {
    return std::get_if<T>(&node);
  }
  // A number or a string written in the program (or a constant's value).
  bool IsLiteral() const {
    return Is<IntegerLiteral>() || Is<FloatLiteral>() || Is<StringLiteral>();
  }
  // A place a value can be stored in: a variable, an element or a member.
  bool IsStorage() const { return Is<VariableExpr>() || Is<IndexExpr>() || Is<MemberExpr>(); }
};

// --- statements ------------------------------------------------------------

struct Stmt;
using Block = std::vector<std::unique_ptr<Stmt>>;

struct CallStmt {
  ExprPtr call;
};
struct AssignStmt {
  ExprPtr target;
  ExprPtr value;
};
struct IfBranch {
  ExprPtr condition;
  Block body;
};
struct IfStmt {
  std::vector<IfBranch> branches;  // If, then each ElseIf
  std::optional<Block> otherwise;  // Else
};
struct ForStmt {
  ExprPtr variable;
  ExprPtr from;
  ExprPtr to;
  ExprPtr step;  // null: 1
  Block body;
};
struct WhileStmt {
  ExprPtr condition;
  Block body;
};
struct RepeatStmt {
  Block body;
  ExprPtr condition;  // after Until
};
struct DoStmt {
  Block body;
};
struct ExitStmt {};
struct ExitFunctionStmt {
  ExprPtr value;  // null when absent
};
struct EndStmt {};
struct SelectCase {
  std::vector<ExprPtr> values;  // empty for Case Default
  Block body;
};
struct SelectStmt {
  ExprPtr subject;
  std::vector<SelectCase> cases;
};
// Inc and Dec.
struct IncDecStmt {
  ExprPtr target;
  ExprPtr amount;  // null: 1
  bool decrements = false;
};
// Global, Local or Dim of one name.
struct DeclareStmt {
  std::string name;
  TypeRef type;
  std::string typeName;  // the user type's name as written, resolved later
  ExprPtr arraySize;     // null when absent
  ExprPtr initial;       // null when absent
  bool global = false;
  bool isDim = false;  // declared with Dim (global in the main program)
  VariableSlot slot;   // by the resolver
};

struct Stmt {
  using Node =
      std::variant<CallStmt, AssignStmt, IfStmt, ForStmt, WhileStmt, RepeatStmt, DoStmt, ExitStmt,
                   ExitFunctionStmt, EndStmt, SelectStmt, IncDecStmt, DeclareStmt>;
  SourcePlace place;
  Node node;
};

// Calls `visit` with each block a statement holds: the bodies of its
// branches, loops and cases. `StmtType` is Stmt or const Stmt.
template <class StmtType, class Visit>
void ForEachInnerBlock(StmtType& stmt, Visit&& visit) {
  if (auto* ifStmt = std::get_if<IfStmt>(&stmt.node)) {
    for (auto& branch : ifStmt->branches) visit(branch.body);
    if (ifStmt->otherwise) visit(*ifStmt->otherwise);
  } else if (auto* forStmt = std::get_if<ForStmt>(&stmt.node)) {
    visit(forStmt->body);
  } else if (auto* whileStmt = std::get_if<WhileStmt>(&stmt.node)) {
    visit(whileStmt->body);
  } else if (auto* repeatStmt = std::get_if<RepeatStmt>(&stmt.node)) {
    visit(repeatStmt->body);
  } else if (auto* doStmt = std::get_if<DoStmt>(&stmt.node)) {
    visit(doStmt->body);
  } else if (auto* selectStmt = std::get_if<SelectStmt>(&stmt.node)) {
    for (auto& selectCase : selectStmt->cases) visit(selectCase.body);
  }
}

// --- declarations ----------------------------------------------------------

struct TypeField {
  std::string name;
  TypeRef type;
  std::string typeName;
  ExprPtr arraySize;  // for a member declared as an array
  SourcePlace place;
  std::int32_t arrayLength = -1;  // its highest index, set by the resolver
};

struct TypeDecl {
  std::string name;
  SourcePlace place;
  std::vector<TypeField> fields;
};

struct Parameter {
  std::string name;
  TypeRef type;
  std::string typeName;
  bool byReference = false;
  SourcePlace place;
};

struct FunctionDecl {
  std::string name;
  SourcePlace place;
  std::vector<Parameter> parameters;
  Block body;
  ExprPtr result;  // the value after EndFunction, or null
  // Filled in by the resolver.
  TypeRef resultType{TypeRef::Base::None};
  int localCount = 0;
  std::vector<TypeRef> localTypes;
};

struct ConstantDecl {
  std::string name;
  SourcePlace place;
  ExprPtr value;
};

// A whole program: the top-level statements of main.agc with the top-level
// statements of each included file in place of its #include, and the types,
// constants and functions of every file.
struct Program {
  Block main;
  std::vector<TypeDecl> types;
  std::vector<ConstantDecl> constants;
  std::vector<std::unique_ptr<FunctionDecl>> functions;
  // Filled in by the resolver.
  std::vector<std::string> globalNames;
  std::vector<TypeRef> globalTypes;
  int mainLocalCount = 0;
  std::vector<TypeRef> mainLocalTypes;
};

}  // namespace tablesmith::agk
