/*
 * Gives each name in a parsed program its meaning, in a fixed order set by Run: first it collects
 * the names of types, constants, functions and globals, then it resolves type members, each
 * function body and finally the main program. Expressions are rewritten in place as they are
 * typed: a constant's use becomes a literal, and negated or added, subtracted or multiplied
 * integer literals fold into one literal. Errors inside a statement are thrown as ResolveError and
 * caught per statement, so one bad statement does not stop the rest from being checked. Shared
 * lookup maps are keyed by lower-case name, and in-progress sets detect recursion through
 * functions and constants.
 */
#include "agk/Resolver.h"

#include <map>
#include <set>
#include <variant>

#include "agk/Commands.h"
#include "model/InputText.h"
#include "model/Utf8.h"

namespace tablesmith::agk {
namespace {

using Base = TypeRef::Base;

// Thrown while resolving a statement and caught in ResolveBlock, which reports it; the rest of
// that statement is abandoned, but the following statements are still resolved.
struct ResolveError {
  SourcePlace place;
  std::string message;
};

// Only a scalar string counts; a string array is not a string for concatenation, comparison,
// Select or command arguments.
bool IsString(const TypeRef& type) { return !type.isArray && type.base == Base::String; }

// The locals of one function or of the main program. Each slot is a position in *types, so slots
// and types stay parallel. A scope whose types is null (constant values, member array sizes)
// cannot create variables. The function field is null for main, which makes ExitFunction an error
// there.
struct Scope {
  std::map<std::string, int> slots;  // lower-case name to local slot
  std::vector<TypeRef>* types = nullptr;
  bool isMain = false;
  int loopDepth = 0;
  const FunctionDecl* function = nullptr;
};

class Resolver {
 public:
  Resolver(Program& program, const SourceSet& sources, std::vector<CompileError>& errors)
      : program_(program), sources_(sources), errors_(errors) {}

  // All declarations are collected before any body is resolved, so a use may come before its
  // declaration in the source. Globals are gathered from every function body as well, so a
  // function can read a global that is declared later or inside another function.
  void Run() {
    CollectTypes();
    CollectConstants();
    CollectFunctions();
    CollectGlobals(program_.main, true);
    for (auto& function : program_.functions) CollectGlobals(function->body, false);
    ResolveTypeMembers();
    for (auto& function : program_.functions) ResolveFunction(*function);
    Scope main;
    main.isMain = true;
    main.types = &program_.mainLocalTypes;
    ResolveBlock(program_.main, main);
    // Read only after resolving, because names used without a declaration add local slots during
    // resolution.
    program_.mainLocalCount = static_cast<int>(program_.mainLocalTypes.size());
  }

 private:
  void Report(const SourcePlace& place, const std::string& message) {
    errors_.push_back(CompileError{place.FileName(), place.line, place.column, message,
                                   sources_.Line(place.FileName(), place.line)});
  }

  // --- declarations --------------------------------------------------------

  void CollectTypes() {
    for (std::size_t i = 0; i < program_.types.size(); ++i) {
      const TypeDecl& type = program_.types[i];
      // On a duplicate, emplace keeps the first index; the second declaration is reported but
      // stays in program_.types.
      if (!typeIndex_.emplace(AsciiLower(type.name), static_cast<int>(i)).second) {
        Report(type.place, "the type `" + type.name + "` is declared twice");
      }
    }
  }

  void ResolveTypeName(TypeRef& type, const std::string& name, const SourcePlace& place) {
    // Only a user type needs a lookup by name. An unknown name falls back to Integer, so later
    // member accesses reject it as "not a user type" rather than indexing program_.types with an
    // unresolved record.
    if (type.base != Base::Record) return;
    const auto found = typeIndex_.find(AsciiLower(name));
    if (found == typeIndex_.end()) {
      Report(place, "unknown type `" + name + "`");
      type.base = Base::Integer;
      return;
    }
    type.record = found->second;
  }

  void ResolveTypeMembers() {
    for (TypeDecl& type : program_.types) {
      std::set<std::string> names;
      for (TypeField& field : type.fields) {
        if (!names.insert(AsciiLower(field.name)).second) {
          Report(field.place,
                 "the member `" + field.name + "` is declared twice in `" + type.name + "`");
        }
        ResolveTypeName(field.type, field.typeName, field.place);
        if (field.arraySize) {
          // An empty scope has no local types, so the size may use only literals and constants.
          // Folding can then turn, for example, `N * 2` with N = 5 into the literal 10.
          Scope constants;
          ResolveExpr(*field.arraySize, constants);
          // Only an IntegerLiteral left after folding is accepted. A float, or an expression that
          // does not fold (such as a division), is reported.
          if (const auto* size = field.arraySize->As<IntegerLiteral>()) {
            field.arrayLength = size->value;
          } else {
            Report(field.place,
                   "the size of the array member `" + field.name + "` must be a constant");
          }
        }
      }
    }
  }

  void CollectConstants() {
    for (ConstantDecl& constant : program_.constants) {
      if (!constants_.emplace(AsciiLower(constant.name), &constant).second) {
        Report(constant.place, "the constant `" + constant.name + "` is declared twice");
      }
    }
  }

  void CollectFunctions() {
    for (auto& function : program_.functions) {
      if (!functions_.emplace(AsciiLower(function->name), function.get()).second) {
        Report(function->place, "the function `" + function->name + "` is declared twice");
      }
      // A function may not share its name with a command, even though ResolveCall would look for
      // the function first.
      if (FindCommands(function->name)) {
        Report(function->place, "`" + function->name + "` is the name of a command");
      }
      // Parameter types are resolved here, before any body, so a call can check its arguments
      // against a function that has not been resolved yet.
      for (Parameter& parameter : function->parameters) {
        ResolveTypeName(parameter.type, parameter.typeName, parameter.place);
      }
    }
  }

  // Globals are known everywhere, wherever they are declared: each Global,
  // and each Dim of the main program, at any depth of its blocks.
  void CollectGlobals(Block& block, bool mainLevel) {
    // Global counts at any depth. Dim counts only under main (mainLevel is passed down unchanged),
    // so a Dim inside a function's nested block stays local.
    for (auto& stmt : block) {
      if (auto* declare = std::get_if<DeclareStmt>(&stmt->node)) {
        if (declare->global || (mainLevel && declare->isDim)) CollectGlobal(*stmt, *declare);
      }
      ForEachInnerBlock(*stmt, [&](Block& inner) { CollectGlobals(inner, mainLevel); });
    }
  }

  void CollectGlobal(const Stmt& stmt, DeclareStmt& declare) {
    // Marking the declaration global makes Resolve(DeclareStmt) look up its slot instead of
    // creating a local. On a duplicate, globals_.at later finds the first slot, so both
    // declarations share it and the second one's type is ignored.
    declare.global = true;
    ResolveTypeName(declare.type, declare.typeName, stmt.place);
    const std::string key = AsciiLower(declare.name);
    if (globals_.count(key)) {
      Report(stmt.place, "the global `" + declare.name + "` is declared twice");
      return;
    }
    // The slot is the position in globalNames and globalTypes, which grow together.
    const int slot = static_cast<int>(program_.globalNames.size());
    globals_[key] = slot;
    program_.globalNames.push_back(declare.name);
    program_.globalTypes.push_back(declare.type);
  }

  void ResolveFunction(FunctionDecl& function) {
    // Each function is resolved once, whether it is reached from Run's loop or earlier from a call
    // that needs its result type.
    if (resolved_.count(&function)) return;
    resolved_.insert(&function);
    Scope scope;
    scope.types = &function.localTypes;
    scope.function = &function;
    for (Parameter& parameter : function.parameters) {
      const std::string key = AsciiLower(parameter.name);
      if (scope.slots.count(key)) {
        Report(parameter.place, "the parameter `" + parameter.name + "` is declared twice");
      }
      // Parameters take slots 0 to n-1 in order. For a duplicate name, the map keeps the later
      // slot, but both slots exist.
      scope.slots[key] = static_cast<int>(function.localTypes.size());
      function.localTypes.push_back(parameter.type);
    }
    // The result type comes from the value after EndFunction; ExitFunction
    // values in the body are converted to it.
    inProgress_.insert(&function);
    ResolveBlock(function.body, scope);
    if (function.result) {
      ResolveExpr(*function.result, scope);
      function.resultType = function.result->type;
    }
    inProgress_.erase(&function);
    // Runs only once resultType is set, so each recursive call typed earlier can be compared with
    // the real result type.
    CheckForeseenCalls(function);
    // Set after the body, since undeclared names used in the body added slots.
    function.localCount = static_cast<int>(function.localTypes.size());
  }

  // --- statements ----------------------------------------------------------

  void ResolveBlock(Block& block, Scope& scope) {
    for (auto& stmt : block) {
      // One try per statement, so an error costs only the statement it occurs in.
      try {
        std::visit([&](auto& node) { Resolve(node, *stmt, scope); }, stmt->node);
      } catch (const ResolveError& error) {
        Report(error.place, error.message);
      }
    }
  }

  void Resolve(CallStmt& call, Stmt&, Scope& scope) { ResolveExpr(*call.call, scope); }

  void Resolve(AssignStmt& assign, Stmt&, Scope& scope) {
    ResolveTarget(*assign.target, scope);
    ResolveExpr(*assign.value, scope);
    // Checked after both sides are resolved, because a target that is a new name gets its type
    // from its suffix during ResolveTarget.
    CheckAssignable(assign.target->type, *assign.value);
  }

  // Every condition first, then every block.
  void Resolve(IfStmt& ifStmt, Stmt&, Scope& scope) {
    // As a result, a name first seen in an ElseIf condition gets its slot before any name first
    // seen in a branch body.
    for (IfBranch& branch : ifStmt.branches) ResolveCondition(*branch.condition, scope);
    for (IfBranch& branch : ifStmt.branches) ResolveBlock(branch.body, scope);
    if (ifStmt.otherwise) ResolveBlock(*ifStmt.otherwise, scope);
  }

  void Resolve(ForStmt& loop, Stmt&, Scope& scope) {
    // A For variable not yet known becomes a local typed by its suffix, so `i#` gives a Float loop
    // and `i$` is rejected by the next check.
    ResolveTarget(*loop.variable, scope);
    if (!loop.variable->type.IsNumber())
      throw ResolveError{loop.variable->place, "a For variable must be a number"};
    ResolveCondition(*loop.from, scope);
    ResolveCondition(*loop.to, scope);
    if (loop.step) ResolveCondition(*loop.step, scope);
    ResolveLoopBody(loop.body, scope);
  }

  void Resolve(WhileStmt& loop, Stmt&, Scope& scope) {
    ResolveCondition(*loop.condition, scope);
    ResolveLoopBody(loop.body, scope);
  }

  void Resolve(RepeatStmt& loop, Stmt&, Scope& scope) {
    ResolveLoopBody(loop.body, scope);
    // The body is resolved before Until, so a variable first assigned in the body already has its
    // slot when the condition reads it.
    ResolveCondition(*loop.condition, scope);
  }

  void Resolve(DoStmt& loop, Stmt&, Scope& scope) { ResolveLoopBody(loop.body, scope); }

  void Resolve(ExitStmt&, Stmt& stmt, Scope& scope) {
    // loopDepth belongs to the scope, and each function has its own scope, so an Exit in a
    // function body is rejected even if the function is called from a loop.
    if (scope.loopDepth == 0) throw ResolveError{stmt.place, "`Exit` outside a loop"};
  }

  void Resolve(ExitFunctionStmt& exit, Stmt& stmt, Scope& scope) {
    if (!scope.function) throw ResolveError{stmt.place, "`ExitFunction` outside a function"};
    if (exit.value) ResolveExpr(*exit.value, scope);
  }

  void Resolve(EndStmt&, Stmt&, Scope&) {}

  void Resolve(SelectStmt& select, Stmt&, Scope& scope) {
    ResolveExpr(*select.subject, scope);
    for (SelectCase& selectCase : select.cases) {
      for (auto& value : selectCase.values) {
        ResolveExpr(*value, scope);
        // Only string against number is checked; an Integer subject accepts a Float Case such as
        // `Case 1.5`.
        if (IsString(value->type) != IsString(select.subject->type)) {
          throw ResolveError{value->place, "a Case value must have the type of the Select value"};
        }
      }
      ResolveBlock(selectCase.body, scope);
    }
  }

  void Resolve(IncDecStmt& step, Stmt& stmt, Scope& scope) {
    ResolveTarget(*step.target, scope);
    if (!step.target->type.IsNumber()) throw ResolveError{stmt.place, "Inc and Dec need a number"};
    if (step.amount) ResolveCondition(*step.amount, scope);
  }

  void Resolve(DeclareStmt& declare, Stmt& stmt, Scope& scope) {
    if (declare.arraySize) ResolveCondition(*declare.arraySize, scope);
    // The global flag comes from CollectGlobal and covers main-level Dim as well as Global.
    if (declare.global) {
      declare.slot = {VariableSlot::Scope::Global, globals_.at(AsciiLower(declare.name))};
    } else {
      ResolveTypeName(declare.type, declare.typeName, stmt.place);
      const std::string key = AsciiLower(declare.name);
      // A name used before its declaration already got an implicit slot, so the later declaration
      // is reported as declared twice.
      if (scope.slots.count(key)) {
        throw ResolveError{stmt.place, "the variable `" + declare.name + "` is declared twice"};
      }
      const int slot = static_cast<int>(scope.types->size());
      scope.slots[key] = slot;
      scope.types->push_back(declare.type);
      declare.slot = {VariableSlot::Scope::Local, slot};
    }
    if (declare.initial) {
      ResolveExpr(*declare.initial, scope);
      CheckAssignable(declare.type, *declare.initial);
    }
  }

  void ResolveLoopBody(Block& body, Scope& scope) {
    // A throw from a body statement is caught inside ResolveBlock, so this increment and the
    // decrement below always pair up.
    ++scope.loopDepth;
    ResolveBlock(body, scope);
    --scope.loopDepth;
  }

  void CheckAssignable(const TypeRef& target, const Expr& value) {
    const TypeRef& type = value.type;
    // Integer and Float convert to each other. Any other pair of types must compare equal.
    if (target.IsNumber() && type.IsNumber()) return;
    if (target == type) return;
    throw ResolveError{value.place, "a value of type " + TypeName(type) +
                                        " cannot be assigned to " + TypeName(target)};
  }

  std::string TypeName(const TypeRef& type) const {
    std::string name;
    switch (type.base) {
      case Base::Integer:
        name = "Integer";
        break;
      case Base::Float:
        name = "Float";
        break;
      case Base::String:
        name = "String";
        break;
      case Base::Record:
        // A negative record index (not resolved) is shown as "?".
        name = type.record >= 0 ? program_.types[static_cast<std::size_t>(type.record)].name : "?";
        break;
      case Base::None:
        // Returned whole, so no "[]" is appended.
        return "nothing (the call returns no value)";
    }
    return type.isArray ? name + "[]" : name;
  }

  // --- expressions ---------------------------------------------------------

  void ResolveCondition(Expr& expr, Scope& scope) {
    ResolveExpr(expr, scope);
    // Used for conditions, For bounds and steps, indexes, sizes and Inc/Dec amounts: anything that
    // must be numeric.
    if (!expr.type.IsNumber())
      throw ResolveError{expr.place, "a number expected here, not " + TypeName(expr.type)};
  }

  // A place a value is stored in; a plain name not yet known becomes a variable.
  void ResolveTarget(Expr& expr, Scope& scope) {
    // Storage is checked before resolving; the literal check comes after, because resolving
    // replaces a constant's name with its value, so `PI = 3` with a constant PI is caught there.
    if (!expr.IsStorage()) throw ResolveError{expr.place, "a value cannot be assigned to this"};
    ResolveExpr(expr, scope);
    if (expr.IsLiteral()) throw ResolveError{expr.place, "a constant cannot be assigned to"};
  }

  void ResolveExpr(Expr& expr, Scope& scope) {
    std::visit([&](auto& node) { Resolve(expr, node, scope); }, expr.node);
  }

  void Resolve(Expr& expr, IntegerLiteral&, Scope&) { expr.type = {Base::Integer}; }
  void Resolve(Expr& expr, FloatLiteral&, Scope&) { expr.type = {Base::Float}; }
  void Resolve(Expr& expr, StringLiteral&, Scope&) { expr.type = {Base::String}; }
  void Resolve(Expr& expr, VariableExpr&, Scope& scope) { ResolveVariable(expr, scope, false); }

  void Resolve(Expr& expr, IndexExpr& index, Scope& scope) {
    Expr& base = *index.array;
    // Taken before resolving, since resolving may replace a constant's name with a literal and
    // lose the written name.
    const std::string written = WrittenName(base);
    ResolveArray(base, scope);
    if (!base.type.isArray) throw ResolveError{base.place, "`" + written + "` is not an array"};
    ResolveCondition(*index.index, scope);
    expr.type = base.type.Element();
  }

  void Resolve(Expr& expr, MemberExpr& member, Scope& scope) {
    Expr& base = *member.record;
    ResolveExpr(base, scope);
    if (base.type.isArray || base.type.base != Base::Record) {
      throw ResolveError{expr.place, "`." + member.name + "` needs a value of a user type, not " +
                                         TypeName(base.type)};
    }
    const TypeDecl& type = program_.types[static_cast<std::size_t>(base.type.record)];
    for (std::size_t i = 0; i < type.fields.size(); ++i) {
      // Matching ignores case. The index found is stored in member.member for use at run time.
      if (SameIgnoringCase(type.fields[i].name, member.name)) {
        member.member = static_cast<int>(i);
        expr.type = type.fields[i].type;
        return;
      }
    }
    throw ResolveError{expr.place,
                       "the type `" + type.name + "` has no member `" + member.name + "`"};
  }

  void Resolve(Expr& expr, LengthExpr& length, Scope& scope) {
    ResolveArray(*length.array, scope);
    if (!length.array->type.isArray) throw ResolveError{expr.place, "`.length` needs an array"};
    expr.type = {Base::Integer};
  }

  void Resolve(Expr& expr, CallExpr& call, Scope& scope) { ResolveCall(expr, call, scope); }

  void Resolve(Expr& expr, UnaryExpr& unary, Scope& scope) {
    // The operand must be a number. Negate keeps the operand's type; any other unary operator
    // gives Integer.
    ResolveCondition(*unary.operand, scope);
    const bool negate = unary.op == UnaryOp::Negate;
    expr.type = negate ? unary.operand->type : TypeRef{Base::Integer};
    if (!negate) return;
    if (const auto* integer = unary.operand->As<IntegerLiteral>()) {
      // Folding is done in unsigned arithmetic, so no signed overflow occurs: 5 becomes 0u - 5u =
      // 4294967291, which reads back as -5, and -2147483648 stays -2147483648.
      expr.node = IntegerLiteral{
          static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(integer->value))};
    } else if (const auto* real = unary.operand->As<FloatLiteral>()) {
      expr.node = FloatLiteral{-real->value};
    }
  }

  void Resolve(Expr& expr, BinaryExpr& binary, Scope& scope) {
    ResolveExpr(*binary.left, scope);
    ResolveExpr(*binary.right, scope);
    const TypeRef& left = binary.left->type;
    const TypeRef& right = binary.right->type;
    const BinaryOp op = binary.op;
    // String + String gives String, and a string comparison gives Integer. Any other operator on
    // strings, or a string mixed with a number, falls through to the error below.
    if (IsString(left) && IsString(right) && (op == BinaryOp::Add || IsComparison(op))) {
      expr.type = op == BinaryOp::Add ? TypeRef{Base::String} : TypeRef{Base::Integer};
      return;
    }
    if (!left.IsNumber() || !right.IsNumber()) {
      throw ResolveError{expr.place, "`" + std::string(SpellingOf(op)) + "` cannot be used with " +
                                         TypeName(left) + " and " + TypeName(right)};
    }
    // The result is Float when either side is Float, unless the operator GivesInteger; for
    // example, Integer * Float gives Float.
    const bool real = left.base == Base::Float || right.base == Base::Float;
    expr.type = {GivesInteger(op) || !real ? Base::Integer : Base::Float};
    // Integer constants fold, so that a constant's value may be an expression.
    const auto* a = binary.left->As<IntegerLiteral>();
    const auto* b = binary.right->As<IntegerLiteral>();
    if (!a || !b) return;
    // Computed in 64 bits and then cut to 32, so 2147483647 + 1 folds to -2147483648. Only +, -
    // and * fold, so a constant defined as `10 / 2` stays an expression and is rejected by
    // ResolveConstant.
    const long long x = a->value, y = b->value;
    if (op == BinaryOp::Add) {
      expr.node = IntegerLiteral{static_cast<std::int32_t>(x + y)};
    } else if (op == BinaryOp::Subtract) {
      expr.node = IntegerLiteral{static_cast<std::int32_t>(x - y)};
    } else if (op == BinaryOp::Multiply) {
      expr.node = IntegerLiteral{static_cast<std::int32_t>(x * y)};
    }
  }

  // The base of an index or `.length`: a plain name must be an array.
  void ResolveArray(Expr& base, Scope& scope) {
    // A plain name goes through ResolveVariable with asArray set, so an unknown name is an error
    // instead of silently becoming a new scalar local.
    if (base.Is<VariableExpr>()) {
      ResolveVariable(base, scope, true);
    } else {
      ResolveExpr(base, scope);
    }
  }

  // How a message names a value that is not what it should be: the name or
  // text it is written with, or its operator.
  static std::string WrittenName(const Expr& expr) {
    if (const auto* variable = expr.As<VariableExpr>()) return variable->name;
    if (const auto* call = expr.As<CallExpr>()) return call->name;
    if (const auto* member = expr.As<MemberExpr>()) return member->name;
    if (const auto* length = expr.As<LengthExpr>()) return length->word;
    if (const auto* text = expr.As<StringLiteral>()) return text->value;
    if (const auto* binary = expr.As<BinaryExpr>()) return std::string(SpellingOf(binary->op));
    if (const auto* unary = expr.As<UnaryExpr>()) return std::string(SpellingOf(unary->op));
    // Empty for any other kind of expression, such as a number literal or an index.
    return "";
  }

  void ResolveVariable(Expr& expr, Scope& scope, bool asArray) {
    // Callers reach this only with a VariableExpr; the result of As is not checked.
    VariableExpr& variable = *expr.As<VariableExpr>();
    const std::string key = AsciiLower(variable.name);
    // Lookup order is local, then global, then constant, so a local hides a global and either
    // hides a constant of the same name.
    if (const auto local = scope.slots.find(key); local != scope.slots.end()) {
      variable.slot = {VariableSlot::Scope::Local, local->second};
      expr.type = (*scope.types)[static_cast<std::size_t>(local->second)];
      return;
    }
    if (const auto global = globals_.find(key); global != globals_.end()) {
      variable.slot = {VariableSlot::Scope::Global, global->second};
      expr.type = program_.globalTypes[static_cast<std::size_t>(global->second)];
      return;
    }
    if (const auto constant = constants_.find(key); constant != constants_.end()) {
      ResolveConstant(expr, *constant->second);
      return;
    }
    if (asArray) {
      throw ResolveError{expr.place, "the array `" + variable.name + "` is not declared"};
    }
    // Scopes without local types (constant values, member array sizes) cannot create variables.
    if (!scope.types) throw ResolveError{expr.place, "unknown name `" + variable.name + "`"};
    // The last character picks the type: `x#` Float, `x$` String, anything else Integer.
    const char last = variable.name.back();
    const TypeRef type{last == '#' ? Base::Float : last == '$' ? Base::String : Base::Integer};
    const int slot = static_cast<int>(scope.types->size());
    scope.slots[key] = slot;
    scope.types->push_back(type);
    variable.slot = {VariableSlot::Scope::Local, slot};
    expr.type = type;
  }

  // A constant's use becomes a copy of its value.
  void ResolveConstant(Expr& expr, ConstantDecl& constant) {
    // Catches cycles: with A = B and B = A, using A resolves B's value, which names A again.
    if (constantsInProgress_.count(&constant)) {
      throw ResolveError{expr.place, "the constant `" + constant.name + "` is defined by itself"};
    }
    constantsInProgress_.insert(&constant);
    Scope none;
    // The value is resolved in an empty scope, so it may use only literals and other constants.
    // Resolving rewrites the value's nodes in place, so after the first use it is already a
    // literal.
    ResolveExpr(*constant.value, none);
    constantsInProgress_.erase(&constant);
    const Expr& value = *constant.value;
    if (const auto* integer = value.As<IntegerLiteral>()) {
      expr.node = *integer;
    } else if (const auto* real = value.As<FloatLiteral>()) {
      expr.node = *real;
    } else if (const auto* text = value.As<StringLiteral>()) {
      expr.node = *text;
    } else {
      throw ResolveError{constant.place,
                         "the constant `" + constant.name + "` must be a number or a string"};
    }
    expr.type = value.type;
  }

  void ResolveCall(Expr& expr, CallExpr& call, Scope& scope) {
    std::vector<ExprPtr>& arguments = call.arguments;
    // Arguments are resolved first so that their types are known for the arity check, the type
    // check and choosing among command overloads.
    for (auto& argument : arguments) ResolveExpr(*argument, scope);
    const std::string key = AsciiLower(call.name);
    if (const auto found = functions_.find(key); found != functions_.end()) {
      FunctionDecl& function = *found->second;
      if (arguments.size() != function.parameters.size()) {
        throw ResolveError{expr.place, "`" + function.name + "` takes " +
                                           std::to_string(function.parameters.size()) +
                                           " arguments, not " + std::to_string(arguments.size())};
      }
      for (std::size_t i = 0; i < arguments.size(); ++i) {
        const Parameter& parameter = function.parameters[i];
        const Expr& argument = *arguments[i];
        const std::string which = "argument " + std::to_string(i + 1) + " of `" + function.name;
        if (parameter.byReference && !argument.IsStorage()) {
          throw ResolveError{argument.place, which + "` must be a variable (ref)"};
        }
        // CheckAssignable's general message is replaced with one that names the argument's
        // position.
        try {
          CheckAssignable(parameter.type, argument);
        } catch (const ResolveError&) {
          throw ResolveError{argument.place, which + "` must be " + TypeName(parameter.type) +
                                                 ", not " + TypeName(argument.type)};
        }
      }
      // Resolving the callee on demand sets its resultType. This is skipped under recursion,
      // direct or mutual, since the callee is still in progress.
      if (!inProgress_.count(&function)) ResolveFunction(function);
      call.function = &function;
      expr.type = function.resultType;
      // For example, when A calls B and B calls A, B's call to A happens while A is in progress,
      // so it is typed from A's EndFunction value.
      if (inProgress_.count(&function) && function.result) {
        // A call from inside the function (recursion) comes before the value
        // after EndFunction is resolved: its type is foreseen from that value
        // and checked once the value is resolved.
        expr.type = ForeseenType(*function.result, function, 0);
        foreseen_.emplace_back(&expr, &function);
      }
      return;
    }
    const std::vector<CommandInfo>* commands = FindCommands(call.name);
    if (!commands) {
      throw ResolveError{expr.place,
                         "unknown command or function `" + call.name +
                             "`: not a function of the project and not supported by the player"};
    }
    // Among commands with the same argument count whose arguments fit (string for string, number
    // for number), each exact Integer/Float/String match scores a point. The highest score wins
    // and ties keep the earlier command: arguments (Integer, Float) choose (Integer, Float) with
    // score 2 over (Float, Float) with score 1.
    const CommandInfo* best = nullptr;
    int bestScore = -1;
    std::string arities;
    for (const CommandInfo& command : *commands) {
      if (!arities.empty()) arities += " or ";
      // Collects every overload's count for the message, e.g. "2 or 3".
      arities += std::to_string(command.parameters.size());
      if (command.parameters.size() != arguments.size()) continue;
      int score = 0;
      bool fits = true;
      for (std::size_t i = 0; i < arguments.size(); ++i) {
        const TypeRef& type = arguments[i]->type;
        const ArgType wanted = command.parameters[i];
        if (wanted == ArgType::String ? !IsString(type) : !type.IsNumber()) {
          fits = false;
          break;
        }
        if ((wanted == ArgType::Integer && type.base == Base::Integer) ||
            (wanted == ArgType::Float && type.base == Base::Float) || wanted == ArgType::String) {
          ++score;
        }
      }
      if (fits && score > bestScore) {
        best = &command;
        bestScore = score;
      }
    }
    if (!best) {
      // No overload fits: the first command with the right count and a string/number mismatch
      // gives a message naming that argument. If none has the right count, the arity message
      // follows.
      for (const CommandInfo& command : *commands) {
        if (command.parameters.size() != arguments.size()) continue;
        for (std::size_t i = 0; i < arguments.size(); ++i) {
          const bool wantsString = command.parameters[i] == ArgType::String;
          if (wantsString != IsString(arguments[i]->type)) {
            throw ResolveError{arguments[i]->place, "argument " + std::to_string(i + 1) + " of `" +
                                                        command.name + "` must be " +
                                                        (wantsString ? "a string" : "a number") +
                                                        ", not " + TypeName(arguments[i]->type)};
          }
        }
      }
      throw ResolveError{expr.place, "`" + (*commands)[0].name + "` takes " + arities +
                                         " arguments, not " + std::to_string(arguments.size())};
    }
    call.command = best;
    expr.type = {best->result};
  }

  // The type an expression of a function's body will have, before it is
  // resolved: from literals, parameters, globals, constants, name suffixes,
  // the results of commands and functions and the operators' rules. None
  // when it cannot be told.
  TypeRef ForeseenType(const Expr& expr, const FunctionDecl& function, int depth) const {
    // The depth bound stops endless chains, such as constants defined by each other or results
    // that call each other; past 20 levels the type is None.
    if (depth > 20) return {Base::None};
    const auto inner = [&](const Expr& part, const FunctionDecl& of) {
      return ForeseenType(part, of, depth + 1);
    };
    if (expr.Is<IntegerLiteral>() || expr.Is<LengthExpr>()) return {Base::Integer};
    if (expr.Is<FloatLiteral>()) return {Base::Float};
    if (expr.Is<StringLiteral>()) return {Base::String};
    if (const auto* variable = expr.As<VariableExpr>()) {
      // Only parameters, globals, constants and suffixes are consulted, not the body's declared
      // locals, so a local declared `As Float` without a suffix is foreseen as Integer.
      for (const Parameter& parameter : function.parameters) {
        if (SameIgnoringCase(parameter.name, variable->name)) return parameter.type;
      }
      const std::string key = AsciiLower(variable->name);
      if (const auto global = globals_.find(key); global != globals_.end()) {
        return program_.globalTypes[static_cast<std::size_t>(global->second)];
      }
      if (const auto constant = constants_.find(key); constant != constants_.end()) {
        return inner(*constant->second->value, function);
      }
      const char last = variable->name.back();
      return {last == '#' ? Base::Float : last == '$' ? Base::String : Base::Integer};
    }
    if (const auto* call = expr.As<CallExpr>()) {
      if (const auto found = functions_.find(AsciiLower(call->name)); found != functions_.end()) {
        const FunctionDecl& callee = *found->second;
        // A callee that is not in progress has its resultType used as it stands; an in-progress
        // callee is foreseen from its own EndFunction value.
        if (!inProgress_.count(&callee) || !callee.result) return callee.resultType;
        return inner(*callee.result, callee);
      }
      const std::vector<CommandInfo>* commands = FindCommands(call->name);
      // With several overloads, the first one's result type is taken.
      return commands ? TypeRef{commands->front().result} : TypeRef{Base::None};
    }
    if (const auto* unary = expr.As<UnaryExpr>()) {
      return unary->op == UnaryOp::Negate ? inner(*unary->operand, function)
                                          : TypeRef{Base::Integer};
    }
    if (const auto* binary = expr.As<BinaryExpr>()) {
      if (GivesInteger(binary->op)) return {Base::Integer};
      const TypeRef left = inner(*binary->left, function);
      const TypeRef right = inner(*binary->right, function);
      // A string or unknown left side decides the result, so "a" + 1 is foreseen as String.
      if (IsString(left) || left.base == Base::None || right.base == Base::None) return left;
      return {left.base == Base::Float || right.base == Base::Float ? Base::Float : Base::Integer};
    }
    return {Base::None};
  }

  // Reports a call whose foreseen type was not the function's result type.
  void CheckForeseenCalls(const FunctionDecl& function) {
    for (const auto& [call, callee] : foreseen_) {
      // Only calls to this function whose foreseen type differs from its actual result type are
      // reported.
      if (callee != &function || call->type == function.resultType) continue;
      Report(call->place, "the result type of `" + function.name +
                              "` cannot be told where it calls itself: give the value after "
                              "EndFunction a type suffix (# or $) or declare it with `As`");
    }
  }

  Program& program_;
  const SourceSet& sources_;
  std::vector<CompileError>& errors_;
  // Lower-case type name to its index in program_.types.
  std::map<std::string, int> typeIndex_;
  std::map<std::string, ConstantDecl*> constants_;
  std::map<std::string, FunctionDecl*> functions_;
  // Lower-case global name to its slot in program_.globalNames and globalTypes.
  std::map<std::string, int> globals_;
  std::set<const FunctionDecl*> resolved_;
  std::set<const FunctionDecl*> inProgress_;
  std::set<const ConstantDecl*> constantsInProgress_;
  std::vector<std::pair<Expr*, const FunctionDecl*>>
      foreseen_;  // calls typed before their function
};

}  // namespace

void ResolveProgram(Program& program, const SourceSet& sources, std::vector<CompileError>& errors) {
  Resolver(program, sources, errors).Run();
}

}  // namespace tablesmith::agk
