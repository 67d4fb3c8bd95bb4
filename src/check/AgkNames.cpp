/*
 * Checks and builds AGK identifiers: it folds ASCII case, checks a name's shape, and looks names
 * up among the keywords and the table of common commands. SuggestAgkName combines these to turn
 * free text into an accepted name.
 */
#include "check/AgkNames.h"

#include <algorithm>
#include <array>

#include "model/AgkKeywords.h"

namespace tablesmith {
namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// Commands that a record's field name is likely to repeat: the everyday ones
// of text, numbers, files, input and screen, all in small letters.
constexpr std::array<std::string_view, 72> kCommands = {
    "abs",
    "asc",
    "atan",
    "ceil",
    "chr",
    "closefile",
    "cos",
    "createeditbox",
    "createimage",
    "createsprite",
    "createtext",
    "deletefile",
    "deleteimage",
    "deletesprite",
    "deletetext",
    "fileeof",
    "findstring",
    "floor",
    "getfileexists",
    "getpointerpressed",
    "getpointerx",
    "getpointery",
    "getseconds",
    "gettextinput",
    "hex",
    "left",
    "len",
    "loadimage",
    "log",
    "lower",
    "message",
    "mid",
    "opentoread",
    "opentowrite",
    "print",
    "printc",
    "random",
    "readbyte",
    "readfloat",
    "readinteger",
    "readline",
    "readstring",
    "replacestring",
    "right",
    "round",
    "setclearcolor",
    "setfolder",
    "setspritecolor",
    "setspritedepth",
    "setspriteposition",
    "setspritesize",
    "setsyncrate",
    "settextcolor",
    "settextposition",
    "settextsize",
    "setvirtualresolution",
    "setwindowtitle",
    "sin",
    "sleep",
    "spaces",
    "sqrt",
    "str",
    "sync",
    "tan",
    "timer",
    "trimstring",
    "trunc",
    "upper",
    "val",
    "writebyte",
    "writefloat",
    "writestring",
};

}  // namespace

bool IsAgkCommand(std::string_view text) {
  // Folding comes first because the table is all lowercase; the lookup is a linear scan of the 72
  // entries.
  const std::string folded = FoldAgkCase(text);
  return std::find(kCommands.begin(), kCommands.end(), folded) != kCommands.end();
}

bool IsAgkName(std::string_view text) {
  // An empty text, "_x" and "1a" are all refused, because the first character must be an ASCII
  // letter.
  if (text.empty() || !IsAsciiLetter(text.front())) return false;
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '_'; });
}

bool IsAgkKeyword(std::string_view text) { return FindAgkKeyword(text).has_value(); }

std::string FoldAgkCase(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) {
    // Only A to Z change, so the bytes of a non-ASCII character stay as they are.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return folded;
}

std::string SuggestAgkName(std::string_view text, std::string_view fallback) {
  std::string name;
  for (char c : text) {
    // Each non-ASCII byte counts as a separator too. A run of separators gives a single "_", and
    // separators at the start give nothing because the name is still empty.
    if (IsAsciiLetter(c) || IsAsciiDigit(c)) {
      name += c;
    } else if (!name.empty() && name.back() != '_') {
      name += '_';  // a blank, dash, dot or accent becomes one "_"
    }
  }
  while (!name.empty() && name.back() == '_') name.pop_back();
  // The fallback is returned as given, without being checked itself.
  if (name.empty()) return std::string(fallback);
  // A name that starts with a digit gets an "f" in front: "2nd Name" becomes "f2nd_Name" and then
  // "f2nd_name".
  if (!IsAsciiLetter(name.front())) name.insert(0, "f");
  name = FoldAgkCase(name);
  // The keyword check runs after folding, so a text that matches a keyword only apart from case
  // also gets the "f".
  if (IsAgkKeyword(name)) name.insert(0, "f");
  return name;
}

}  // namespace tablesmith
