#pragma once

#include <string>
#include <string_view>

namespace tablesmith {

// An AGK name: an ASCII letter, then ASCII letters, digits or "_".
bool IsAgkName(std::string_view text);

// True for a word that AGK reserves (compared without case): a word of kAgkKeywords.
bool IsAgkKeyword(std::string_view text);

// True for the name of a common AGK command (compared without case): such a
// name compiles as a member, but reads like a call and hides the command
// where a plain variable of that name is used.
bool IsAgkCommand(std::string_view text);

// The text with ASCII capitals made small: AGK does not tell names apart by case.
std::string FoldAgkCase(std::string_view text);

// A name close to `text` that IsAgkName accepts ("First Name" -> "first_name"),
// or `fallback` when nothing of the text is usable.
std::string SuggestAgkName(std::string_view text, std::string_view fallback);

}  // namespace tablesmith
