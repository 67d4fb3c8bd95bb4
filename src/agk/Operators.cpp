/*
 * Maps operators to their text both ways. It gives the unary spellings that messages use, and a
 * token's BinaryOp, looked up first among the operators' own spellings in kBinaryOperators and
 * then among the other symbols that mean the same.
 */
#include "agk/Operators.h"

namespace tablesmith::agk {
namespace {

struct OtherSpelling {
  std::string_view symbol;
  BinaryOp op;
};

// Symbols that mean the same as an operator's own spelling.
constexpr OtherSpelling kOtherSpellings[] = {
    {"=<", BinaryOp::LessOrEqual}, {"=>", BinaryOp::GreaterOrEqual},
    {"||", BinaryOp::Or},          {"&&", BinaryOp::And},
    {"%", BinaryOp::Mod},
};

}  // namespace

std::string_view SpellingOf(UnaryOp op) {
  switch (op) {
    case UnaryOp::Not:
      return "not";
    case UnaryOp::Negate:
      return "-";
    case UnaryOp::BitNot:
      return "~";
  }
  return "?";
}

std::optional<BinaryOp> BinaryOperatorOf(const Token& token) {
  std::string_view written;
  if (token.kind == Token::Kind::Keyword) {
    written = WordOf(token.keyword);
  } else if (token.kind == Token::Kind::Symbol) {
    written = token.text;
  } else {
    return std::nullopt;
  }
  for (const BinaryOperatorRow& row : kBinaryOperators) {
    if (row.spelling == written) return row.op;
  }
  // Keyword tokens match only their own spelling (`or`, `and`, `mod`), because every other
  // spelling is a symbol.
  if (token.kind != Token::Kind::Symbol) return std::nullopt;
  for (const OtherSpelling& other : kOtherSpellings) {
    if (other.symbol == written) return other.op;
  }
  return std::nullopt;
}

}  // namespace tablesmith::agk
