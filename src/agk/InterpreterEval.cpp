// The interpreter's expressions: values, the places values are stored in,
// the operators and calls.
#include <cmath>
#include <limits>
#include <variant>

#include "agk/Commands.h"
#include "agk/Interpreter.h"

namespace tablesmith::agk {

using Base = TypeRef::Base;

bool Interpreter::Truth(const Expr& expr, Frame& frame) {
  const Value value = Eval(expr, frame);
  return expr.type.base == Base::Float ? value.real != 0 : value.integer != 0;
}

// The reference points into globals_ or into frame.locals, so it stays valid only until that
// vector is resized.
Value& Interpreter::Variable(const VariableSlot& slot, Frame& frame) {
  return slot.scope == VariableSlot::Scope::Global
             ? globals_[static_cast<std::size_t>(slot.index)]
             : frame.locals[static_cast<std::size_t>(slot.index)];
}

Value* Interpreter::Ref(const Expr& expr, Frame& frame) {
  if (const auto* variable = expr.As<VariableExpr>()) return &Variable(variable->slot, frame);
  if (const auto* index = expr.As<IndexExpr>()) return Element(expr, *index, frame);
  if (const auto* member = expr.As<MemberExpr>()) {
    // The record's own place is found first, so in `a[2].x` Element yields element 2 and then
    // field x of its record is taken.
    return &Ref(*member->record, frame)->record->fields[static_cast<std::size_t>(member->member)];
  }
  Fail(expr.place, "this value cannot be changed");
}

Value* Interpreter::Element(const Expr& expr, const IndexExpr& index, Frame& frame) {
  const Expr& indexExpr = *index.index;
  // The index is evaluated before the array's place is taken, so any growth of arrays that the
  // index expression causes happens before `array` is held.
  const Value indexValue = Eval(indexExpr, frame);
  const std::int32_t at =
      indexExpr.type.base == Base::Float ? FloatToInteger(indexValue.real) : indexValue.integer;
  ArrayData& array = *Ref(*index.array, frame)->array;
  // Valid indices run from 0 to length inclusive: with length 3, indices 0 to 3 work and -1 or 4
  // fail.
  if (at < 0 || at > array.length) {
    Fail(expr.place, "Array index out of bounds, Index: " + std::to_string(at) +
                         ", Array Length: " + std::to_string(array.length));
  }
  const auto position = static_cast<std::size_t>(at);
  // Elements are created only when first reached: every missing slot up to `position` is filled
  // with the element type's default value.
  if (array.items.size() <= position) {
    if (at > kMaxArrayLength) {  // a member array's size is not checked when declared
      Fail(expr.place, "Array index " + std::to_string(at) + " is more than " +
                           std::to_string(kMaxArrayLength) + ", the most the player holds");
    }
    // The capacity doubles when it runs out; reserving twice the size at
    // each growth would move every element for each element added.
    if (array.items.capacity() <= position) {
      // With capacity 8 and position 8 this reserves 16; with capacity 0 and position 5 it
      // reserves 6.
      array.items.reserve(std::max(position + 1, array.items.capacity() * 2));
    }
    while (array.items.size() <= position) array.items.push_back(DefaultValue(array.element));
  }
  // The pointer stays valid only until items grows again.
  return &array.items[position];
}

// Each node kind of the variant gets its own branch; the static_assert makes a new kind a compile
// error instead of letting it reach EvalBinary.
Value Interpreter::Eval(const Expr& expr, Frame& frame) {
  return std::visit(
      [&](const auto& node) -> Value {
        using Node = std::decay_t<decltype(node)>;
        if constexpr (std::is_same_v<Node, IntegerLiteral>) {
          return IntegerValue(node.value);
        } else if constexpr (std::is_same_v<Node, FloatLiteral>) {
          return FloatValue(node.value);
        } else if constexpr (std::is_same_v<Node, StringLiteral>) {
          return StringValue(node.value);
        } else if constexpr (std::is_same_v<Node, VariableExpr>) {
          return Variable(node.slot, frame);
        } else if constexpr (std::is_same_v<Node, IndexExpr>) {
          return *Element(expr, node, frame);
        } else if constexpr (std::is_same_v<Node, MemberExpr>) {
          return *Ref(expr, frame);
        } else if constexpr (std::is_same_v<Node, LengthExpr>) {
          // This gives `length`, the highest valid index, not the count of elements created so
          // far.
          return IntegerValue(Ref(*node.array, frame)->array->length);
        } else if constexpr (std::is_same_v<Node, CallExpr>) {
          return Call(expr, node, frame);
        } else if constexpr (std::is_same_v<Node, UnaryExpr>) {
          return EvalUnary(node, frame);
        } else {
          static_assert(std::is_same_v<Node, BinaryExpr>);
          return EvalBinary(expr, node, frame);
        }
      },
      expr.node);
}

Value Interpreter::EvalUnary(const UnaryExpr& unary, Frame& frame) {
  const Expr& operand = *unary.operand;
  const Value value = Eval(operand, frame);
  switch (unary.op) {
    case UnaryOp::Not:
      // Not tests the field picked by the operand's type, so a Float 0.5 gives false and an
      // Integer 0 gives true.
      return BoolValue(operand.type.base == Base::Float ? value.real == 0 : value.integer == 0);
    case UnaryOp::BitNot:
      return IntegerValue(~value.integer);
    case UnaryOp::Negate:
      break;
  }
  if (operand.type.base == Base::Float) return FloatValue(-value.real);
  // Negating through unsigned wraps instead of overflowing: -(-2147483648) gives -2147483648.
  return IntegerValue(static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(value.integer)));
}

namespace {

// The six comparisons of two values of one type; nothing for another operator.
template <typename T>
std::optional<Value> Compared(BinaryOp op, const T& a, const T& b) {
  switch (op) {
    case BinaryOp::Equal:
      return BoolValue(a == b);
    case BinaryOp::NotEqual:
      return BoolValue(a != b);
    case BinaryOp::Less:
      return BoolValue(a < b);
    case BinaryOp::Greater:
      return BoolValue(a > b);
    case BinaryOp::LessOrEqual:
      return BoolValue(a <= b);
    case BinaryOp::GreaterOrEqual:
      return BoolValue(a >= b);
    default:
      return std::nullopt;
  }
}

// Strings compare by their character codes, so "B" < "a" is true.
Value CompareStrings(BinaryOp op, const std::string& left, const std::string& right) {
  // The resolver lets only comparisons (and +) take Strings.
  return Compared(op, left, right).value_or(BoolValue(left >= right));
}

// Float arithmetic and comparisons; nothing for the operators that take
// their operands as Integers.
std::optional<Value> FloatOperation(BinaryOp op, float a, float b) {
  switch (op) {
    case BinaryOp::Add:
      return FloatValue(a + b);
    case BinaryOp::Subtract:
      return FloatValue(a - b);
    case BinaryOp::Multiply:
      return FloatValue(a * b);
    case BinaryOp::Divide:
      return FloatValue(a / b);
    case BinaryOp::Power:
      return FloatValue(std::pow(a, b));
    default:
      return Compared(op, a, b);
  }
}

// An Integer result of 64-bit arithmetic, wrapped to 32 bits.
Value Wrapped(std::int64_t value) {
  // Only the low 32 bits are kept: 2147483647 + 1 gives -2147483648.
  return IntegerValue(static_cast<std::int32_t>(static_cast<std::uint32_t>(value)));
}

// Beyond the 64-bit range an Integer power stops at its edge before it wraps.
Value IntegerPower(std::int64_t a, std::int64_t b) {
  // The power is computed in double and cut toward zero: 2^31 gives -2147483648, 2^40 gives 0,
  // 2^-1 gives 0, and 10^30 reaches the edge and wraps to -1.
  const double power = std::pow(static_cast<double>(a), static_cast<double>(b));
  if (std::isnan(power)) return IntegerValue(0);
  // As a double this constant equals 2^63, so every value that passes both tests fits in int64
  // when cast.
  constexpr double kEdge = 9223372036854775807.0;
  return Wrapped(power >= kEdge    ? std::numeric_limits<std::int64_t>::max()
                 : power <= -kEdge ? std::numeric_limits<std::int64_t>::min()
                                   : static_cast<std::int64_t>(power));
}

}  // namespace

Value Interpreter::EvalBinary(const Expr& expr, const BinaryExpr& binary, Frame& frame) {
  const Expr& leftExpr = *binary.left;
  const Expr& rightExpr = *binary.right;
  // Both operands are evaluated before the operator is looked at, so And and Or never skip the
  // right side, and calls there always run.
  const Value left = Eval(leftExpr, frame);
  const Value right = Eval(rightExpr, frame);
  const BinaryOp op = binary.op;
  if (leftExpr.type.base == Base::String) {
    if (op != BinaryOp::Add) return CompareStrings(op, left.text, right.text);
    // The length is checked before concatenating, so an oversized string is never built.
    if (left.text.size() + right.text.size() > kMaxStringBytes) {
      Fail(expr.place, "the string would be longer than " + std::to_string(kMaxStringBytes >> 20) +
                           " MiB, the most the player holds in one string");
    }
    return StringValue(left.text + right.text);
  }
  if (op == BinaryOp::And)
    return BoolValue(Number(left, leftExpr.type) != 0 && Number(right, rightExpr.type) != 0);
  if (op == BinaryOp::Or)
    return BoolValue(Number(left, leftExpr.type) != 0 || Number(right, rightExpr.type) != 0);
  // One Float operand turns both into float: 1 + 0.5 gives 1.5; operators that FloatOperation does
  // not take go on to the Integer switch below.
  if (leftExpr.type.base == Base::Float || rightExpr.type.base == Base::Float) {
    const float a =
        leftExpr.type.base == Base::Float ? left.real : static_cast<float>(left.integer);
    const float b =
        rightExpr.type.base == Base::Float ? right.real : static_cast<float>(right.integer);
    if (std::optional<Value> result = FloatOperation(op, a, b)) return std::move(*result);
  }
  // Widening to 64 bits lets +, - and * of two 32-bit values finish exactly before Wrapped:
  // 2147483647 * 2 gives 4294967294, which wraps to -2.
  const std::int64_t a = left.integer;
  const std::int64_t b = right.integer;
  switch (op) {
    case BinaryOp::Add:
      return Wrapped(a + b);
    case BinaryOp::Subtract:
      return Wrapped(a - b);
    case BinaryOp::Multiply:
      return Wrapped(a * b);
    case BinaryOp::Divide:
    case BinaryOp::Mod:
      // Only Integer division fails on zero; Float division was handled above. In 64 bits
      // -2147483648 / -1 gives 2147483648, which wraps to -2147483648, and % takes the left
      // operand's sign (-7 % 3 gives -1).
      if (b == 0) Fail(expr.place, "Division by zero");
      return Wrapped(op == BinaryOp::Divide ? a / b : a % b);
    case BinaryOp::Power:
      return IntegerPower(a, b);
    case BinaryOp::Equal:
    case BinaryOp::NotEqual:
    case BinaryOp::Less:
    case BinaryOp::Greater:
    case BinaryOp::LessOrEqual:
    case BinaryOp::GreaterOrEqual:
      return *Compared(op, a, b);
    case BinaryOp::BitAnd:
      return Wrapped(a & b);
    case BinaryOp::BitOr:
      return Wrapped(a | b);
    case BinaryOp::ShiftLeft:
      // The shift count is masked to 0..31, so 1 << 33 shifts by 1 and gives 2; 1 << 31 gives
      // -2147483648, and -8 >> 1 keeps the sign and gives -4.
      return Wrapped(a << (b & 31));
    case BinaryOp::ShiftRight:
      return Wrapped(a >> (b & 31));
    case BinaryOp::And:
    case BinaryOp::Or:
      break;  // taken above
  }
  return {};
}

Value Interpreter::Call(const Expr& expr, const CallExpr& call, Frame& frame) {
  if (call.function) return CallFunction(expr, call, frame);
  const CommandInfo& command = *call.command;
  // The step counter restarts at each Sync, so the step limit applies to each frame separately;
  // onSync_ may throw StopRequested, which leaves through this call.
  if (!command.run) {  // Sync: the frame ends here
    steps_ = 0;
    if (onSync_) onSync_();
    return {};
  }
  Arguments arguments;
  arguments.reserve(call.arguments.size());
  // Arguments are evaluated left to right and converted to the command's parameter types, so
  // command.parameters needs an entry for each argument.
  for (std::size_t i = 0; i < call.arguments.size(); ++i) {
    const Expr& argument = *call.arguments[i];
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
    // An engine error becomes a runtime error at the place of the call expression.
    Fail(expr.place, error.message);
  }
}

Value Interpreter::CallFunction(const Expr& expr, const CallExpr& call, Frame& frame) {
  const FunctionDecl& function = *call.function;
  // The depth is lowered again before failing, so that path leaves the count unchanged.
  if (++callDepth_ > kMaxCallDepth) {
    --callDepth_;
    Fail(expr.place, "functions call each other more than " + std::to_string(kMaxCallDepth) +
                         " deep (endless recursion?)");
  }
  // Every local starts at its type's default value, and parameter i lives in local slot i; each
  // argument is evaluated in the caller's frame and stored converted to the parameter's type.
  Frame inner;
  inner.locals.reserve(function.localTypes.size());
  for (const TypeRef& type : function.localTypes) inner.locals.push_back(DefaultValue(type));
  for (std::size_t i = 0; i < call.arguments.size(); ++i) {
    Store(inner.locals[i], function.parameters[i].type, Eval(*call.arguments[i], frame),
          call.arguments[i]->type);
  }
  const Flow flow = RunBlock(function.body, inner);
  // End inside a function ends the whole program, so the call unwinds by throwing StopRequested.
  if (flow == Flow::End) {
    --callDepth_;
    throw StopRequested{};
  }
  Value result;
  if (function.result) {
    // Exit Function supplies inner.result; otherwise the result expression is evaluated in the
    // inner frame after the body, so it sees the locals' final values.
    if (flow == Flow::ExitFunction) {
      result = std::move(inner.result);
    } else {
      result = Eval(*function.result, inner);
    }
  }
  // A ref parameter hands its final value back to the caller's variable.
  for (std::size_t i = 0; i < call.arguments.size(); ++i) {
    if (function.parameters[i].byReference) {
      // The value is copied back only after the body ends, and Ref evaluates the argument
      // expression again in the caller's frame, so an index inside it runs twice.
      Store(*Ref(*call.arguments[i], frame), call.arguments[i]->type, inner.locals[i],
            function.parameters[i].type);
    }
  }
  --callDepth_;
  return result;
}

}  // namespace tablesmith::agk
