#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "agk/Token.h"

namespace tablesmith::agk {

// The operators of AGK BASIC, resolved once by the parser: the interpreter
// switches on them and never reads their text.
enum class UnaryOp { Not, Negate, BitNot };

enum class BinaryOp {
  Or,
  And,
  Equal,
  NotEqual,
  Less,
  Greater,
  LessOrEqual,
  GreaterOrEqual,
  BitOr,
  BitAnd,
  ShiftLeft,
  ShiftRight,
  Add,
  Subtract,
  Multiply,
  Divide,
  Mod,
  Power
};

// How tightly operators bind, loosest first. `Not` binds between `And` and
// the comparisons; the unary minus and `~` bind tighter than `^`.
enum class Precedence {
  Or,
  And,
  Not,
  Comparison,
  BitOr,
  BitAnd,
  Shift,
  Sum,
  Product,
  Power,
  Unary
};

struct BinaryOperatorRow {
  BinaryOp op;
  std::string_view spelling;  // its symbol, or its keyword in small letters
  Precedence precedence;
  bool givesInteger;  // an Integer whatever its operands
};

// One row per binary operator, in the order of BinaryOp.
// clang-format off
inline constexpr std::array<BinaryOperatorRow, 18> kBinaryOperators = {{
    {BinaryOp::Or,             "or",  Precedence::Or,         true},
    {BinaryOp::And,            "and", Precedence::And,        true},
    {BinaryOp::Equal,          "=",   Precedence::Comparison, true},
    {BinaryOp::NotEqual,       "<>",  Precedence::Comparison, true},
    {BinaryOp::Less,           "<",   Precedence::Comparison, true},
    {BinaryOp::Greater,        ">",   Precedence::Comparison, true},
    {BinaryOp::LessOrEqual,    "<=",  Precedence::Comparison, true},
    {BinaryOp::GreaterOrEqual, ">=",  Precedence::Comparison, true},
    {BinaryOp::BitOr,          "|",   Precedence::BitOr,      true},
    {BinaryOp::BitAnd,         "&",   Precedence::BitAnd,     true},
    {BinaryOp::ShiftLeft,      "<<",  Precedence::Shift,      true},
    {BinaryOp::ShiftRight,     ">>",  Precedence::Shift,      true},
    {BinaryOp::Add,            "+",   Precedence::Sum,        false},
    {BinaryOp::Subtract,       "-",   Precedence::Sum,        false},
    {BinaryOp::Multiply,       "*",   Precedence::Product,    false},
    {BinaryOp::Divide,         "/",   Precedence::Product,    false},
    {BinaryOp::Mod,            "mod", Precedence::Product,    true},
    {BinaryOp::Power,          "^",   Precedence::Power,      false},
}};
// clang-format on

constexpr bool BinaryOperatorTableIsOrdered() {
  for (std::size_t i = 0; i < kBinaryOperators.size(); ++i) {
    if (static_cast<std::size_t>(kBinaryOperators[i].op) != i) return false;
  }
  return true;
}
static_assert(BinaryOperatorTableIsOrdered(), "kBinaryOperators: one row per operator, in order");

constexpr const BinaryOperatorRow& RowOf(BinaryOp op) {
  return kBinaryOperators[static_cast<std::size_t>(op)];
}

// How messages write an operator.
constexpr std::string_view SpellingOf(BinaryOp op) { return RowOf(op).spelling; }
std::string_view SpellingOf(UnaryOp op);

constexpr Precedence PrecedenceOf(BinaryOp op) { return RowOf(op).precedence; }

// `=`, `<>`, `<`, `>`, `<=`, `>=`: they compare numbers or strings.
constexpr bool IsComparison(BinaryOp op) { return PrecedenceOf(op) == Precedence::Comparison; }

// The comparisons, the logical and bitwise operators and Mod.
constexpr bool GivesInteger(BinaryOp op) { return RowOf(op).givesInteger; }

// The binary operator a token writes: its spelling, or one that means the
// same (`=<`, `=>`, `||`, `&&`, `%`). Nothing for any other token.
std::optional<BinaryOp> BinaryOperatorOf(const Token& token);

}  // namespace tablesmith::agk
