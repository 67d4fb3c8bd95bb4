#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace tablesmith {

// The reserved words of AGK BASIC. The player's lexer gives each its own
// token kind, and the project check keeps them out of the names a project
// generates; both read them from the one table below.
enum class AgkKeyword {
  And,
  As,
  Case,
  Continue,
  Dec,
  Default,
  Dim,
  Do,
  Else,
  ElseIf,
  End,
  EndCase,
  EndFunction,
  EndIf,
  EndSelect,
  EndType,
  EndWhile,
  Exit,
  ExitFunction,
  Float,
  For,
  Function,
  Global,
  Gosub,
  Goto,
  If,
  Inc,
  Integer,
  Local,
  Loop,
  Mod,
  Next,
  Not,
  Or,
  Ref,
  Rem,
  RemEnd,
  RemStart,
  Repeat,
  Return,
  Select,
  Step,
  String,
  Then,
  To,
  Type,
  UnDim,
  Until,
  While,
};

struct AgkKeywordRow {
  AgkKeyword keyword;
  std::string_view word;      // in small letters, as a word is compared
  std::string_view spelling;  // as messages write it
};

// One row per keyword, in the order of AgkKeyword, which is also the order of
// the words. "rem" and "remstart" also turn the rest of a line or of the file
// into a comment.
// clang-format off
inline constexpr std::array<AgkKeywordRow, 49> kAgkKeywords = {{
    {AgkKeyword::And,          "and",          "And"},
    {AgkKeyword::As,           "as",           "As"},
    {AgkKeyword::Case,         "case",         "Case"},
    {AgkKeyword::Continue,     "continue",     "Continue"},
    {AgkKeyword::Dec,          "dec",          "Dec"},
    {AgkKeyword::Default,      "default",      "Default"},
    {AgkKeyword::Dim,          "dim",          "Dim"},
    {AgkKeyword::Do,           "do",           "Do"},
    {AgkKeyword::Else,         "else",         "Else"},
    {AgkKeyword::ElseIf,       "elseif",       "ElseIf"},
    {AgkKeyword::End,          "end",          "End"},
    {AgkKeyword::EndCase,      "endcase",      "EndCase"},
    {AgkKeyword::EndFunction,  "endfunction",  "EndFunction"},
    {AgkKeyword::EndIf,        "endif",        "EndIf"},
    {AgkKeyword::EndSelect,    "endselect",    "EndSelect"},
    {AgkKeyword::EndType,      "endtype",      "EndType"},
    {AgkKeyword::EndWhile,     "endwhile",     "EndWhile"},
    {AgkKeyword::Exit,         "exit",         "Exit"},
    {AgkKeyword::ExitFunction, "exitfunction", "ExitFunction"},
    {AgkKeyword::Float,        "float",        "Float"},
    {AgkKeyword::For,          "for",          "For"},
    {AgkKeyword::Function,     "function",     "Function"},
    {AgkKeyword::Global,       "global",       "Global"},
    {AgkKeyword::Gosub,        "gosub",        "Gosub"},
    {AgkKeyword::Goto,         "goto",         "Goto"},
    {AgkKeyword::If,           "if",           "If"},
    {AgkKeyword::Inc,          "inc",          "Inc"},
    {AgkKeyword::Integer,      "integer",      "Integer"},
    {AgkKeyword::Local,        "local",        "Local"},
    {AgkKeyword::Loop,         "loop",         "Loop"},
    {AgkKeyword::Mod,          "mod",          "Mod"},
    {AgkKeyword::Next,         "next",         "Next"},
    {AgkKeyword::Not,          "not",          "Not"},
    {AgkKeyword::Or,           "or",           "Or"},
    {AgkKeyword::Ref,          "ref",          "Ref"},
    {AgkKeyword::Rem,          "rem",          "Rem"},
    {AgkKeyword::RemEnd,       "remend",       "RemEnd"},
    {AgkKeyword::RemStart,     "remstart",     "RemStart"},
    {AgkKeyword::Repeat,       "repeat",       "Repeat"},
    {AgkKeyword::Return,       "return",       "Return"},
    {AgkKeyword::Select,       "select",       "Select"},
    {AgkKeyword::Step,         "step",         "Step"},
    {AgkKeyword::String,       "string",       "String"},
    {AgkKeyword::Then,         "then",         "Then"},
    {AgkKeyword::To,           "to",           "To"},
    {AgkKeyword::Type,         "type",         "Type"},
    {AgkKeyword::UnDim,        "undim",        "UnDim"},
    {AgkKeyword::Until,        "until",        "Until"},
    {AgkKeyword::While,        "while",        "While"},
}};
// clang-format on

// The keyword a word is, compared without regard to case, or nothing.
std::optional<AgkKeyword> FindAgkKeyword(std::string_view word);

// A keyword's word in small letters ("endwhile").
constexpr std::string_view WordOf(AgkKeyword keyword) {
  return kAgkKeywords[static_cast<std::size_t>(keyword)].word;
}

// How messages write a keyword ("EndWhile").
constexpr std::string_view SpellingOf(AgkKeyword keyword) {
  return kAgkKeywords[static_cast<std::size_t>(keyword)].spelling;
}

// The table is looked up by position and searched by word.
constexpr bool KeywordTableIsOrdered() {
  for (std::size_t i = 0; i < kAgkKeywords.size(); ++i) {
    if (static_cast<std::size_t>(kAgkKeywords[i].keyword) != i) return false;
    if (i > 0 && !(kAgkKeywords[i - 1].word < kAgkKeywords[i].word)) return false;
  }
  return true;
}
static_assert(KeywordTableIsOrdered(), "kAgkKeywords: one row per keyword, in order");

}  // namespace tablesmith
