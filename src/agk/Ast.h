#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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

struct Expr;
using ExprPtr = std::unique_ptr<Expr>;

struct Expr {
  enum class Kind { Integer, Float, String, Variable, Index, Member, Length, Call, Unary, Binary };
  Kind kind = Kind::Integer;
  SourcePlace place;
  std::int32_t integer = 0;
  float real = 0;
  std::string text;            // a string's contents, a name, a member or an operator (lower case)
  std::vector<ExprPtr> parts;  // Index: base, index; Member/Length: base; Call: arguments;
                               // Unary: operand; Binary: left, right
  // Filled in by the resolver.
  TypeRef type;
  VariableSlot slot;
  int member = -1;
  const CommandInfo* command = nullptr;
  const FunctionDecl* function = nullptr;
};

struct Stmt;
using Block = std::vector<std::unique_ptr<Stmt>>;

struct SelectCase {
  std::vector<ExprPtr> values;  // empty for Case Default
  Block body;
};

struct Stmt {
  enum class Kind {
    Call,
    Assign,
    If,
    For,
    While,
    Repeat,
    Do,
    Exit,
    ExitFunction,
    End,
    Select,
    Inc,
    Dec,
    Declare
  };
  Kind kind = Kind::Call;
  SourcePlace place;
  std::vector<ExprPtr> exprs;  // Call: the call; Assign: target, value; If: conditions;
                               // For: variable, from, to, step; While/Repeat: condition;
                               // ExitFunction: value; Select: subject; Inc/Dec: target, amount;
                               // Declare: variable, array size, initial value (null when absent)
  std::vector<Block> blocks;   // If: one per condition, then Else; loops: the body
  std::vector<SelectCase> cases;
  // Declare: the declared type and whether it is a declaration of a global.
  TypeRef declaredType;
  std::string typeName;  // the user type's name as written, resolved later
  bool global = false;
  bool isDim = false;  // declared with Dim (global in the main program)
};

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
