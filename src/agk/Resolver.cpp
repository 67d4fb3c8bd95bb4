#include "agk/Resolver.h"

#include <map>
#include <set>

#include "agk/Commands.h"
#include "model/InputText.h"
#include "model/Utf8.h"

namespace tablesmith::agk {
namespace {

using Base = TypeRef::Base;

struct ResolveError {
  SourcePlace place;
  std::string message;
};

bool IsString(const TypeRef& type) { return !type.isArray && type.base == Base::String; }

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
      if (!typeIndex_.emplace(AsciiLower(type.name), static_cast<int>(i)).second) {
        Report(type.place, "the type `" + type.name + "` is declared twice");
      }
    }
  }

  void ResolveTypeName(TypeRef& type, const std::string& name, const SourcePlace& place) {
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
          Scope constants;
          ResolveExpr(*field.arraySize, constants);
          if (field.arraySize->kind != Expr::Kind::Integer) {
            Report(field.place,
                   "the size of the array member `" + field.name + "` must be a constant");
          } else {
            field.arrayLength = field.arraySize->integer;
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
      if (FindCommands(function->name)) {
        Report(function->place, "`" + function->name + "` is the name of a command");
      }
      for (Parameter& parameter : function->parameters) {
        ResolveTypeName(parameter.type, parameter.typeName, parameter.place);
      }
    }
  }

  // Globals are known everywhere, wherever they are declared: each Global,
  // and each Dim of the main program.
  void CollectGlobals(Block& block, bool mainLevel) {
    for (auto& stmt : block) {
      if (stmt->kind == Stmt::Kind::Declare && (stmt->global || (mainLevel && IsDim(*stmt)))) {
        stmt->global = true;
        Expr& variable = *stmt->exprs[0];
        ResolveTypeName(stmt->declaredType, stmt->typeName, stmt->place);
        const std::string key = AsciiLower(variable.text);
        if (globals_.count(key)) {
          Report(variable.place, "the global `" + variable.text + "` is declared twice");
          continue;
        }
        const int slot = static_cast<int>(program_.globalNames.size());
        globals_[key] = slot;
        program_.globalNames.push_back(variable.text);
        program_.globalTypes.push_back(stmt->declaredType);
      }
      for (Block& inner : stmt->blocks) CollectGlobals(inner, mainLevel);
    }
  }

  static bool IsDim(const Stmt& stmt) { return stmt.isDim; }

  void ResolveFunction(FunctionDecl& function) {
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
    CheckForeseenCalls(function);
    function.localCount = static_cast<int>(function.localTypes.size());
  }

  // --- statements ----------------------------------------------------------

  void ResolveBlock(Block& block, Scope& scope) {
    for (auto& stmt : block) {
      try {
        ResolveStmt(*stmt, scope);
      } catch (const ResolveError& error) {
        Report(error.place, error.message);
      }
    }
  }

  void ResolveStmt(Stmt& stmt, Scope& scope) {
    switch (stmt.kind) {
      case Stmt::Kind::Call:
        ResolveExpr(*stmt.exprs[0], scope);
        break;
      case Stmt::Kind::Assign:
        ResolveTarget(*stmt.exprs[0], scope);
        ResolveExpr(*stmt.exprs[1], scope);
        CheckAssignable(stmt.exprs[0]->type, *stmt.exprs[1]);
        break;
      case Stmt::Kind::If:
        for (auto& condition : stmt.exprs) ResolveCondition(*condition, scope);
        for (Block& block : stmt.blocks) ResolveBlock(block, scope);
        break;
      case Stmt::Kind::For:
        ResolveTarget(*stmt.exprs[0], scope);
        if (!stmt.exprs[0]->type.IsNumber())
          throw ResolveError{stmt.exprs[0]->place, "a For variable must be a number"};
        for (std::size_t i = 1; i < stmt.exprs.size(); ++i) {
          if (stmt.exprs[i]) ResolveCondition(*stmt.exprs[i], scope);
        }
        ResolveLoopBody(stmt.blocks[0], scope);
        break;
      case Stmt::Kind::While:
        ResolveCondition(*stmt.exprs[0], scope);
        ResolveLoopBody(stmt.blocks[0], scope);
        break;
      case Stmt::Kind::Repeat:
        ResolveLoopBody(stmt.blocks[0], scope);
        ResolveCondition(*stmt.exprs[0], scope);
        break;
      case Stmt::Kind::Do:
        ResolveLoopBody(stmt.blocks[0], scope);
        break;
      case Stmt::Kind::Exit:
        if (scope.loopDepth == 0) throw ResolveError{stmt.place, "`Exit` outside a loop"};
        break;
      case Stmt::Kind::ExitFunction:
        if (!scope.function) throw ResolveError{stmt.place, "`ExitFunction` outside a function"};
        if (stmt.exprs[0]) ResolveExpr(*stmt.exprs[0], scope);
        break;
      case Stmt::Kind::End:
        break;
      case Stmt::Kind::Select:
        ResolveExpr(*stmt.exprs[0], scope);
        for (SelectCase& selectCase : stmt.cases) {
          for (auto& value : selectCase.values) {
            ResolveExpr(*value, scope);
            if (IsString(value->type) != IsString(stmt.exprs[0]->type)) {
              throw ResolveError{value->place,
                                 "a Case value must have the type of the Select value"};
            }
          }
          ResolveBlock(selectCase.body, scope);
        }
        break;
      case Stmt::Kind::Inc:
      case Stmt::Kind::Dec:
        ResolveTarget(*stmt.exprs[0], scope);
        if (!stmt.exprs[0]->type.IsNumber())
          throw ResolveError{stmt.place, "Inc and Dec need a number"};
        if (stmt.exprs[1]) ResolveCondition(*stmt.exprs[1], scope);
        break;
      case Stmt::Kind::Declare:
        ResolveDeclaration(stmt, scope);
        break;
    }
  }

  void ResolveLoopBody(Block& body, Scope& scope) {
    ++scope.loopDepth;
    ResolveBlock(body, scope);
    --scope.loopDepth;
  }

  void ResolveDeclaration(Stmt& stmt, Scope& scope) {
    Expr& variable = *stmt.exprs[0];
    if (stmt.exprs[1]) ResolveCondition(*stmt.exprs[1], scope);
    if (stmt.global) {
      variable.slot = {VariableSlot::Scope::Global, globals_.at(AsciiLower(variable.text))};
      variable.type = stmt.declaredType;
    } else {
      ResolveTypeName(stmt.declaredType, stmt.typeName, stmt.place);
      const std::string key = AsciiLower(variable.text);
      if (scope.slots.count(key)) {
        throw ResolveError{variable.place,
                           "the variable `" + variable.text + "` is declared twice"};
      }
      const int slot = static_cast<int>(scope.types->size());
      scope.slots[key] = slot;
      scope.types->push_back(stmt.declaredType);
      variable.slot = {VariableSlot::Scope::Local, slot};
      variable.type = stmt.declaredType;
    }
    if (stmt.exprs[2]) {
      ResolveExpr(*stmt.exprs[2], scope);
      CheckAssignable(variable.type, *stmt.exprs[2]);
    }
  }

  void CheckAssignable(const TypeRef& target, const Expr& value) {
    const TypeRef& type = value.type;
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
        name = type.record >= 0 ? program_.types[static_cast<std::size_t>(type.record)].name : "?";
        break;
      case Base::None:
        return "nothing (the call returns no value)";
    }
    return type.isArray ? name + "[]" : name;
  }

  // --- expressions ---------------------------------------------------------

  void ResolveCondition(Expr& expr, Scope& scope) {
    ResolveExpr(expr, scope);
    if (!expr.type.IsNumber())
      throw ResolveError{expr.place, "a number expected here, not " + TypeName(expr.type)};
  }

  // A place a value is stored in; a plain name not yet known becomes a variable.
  void ResolveTarget(Expr& expr, Scope& scope) {
    if (expr.kind != Expr::Kind::Variable && expr.kind != Expr::Kind::Index &&
        expr.kind != Expr::Kind::Member) {
      throw ResolveError{expr.place, "a value cannot be assigned to this"};
    }
    ResolveExpr(expr, scope);
    if (expr.kind == Expr::Kind::Integer || expr.kind == Expr::Kind::Float ||
        expr.kind == Expr::Kind::String) {
      throw ResolveError{expr.place, "a constant cannot be assigned to"};
    }
  }

  void ResolveVariable(Expr& expr, Scope& scope, bool asArray) {
    const std::string key = AsciiLower(expr.text);
    if (const auto local = scope.slots.find(key); local != scope.slots.end()) {
      expr.slot = {VariableSlot::Scope::Local, local->second};
      expr.type = (*scope.types)[static_cast<std::size_t>(local->second)];
      return;
    }
    if (const auto global = globals_.find(key); global != globals_.end()) {
      expr.slot = {VariableSlot::Scope::Global, global->second};
      expr.type = program_.globalTypes[static_cast<std::size_t>(global->second)];
      return;
    }
    if (const auto constant = constants_.find(key); constant != constants_.end()) {
      ResolveConstant(expr, *constant->second);
      return;
    }
    if (asArray) throw ResolveError{expr.place, "the array `" + expr.text + "` is not declared"};
    if (!scope.types) throw ResolveError{expr.place, "unknown name `" + expr.text + "`"};
    const char last = expr.text.back();
    const TypeRef type{last == '#' ? Base::Float : last == '$' ? Base::String : Base::Integer};
    const int slot = static_cast<int>(scope.types->size());
    scope.slots[key] = slot;
    scope.types->push_back(type);
    expr.slot = {VariableSlot::Scope::Local, slot};
    expr.type = type;
  }

  // A constant's use becomes a copy of its value.
  void ResolveConstant(Expr& expr, ConstantDecl& constant) {
    if (constantsInProgress_.count(&constant)) {
      throw ResolveError{expr.place, "the constant `" + constant.name + "` is defined by itself"};
    }
    constantsInProgress_.insert(&constant);
    Scope none;
    ResolveExpr(*constant.value, none);
    constantsInProgress_.erase(&constant);
    const Expr& value = *constant.value;
    if (value.kind != Expr::Kind::Integer && value.kind != Expr::Kind::Float &&
        value.kind != Expr::Kind::String) {
      throw ResolveError{constant.place,
                         "the constant `" + constant.name + "` must be a number or a string"};
    }
    expr.kind = value.kind;
    expr.integer = value.integer;
    expr.real = value.real;
    expr.text = value.text;
    expr.type = value.type;
  }

  void ResolveExpr(Expr& expr, Scope& scope) {
    switch (expr.kind) {
      case Expr::Kind::Integer:
        expr.type = {Base::Integer};
        return;
      case Expr::Kind::Float:
        expr.type = {Base::Float};
        return;
      case Expr::Kind::String:
        expr.type = {Base::String};
        return;
      case Expr::Kind::Variable:
        return ResolveVariable(expr, scope, false);
      case Expr::Kind::Index: {
        Expr& base = *expr.parts[0];
        if (base.kind == Expr::Kind::Variable) {
          ResolveVariable(base, scope, true);
        } else {
          ResolveExpr(base, scope);
        }
        if (!base.type.isArray)
          throw ResolveError{base.place, "`" + base.text + "` is not an array"};
        ResolveCondition(*expr.parts[1], scope);
        expr.type = base.type.Element();
        return;
      }
      case Expr::Kind::Member: {
        Expr& base = *expr.parts[0];
        ResolveExpr(base, scope);
        if (base.type.isArray || base.type.base != Base::Record) {
          throw ResolveError{expr.place, "`." + expr.text + "` needs a value of a user type, not " +
                                             TypeName(base.type)};
        }
        const TypeDecl& type = program_.types[static_cast<std::size_t>(base.type.record)];
        for (std::size_t i = 0; i < type.fields.size(); ++i) {
          if (SameIgnoringCase(type.fields[i].name, expr.text)) {
            expr.member = static_cast<int>(i);
            expr.type = type.fields[i].type;
            return;
          }
        }
        throw ResolveError{expr.place,
                           "the type `" + type.name + "` has no member `" + expr.text + "`"};
      }
      case Expr::Kind::Length: {
        Expr& base = *expr.parts[0];
        if (base.kind == Expr::Kind::Variable) {
          ResolveVariable(base, scope, true);
        } else {
          ResolveExpr(base, scope);
        }
        if (!base.type.isArray) throw ResolveError{expr.place, "`.length` needs an array"};
        expr.type = {Base::Integer};
        return;
      }
      case Expr::Kind::Call:
        return ResolveCall(expr, scope);
      case Expr::Kind::Unary: {
        ResolveCondition(*expr.parts[0], scope);
        expr.type = expr.text == "-" ? expr.parts[0]->type : TypeRef{Base::Integer};
        if (expr.parts[0]->kind == Expr::Kind::Integer && expr.text == "-")
          Fold(expr,
               static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(expr.parts[0]->integer)));
        else if (expr.parts[0]->kind == Expr::Kind::Float && expr.text == "-") {
          expr.kind = Expr::Kind::Float;
          expr.real = -expr.parts[0]->real;
          expr.parts.clear();
        }
        return;
      }
      case Expr::Kind::Binary:
        return ResolveBinary(expr, scope);
    }
  }

  static void Fold(Expr& expr, std::int32_t value) {
    expr.kind = Expr::Kind::Integer;
    expr.integer = value;
    expr.parts.clear();
  }

  void ResolveBinary(Expr& expr, Scope& scope) {
    ResolveExpr(*expr.parts[0], scope);
    ResolveExpr(*expr.parts[1], scope);
    const TypeRef& left = expr.parts[0]->type;
    const TypeRef& right = expr.parts[1]->type;
    const std::string& op = expr.text;
    static const std::set<std::string, std::less<>> kComparisons = {"=", "<>", "<",
                                                                    ">", "<=", ">="};
    if (IsString(left) && IsString(right) && (op == "+" || kComparisons.count(op))) {
      expr.type = op == "+" ? TypeRef{Base::String} : TypeRef{Base::Integer};
      return;
    }
    if (!left.IsNumber() || !right.IsNumber()) {
      throw ResolveError{expr.place, "`" + op + "` cannot be used with " + TypeName(left) +
                                         " and " + TypeName(right)};
    }
    const bool real = left.base == Base::Float || right.base == Base::Float;
    if (kComparisons.count(op) || op == "and" || op == "or") {
      expr.type = {Base::Integer};
    } else if (op == "|" || op == "&" || op == "<<" || op == ">>" || op == "mod") {
      expr.type = {Base::Integer};
    } else {
      expr.type = {real ? Base::Float : Base::Integer};
    }
    // Integer constants fold, so that a constant's value may be an expression.
    const Expr& a = *expr.parts[0];
    const Expr& b = *expr.parts[1];
    if (a.kind == Expr::Kind::Integer && b.kind == Expr::Kind::Integer) {
      const long long x = a.integer, y = b.integer;
      if (op == "+")
        Fold(expr, static_cast<std::int32_t>(x + y));
      else if (op == "-")
        Fold(expr, static_cast<std::int32_t>(x - y));
      else if (op == "*")
        Fold(expr, static_cast<std::int32_t>(x * y));
    }
  }

  void ResolveCall(Expr& expr, Scope& scope) {
    for (auto& argument : expr.parts) ResolveExpr(*argument, scope);
    const std::string key = AsciiLower(expr.text);
    if (const auto found = functions_.find(key); found != functions_.end()) {
      FunctionDecl& function = *found->second;
      if (expr.parts.size() != function.parameters.size()) {
        throw ResolveError{expr.place, "`" + function.name + "` takes " +
                                           std::to_string(function.parameters.size()) +
                                           " arguments, not " + std::to_string(expr.parts.size())};
      }
      for (std::size_t i = 0; i < expr.parts.size(); ++i) {
        const Parameter& parameter = function.parameters[i];
        if (parameter.byReference && expr.parts[i]->kind != Expr::Kind::Variable &&
            expr.parts[i]->kind != Expr::Kind::Index && expr.parts[i]->kind != Expr::Kind::Member) {
          throw ResolveError{expr.parts[i]->place, "argument " + std::to_string(i + 1) + " of `" +
                                                       function.name +
                                                       "` must be a variable (ref)"};
        }
        try {
          CheckAssignable(parameter.type, *expr.parts[i]);
        } catch (const ResolveError&) {
          throw ResolveError{expr.parts[i]->place, "argument " + std::to_string(i + 1) + " of `" +
                                                       function.name + "` must be " +
                                                       TypeName(parameter.type) + ", not " +
                                                       TypeName(expr.parts[i]->type)};
        }
      }
      if (!inProgress_.count(&function)) ResolveFunction(function);
      expr.function = &function;
      expr.type = function.resultType;
      if (inProgress_.count(&function) && function.result) {
        // A call from inside the function (recursion) comes before the value
        // after EndFunction is resolved: its type is foreseen from that value
        // and checked once the value is resolved.
        expr.type = ForeseenType(*function.result, function, 0);
        foreseen_.emplace_back(&expr, &function);
      }
      return;
    }
    const std::vector<CommandInfo>* commands = FindCommands(expr.text);
    if (!commands) {
      throw ResolveError{expr.place,
                         "unknown command or function `" + expr.text +
                             "`: not a function of the project and not supported by the player"};
    }
    const CommandInfo* best = nullptr;
    int bestScore = -1;
    std::string arities;
    for (const CommandInfo& command : *commands) {
      if (!arities.empty()) arities += " or ";
      arities += std::to_string(command.parameters.size());
      if (command.parameters.size() != expr.parts.size()) continue;
      int score = 0;
      bool fits = true;
      for (std::size_t i = 0; i < expr.parts.size(); ++i) {
        const TypeRef& type = expr.parts[i]->type;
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
      for (const CommandInfo& command : *commands) {
        if (command.parameters.size() != expr.parts.size()) continue;
        for (std::size_t i = 0; i < expr.parts.size(); ++i) {
          const bool wantsString = command.parameters[i] == ArgType::String;
          if (wantsString != IsString(expr.parts[i]->type)) {
            throw ResolveError{expr.parts[i]->place, "argument " + std::to_string(i + 1) + " of `" +
                                                         command.name + "` must be " +
                                                         (wantsString ? "a string" : "a number") +
                                                         ", not " + TypeName(expr.parts[i]->type)};
          }
        }
      }
      throw ResolveError{expr.place, "`" + (*commands)[0].name + "` takes " + arities +
                                         " arguments, not " + std::to_string(expr.parts.size())};
    }
    expr.command = best;
    expr.type = {best->result};
  }

  // The type an expression of a function's body will have, before it is
  // resolved: from literals, parameters, globals, constants, name suffixes,
  // the results of commands and functions and the operators' rules. None
  // when it cannot be told.
  TypeRef ForeseenType(const Expr& expr, const FunctionDecl& function, int depth) const {
    if (depth > 20) return {Base::None};
    const auto inner = [&](const Expr& part, const FunctionDecl& of) {
      return ForeseenType(part, of, depth + 1);
    };
    switch (expr.kind) {
      case Expr::Kind::Integer:
      case Expr::Kind::Length:
        return {Base::Integer};
      case Expr::Kind::Float:
        return {Base::Float};
      case Expr::Kind::String:
        return {Base::String};
      case Expr::Kind::Variable: {
        for (const Parameter& parameter : function.parameters) {
          if (SameIgnoringCase(parameter.name, expr.text)) return parameter.type;
        }
        const std::string key = AsciiLower(expr.text);
        if (const auto global = globals_.find(key); global != globals_.end()) {
          return program_.globalTypes[static_cast<std::size_t>(global->second)];
        }
        if (const auto constant = constants_.find(key); constant != constants_.end()) {
          return inner(*constant->second->value, function);
        }
        const char last = expr.text.back();
        return {last == '#' ? Base::Float : last == '$' ? Base::String : Base::Integer};
      }
      case Expr::Kind::Call: {
        if (const auto found = functions_.find(AsciiLower(expr.text)); found != functions_.end()) {
          const FunctionDecl& callee = *found->second;
          if (!inProgress_.count(&callee) || !callee.result) return callee.resultType;
          return inner(*callee.result, callee);
        }
        const std::vector<CommandInfo>* commands = FindCommands(expr.text);
        return commands ? TypeRef{commands->front().result} : TypeRef{Base::None};
      }
      case Expr::Kind::Unary:
        return expr.text == "-" ? inner(*expr.parts[0], function) : TypeRef{Base::Integer};
      case Expr::Kind::Binary: {
        static const std::set<std::string, std::less<>> kIntegerResults = {
            "=", "<>", "<", ">", "<=", ">=", "and", "or", "|", "&", "<<", ">>", "mod"};
        if (kIntegerResults.count(expr.text)) return {Base::Integer};
        const TypeRef left = inner(*expr.parts[0], function);
        const TypeRef right = inner(*expr.parts[1], function);
        if (IsString(left) || left.base == Base::None || right.base == Base::None) return left;
        return {left.base == Base::Float || right.base == Base::Float ? Base::Float
                                                                      : Base::Integer};
      }
      default:
        return {Base::None};
    }
  }

  // Reports a call whose foreseen type was not the function's result type.
  void CheckForeseenCalls(const FunctionDecl& function) {
    for (const auto& [call, callee] : foreseen_) {
      if (callee != &function || call->type == function.resultType) continue;
      Report(call->place, "the result type of `" + function.name +
                              "` cannot be told where it calls itself: give the value after "
                              "EndFunction a type suffix (# or $) or declare it with `As`");
    }
  }

  Program& program_;
  const SourceSet& sources_;
  std::vector<CompileError>& errors_;
  std::map<std::string, int> typeIndex_;
  std::map<std::string, ConstantDecl*> constants_;
  std::map<std::string, FunctionDecl*> functions_;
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
