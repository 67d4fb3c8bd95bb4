#include "agk/Interpreter.h"

#include <cmath>
#include <limits>

#include "agk/Commands.h"

namespace tablesmith::agk {
namespace {

using Base = TypeRef::Base;

constexpr int kMaxCallDepth = 500;

// What one string or one array may hold, so that a runaway program stops
// with a message instead of filling the memory.
constexpr std::size_t kMaxStringBytes = std::size_t{64} << 20;  // 64 MiB
constexpr std::int32_t kMaxArrayLength = 10'000'000;            // elements 0..length

bool IsLiteral(const Expr* expr) {
  return expr && (expr->kind == Expr::Kind::Integer || expr->kind == Expr::Kind::Float ||
                  expr->kind == Expr::Kind::String);
}

}  // namespace

Interpreter::Interpreter(const Program& program, Engine& engine, std::function<void()> onSync,
                         std::uint64_t stepLimit)
    : program_(program), engine_(engine), onSync_(std::move(onSync)), stepLimit_(stepLimit) {
  globals_.reserve(program.globalTypes.size());
  for (const TypeRef& type : program.globalTypes) globals_.push_back(DefaultValue(type));
}

void Interpreter::Fail(const SourcePlace& place, const std::string& message) const {
  throw RuntimeError(place.FileName(), place.line, message);
}

// Each statement and each turn of a loop counts as a step, so that a loop
// with an empty body is bounded as well.
void Interpreter::CountStep(const Stmt& stmt) {
  if (++steps_ > stepLimit_) ReportEndlessLoop(stmt);
  if (stopFlag_ && stopFlag_->load(std::memory_order_relaxed)) throw StopRequested{};
}

void Interpreter::ReportEndlessLoop(const Stmt& stmt) const {
  Fail(stmt.place, "the program ran " + std::to_string(stepLimit_) +
                       " statements without Sync() and was stopped (an endless loop?)");
}

Value Interpreter::DefaultValue(const TypeRef& type) const {
  Value value;
  if (type.isArray) {
    value.array = std::make_shared<ArrayData>();
    value.array->element = type.Element();
    return value;
  }
  if (type.base == Base::Record && type.record >= 0) {
    value.record = std::make_shared<RecordData>();
    const TypeDecl& decl = program_.types[static_cast<std::size_t>(type.record)];
    value.record->fields.reserve(decl.fields.size());
    for (const TypeField& field : decl.fields) {
      value.record->fields.push_back(DefaultValue(field.type));
      if (field.type.isArray) value.record->fields.back().array->length = field.arrayLength;
    }
  }
  return value;
}

void Interpreter::MakeArray(Value& target, const TypeRef& type, std::int32_t length) const {
  if (!target.array) target = DefaultValue(type);
  target.array->length = length < -1 ? -1 : length;
  const auto kept = static_cast<std::size_t>(target.array->length + 1);
  if (target.array->items.size() > kept) target.array->items.resize(kept);
}

void Interpreter::Run() {
  // Globals get their constant values and array sizes before anything runs,
  // wherever they are declared; a declaration that runs later sets them again.
  Frame none;
  std::function<void(const Block&)> prepare = [&](const Block& block) {
    for (const auto& stmt : block) {
      if (stmt->kind == Stmt::Kind::Declare && stmt->global) {
        const Expr& variable = *stmt->exprs[0];
        Value& target = globals_[static_cast<std::size_t>(variable.slot.index)];
        if (stmt->declaredType.isArray) {
          const Expr* size = stmt->exprs[1].get();
          const bool known = IsLiteral(size) && size->integer <= kMaxArrayLength;
          MakeArray(target, stmt->declaredType, known ? size->integer : -1);
        } else if (IsLiteral(stmt->exprs[2].get())) {
          Store(target, variable.type, Eval(*stmt->exprs[2], none), stmt->exprs[2]->type);
        }
      }
      for (const Block& inner : stmt->blocks) prepare(inner);
    }
  };
  prepare(program_.main);
  for (const auto& function : program_.functions) prepare(function->body);

  Frame main;
  for (const TypeRef& type : program_.mainLocalTypes) main.locals.push_back(DefaultValue(type));
  RunBlock(program_.main, main);
}

Interpreter::Flow Interpreter::RunBlock(const Block& block, Frame& frame) {
  for (const auto& stmt : block) {
    const Flow flow = RunStmt(*stmt, frame);
    if (flow != Flow::Normal) return flow;
  }
  return Flow::Normal;
}

bool Interpreter::Truth(const Expr& expr, Frame& frame) {
  const Value value = Eval(expr, frame);
  return expr.type.base == Base::Float ? value.real != 0 : value.integer != 0;
}

double Interpreter::Number(const Value& value, const TypeRef& type) const {
  return type.base == Base::Float ? static_cast<double>(value.real)
                                  : static_cast<double>(value.integer);
}

void Interpreter::Store(Value& target, const TypeRef& targetType, Value value,
                        const TypeRef& valueType) {
  if (targetType.isArray || targetType.base == Base::Record) {
    target = value.DeepCopy();
    return;
  }
  switch (targetType.base) {
    case Base::Integer:
      target.integer = valueType.base == Base::Float ? FloatToInteger(value.real) : value.integer;
      break;
    case Base::Float:
      target.real = valueType.base == Base::Float ? value.real : static_cast<float>(value.integer);
      break;
    case Base::String:
      target.text = std::move(value.text);
      break;
    default:
      break;
  }
}

Interpreter::Flow Interpreter::RunStmt(const Stmt& stmt, Frame& frame) {
  CountStep(stmt);
  switch (stmt.kind) {
    case Stmt::Kind::Call:
      Eval(*stmt.exprs[0], frame);
      return Flow::Normal;
    case Stmt::Kind::Assign: {
      Value value = Eval(*stmt.exprs[1], frame);
      Value* target = Ref(*stmt.exprs[0], frame);
      Store(*target, stmt.exprs[0]->type, std::move(value), stmt.exprs[1]->type);
      return Flow::Normal;
    }
    case Stmt::Kind::If:
      for (std::size_t i = 0; i < stmt.exprs.size(); ++i) {
        if (Truth(*stmt.exprs[i], frame)) return RunBlock(stmt.blocks[i], frame);
      }
      if (stmt.blocks.size() > stmt.exprs.size()) return RunBlock(stmt.blocks.back(), frame);
      return Flow::Normal;
    case Stmt::Kind::For:
      return RunFor(stmt, frame);
    case Stmt::Kind::While:
      while (Truth(*stmt.exprs[0], frame)) {
        CountStep(stmt);
        const Flow flow = RunBlock(stmt.blocks[0], frame);
        if (flow == Flow::ExitLoop) break;
        if (flow != Flow::Normal) return flow;
      }
      return Flow::Normal;
    case Stmt::Kind::Repeat:
      for (;;) {
        CountStep(stmt);
        const Flow flow = RunBlock(stmt.blocks[0], frame);
        if (flow == Flow::ExitLoop) break;
        if (flow != Flow::Normal) return flow;
        if (Truth(*stmt.exprs[0], frame)) break;
      }
      return Flow::Normal;
    case Stmt::Kind::Do:
      for (;;) {
        const Flow flow = RunBlock(stmt.blocks[0], frame);
        if (flow == Flow::ExitLoop) break;
        if (flow != Flow::Normal) return flow;
        CountStep(stmt);
      }
      return Flow::Normal;
    case Stmt::Kind::Exit:
      return Flow::ExitLoop;
    case Stmt::Kind::ExitFunction:
      if (stmt.exprs[0]) frame.result = Eval(*stmt.exprs[0], frame);
      return Flow::ExitFunction;
    case Stmt::Kind::End:
      return Flow::End;
    case Stmt::Kind::Select: {
      const Expr& subject = *stmt.exprs[0];
      const Value value = Eval(subject, frame);
      for (const SelectCase& selectCase : stmt.cases) {
        bool matches = selectCase.values.empty();
        for (const auto& caseValue : selectCase.values) {
          const Value candidate = Eval(*caseValue, frame);
          if (subject.type.base == Base::String) {
            matches = matches || candidate.text == value.text;
          } else {
            matches = matches || Number(candidate, caseValue->type) == Number(value, subject.type);
          }
        }
        if (matches) return RunBlock(selectCase.body, frame);
      }
      return Flow::Normal;
    }
    case Stmt::Kind::Inc:
    case Stmt::Kind::Dec: {
      const Expr& target = *stmt.exprs[0];
      double amount = 1;
      if (stmt.exprs[1]) amount = Number(Eval(*stmt.exprs[1], frame), stmt.exprs[1]->type);
      if (stmt.kind == Stmt::Kind::Dec) amount = -amount;
      Value* place = Ref(target, frame);
      if (target.type.base == Base::Float) {
        place->real = static_cast<float>(static_cast<double>(place->real) + amount);
      } else {
        place->integer = static_cast<std::int32_t>(
            static_cast<std::uint32_t>(place->integer) +
            static_cast<std::uint32_t>(static_cast<std::int64_t>(std::llround(amount))));
      }
      return Flow::Normal;
    }
    case Stmt::Kind::Declare:
      RunDeclare(stmt, frame);
      return Flow::Normal;
  }
  return Flow::Normal;
}

Interpreter::Flow Interpreter::RunFor(const Stmt& stmt, Frame& frame) {
  const Expr& variable = *stmt.exprs[0];
  const bool real = variable.type.base == Base::Float;
  {
    Value from = Eval(*stmt.exprs[1], frame);
    Store(*Ref(variable, frame), variable.type, std::move(from), stmt.exprs[1]->type);
  }
  const double to = Number(Eval(*stmt.exprs[2], frame), stmt.exprs[2]->type);
  const double step = stmt.exprs[3] ? Number(Eval(*stmt.exprs[3], frame), stmt.exprs[3]->type) : 1;
  for (;;) {
    CountStep(stmt);
    Value* counter = Ref(variable, frame);
    const double now = real ? static_cast<double>(counter->real) : counter->integer;
    if (step >= 0 ? now > to : now < to) break;
    CountStep(stmt);
    const Flow flow = RunBlock(stmt.blocks[0], frame);
    if (flow == Flow::ExitLoop) break;
    if (flow != Flow::Normal) return flow;
    counter = Ref(variable, frame);
    if (real) {
      counter->real = static_cast<float>(static_cast<double>(counter->real) + step);
    } else {
      counter->integer = static_cast<std::int32_t>(
          static_cast<std::uint32_t>(static_cast<std::uint64_t>(counter->integer) +
                                     static_cast<std::uint64_t>(std::llround(step))));
    }
  }
  return Flow::Normal;
}

void Interpreter::RunDeclare(const Stmt& stmt, Frame& frame) {
  const Expr& variable = *stmt.exprs[0];
  Value& target = variable.slot.scope == VariableSlot::Scope::Global
                      ? globals_[static_cast<std::size_t>(variable.slot.index)]
                      : frame.locals[static_cast<std::size_t>(variable.slot.index)];
  if (stmt.declaredType.isArray) {
    std::int32_t length = -1;
    if (stmt.exprs[1]) {
      const Value size = Eval(*stmt.exprs[1], frame);
      length = stmt.exprs[1]->type.base == Base::Float ? FloatToInteger(size.real) : size.integer;
    }
    if (length > kMaxArrayLength) {
      Fail(stmt.place, "the array `" + variable.text + "` cannot have " + std::to_string(length) +
                           " as its last index: the player allows " +
                           std::to_string(kMaxArrayLength) + " at most");
    }
    MakeArray(target, stmt.declaredType, length);
    return;
  }
  if (stmt.exprs[2]) {
    Store(target, variable.type, Eval(*stmt.exprs[2], frame), stmt.exprs[2]->type);
  }
}

Value* Interpreter::Ref(const Expr& expr, Frame& frame) {
  switch (expr.kind) {
    case Expr::Kind::Variable:
      return expr.slot.scope == VariableSlot::Scope::Global
                 ? &globals_[static_cast<std::size_t>(expr.slot.index)]
                 : &frame.locals[static_cast<std::size_t>(expr.slot.index)];
    case Expr::Kind::Index: {
      const Expr& indexExpr = *expr.parts[1];
      const Value indexValue = Eval(indexExpr, frame);
      const std::int32_t index =
          indexExpr.type.base == Base::Float ? FloatToInteger(indexValue.real) : indexValue.integer;
      Value* base = Ref(*expr.parts[0], frame);
      ArrayData& array = *base->array;
      if (index < 0 || index > array.length) {
        Fail(expr.place, "Array index out of bounds, Index: " + std::to_string(index) +
                             ", Array Length: " + std::to_string(array.length));
      }
      const auto at = static_cast<std::size_t>(index);
      if (array.items.size() <= at) {
        if (index > kMaxArrayLength) {  // a member array's size is not checked when declared
          Fail(expr.place, "Array index " + std::to_string(index) + " is more than " +
                               std::to_string(kMaxArrayLength) + ", the most the player holds");
        }
        // The capacity doubles when it runs out; reserving twice the size at
        // each growth would move every element for each element added.
        if (array.items.capacity() <= at) {
          array.items.reserve(std::max(at + 1, array.items.capacity() * 2));
        }
        while (array.items.size() <= at) array.items.push_back(DefaultValue(array.element));
      }
      return &array.items[at];
    }
    case Expr::Kind::Member:
      return &Ref(*expr.parts[0], frame)->record->fields[static_cast<std::size_t>(expr.member)];
    default:
      Fail(expr.place, "this value cannot be changed");
  }
}

Value Interpreter::Eval(const Expr& expr, Frame& frame) {
  switch (expr.kind) {
    case Expr::Kind::Integer:
      return IntegerValue(expr.integer);
    case Expr::Kind::Float:
      return FloatValue(expr.real);
    case Expr::Kind::String:
      return StringValue(expr.text);
    case Expr::Kind::Variable:
    case Expr::Kind::Index:
    case Expr::Kind::Member:
      return *Ref(expr, frame);
    case Expr::Kind::Length:
      return IntegerValue(Ref(*expr.parts[0], frame)->array->length);
    case Expr::Kind::Call:
      return Call(expr, frame);
    case Expr::Kind::Unary: {
      const Expr& operand = *expr.parts[0];
      const Value value = Eval(operand, frame);
      if (expr.text == "not") {
        return BoolValue(operand.type.base == Base::Float ? value.real == 0 : value.integer == 0);
      }
      if (expr.text == "~") return IntegerValue(~value.integer);
      if (operand.type.base == Base::Float) return FloatValue(-value.real);
      return IntegerValue(
          static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(value.integer)));
    }
    case Expr::Kind::Binary:
      return EvalBinary(expr, frame);
  }
  return {};
}

Value Interpreter::EvalBinary(const Expr& expr, Frame& frame) {
  const Expr& leftExpr = *expr.parts[0];
  const Expr& rightExpr = *expr.parts[1];
  const Value left = Eval(leftExpr, frame);
  const Value right = Eval(rightExpr, frame);
  const std::string& op = expr.text;
  if (leftExpr.type.base == Base::String) {
    if (op == "+") {
      if (left.text.size() + right.text.size() > kMaxStringBytes) {
        Fail(expr.place, "the string would be longer than " +
                             std::to_string(kMaxStringBytes >> 20) +
                             " MiB, the most the player holds in one string");
      }
      return StringValue(left.text + right.text);
    }
    const int order = left.text.compare(right.text);
    if (op == "=") return BoolValue(order == 0);
    if (op == "<>") return BoolValue(order != 0);
    if (op == "<") return BoolValue(order < 0);
    if (op == ">") return BoolValue(order > 0);
    if (op == "<=") return BoolValue(order <= 0);
    return BoolValue(order >= 0);
  }
  const bool real = leftExpr.type.base == Base::Float || rightExpr.type.base == Base::Float;
  if (op == "and")
    return BoolValue(Number(left, leftExpr.type) != 0 && Number(right, rightExpr.type) != 0);
  if (op == "or")
    return BoolValue(Number(left, leftExpr.type) != 0 || Number(right, rightExpr.type) != 0);
  if (real) {
    const float a =
        leftExpr.type.base == Base::Float ? left.real : static_cast<float>(left.integer);
    const float b =
        rightExpr.type.base == Base::Float ? right.real : static_cast<float>(right.integer);
    if (op == "+") return FloatValue(a + b);
    if (op == "-") return FloatValue(a - b);
    if (op == "*") return FloatValue(a * b);
    if (op == "/") return FloatValue(a / b);
    if (op == "^") return FloatValue(std::pow(a, b));
    if (op == "=") return BoolValue(a == b);
    if (op == "<>") return BoolValue(a != b);
    if (op == "<") return BoolValue(a < b);
    if (op == ">") return BoolValue(a > b);
    if (op == "<=") return BoolValue(a <= b);
    if (op == ">=") return BoolValue(a >= b);
  }
  const std::int64_t a = left.integer;
  const std::int64_t b = right.integer;
  auto wrap = [](std::int64_t value) {
    return IntegerValue(static_cast<std::int32_t>(static_cast<std::uint32_t>(value)));
  };
  if (op == "+") return wrap(a + b);
  if (op == "-") return wrap(a - b);
  if (op == "*") return wrap(a * b);
  if (op == "/" || op == "mod") {
    if (b == 0) Fail(expr.place, "Division by zero");
    return wrap(op == "/" ? a / b : a % b);
  }
  if (op == "^") {
    // Beyond the 64-bit range the power stops at its edge before it wraps.
    const double power = std::pow(static_cast<double>(a), static_cast<double>(b));
    if (std::isnan(power)) return IntegerValue(0);
    constexpr double kEdge = 9223372036854775807.0;
    return wrap(power >= kEdge    ? std::numeric_limits<std::int64_t>::max()
                : power <= -kEdge ? std::numeric_limits<std::int64_t>::min()
                                  : static_cast<std::int64_t>(power));
  }
  if (op == "=") return BoolValue(a == b);
  if (op == "<>") return BoolValue(a != b);
  if (op == "<") return BoolValue(a < b);
  if (op == ">") return BoolValue(a > b);
  if (op == "<=") return BoolValue(a <= b);
  if (op == ">=") return BoolValue(a >= b);
  if (op == "&") return wrap(a & b);
  if (op == "|") return wrap(a | b);
  if (op == "<<") return wrap(a << (b & 31));
  if (op == ">>") return wrap(a >> (b & 31));
  Fail(expr.place, "unknown operator `" + op + "`");
}

Value Interpreter::Call(const Expr& expr, Frame& frame) {
  if (expr.function) return CallFunction(expr, frame);
  const CommandInfo& command = *expr.command;
  if (!command.run) {  // Sync: the frame ends here
    steps_ = 0;
    if (onSync_) onSync_();
    return {};
  }
  Arguments arguments;
  arguments.reserve(expr.parts.size());
  for (std::size_t i = 0; i < expr.parts.size(); ++i) {
    const Expr& argument = *expr.parts[i];
    Value value = Eval(argument, frame);
    switch (command.parameters[i]) {
      case ArgType::Integer:
        if (argument.type.base == Base::Float) value.integer = FloatToInteger(value.real);
        break;
      case ArgType::Float:
        if (argument.type.base != Base::Float) value.real = static_cast<float>(value.integer);
        break;
      case ArgType::String:
        break;
    }
    arguments.push_back(std::move(value));
  }
  try {
    return command.run(engine_, arguments);
  } catch (const EngineError& error) {
    Fail(expr.place, error.message);
  }
}

Value Interpreter::CallFunction(const Expr& expr, Frame& frame) {
  const FunctionDecl& function = *expr.function;
  if (++callDepth_ > kMaxCallDepth) {
    --callDepth_;
    Fail(expr.place, "functions call each other more than " + std::to_string(kMaxCallDepth) +
                         " deep (endless recursion?)");
  }
  Frame inner;
  inner.locals.reserve(function.localTypes.size());
  for (const TypeRef& type : function.localTypes) inner.locals.push_back(DefaultValue(type));
  for (std::size_t i = 0; i < expr.parts.size(); ++i) {
    Store(inner.locals[i], function.parameters[i].type, Eval(*expr.parts[i], frame),
          expr.parts[i]->type);
  }
  const Flow flow = RunBlock(function.body, inner);
  if (flow == Flow::End) {
    --callDepth_;
    throw StopRequested{};
  }
  Value result;
  if (function.result) {
    if (flow == Flow::ExitFunction) {
      result = std::move(inner.result);
    } else {
      result = Eval(*function.result, inner);
    }
  }
  // A ref parameter hands its final value back to the caller's variable.
  for (std::size_t i = 0; i < expr.parts.size(); ++i) {
    if (function.parameters[i].byReference) {
      Store(*Ref(*expr.parts[i], frame), expr.parts[i]->type, inner.locals[i],
            function.parameters[i].type);
    }
  }
  --callDepth_;
  return result;
}

}  // namespace tablesmith::agk
