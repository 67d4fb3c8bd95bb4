#include "generator/DeclaredNames.h"

#include <string_view>

#include "generator/GeneratedFiles.h"
#include "model/Utf8.h"

namespace tablesmith {
namespace {

bool IsNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

std::string_view TrimLeft(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  return text;
}

// The line without a trailing // comment; a // inside a string literal stays.
std::string_view WithoutLineComment(std::string_view line) {
  // Each double quote flips the in-string state, so in Print("a//b") // note the cut falls before
  // the second //.
  if (line.find("//") == std::string_view::npos) return line;
  bool inString = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') inString = !inString;
    if (!inString && line.compare(i, 2, "//") == 0) return line.substr(0, i);
  }
  return line;
}

// The first word of the text (a name, with AGK's # or $ type mark) and the rest.
std::string_view TakeWord(std::string_view& text) {
  text = TrimLeft(text);
  std::size_t end = 0;
  while (end < text.size() && IsNameCharacter(text[end])) ++end;
  // A type mark counts only after at least one name character, so "#constant" yields an empty word
  // and Read checks the # itself.
  if (end < text.size() && end > 0 && (text[end] == '#' || text[end] == '$')) ++end;
  const std::string_view word = text.substr(0, end);
  text.remove_prefix(end);
  return word;
}

// Skips to after the next comma that is not inside brackets; false when there is none.
bool SkipPastComma(std::string_view& text) {
  int depth = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Depth counts brackets, so "a[3, 4], b" skips to " b" rather than stopping inside the index.
    if (text[i] == '[' || text[i] == '(') ++depth;
    if (text[i] == ']' || text[i] == ')') --depth;
    if (text[i] == ',' && depth == 0) {
      text.remove_prefix(i + 1);
      return true;
    }
  }
  return false;
}

}  // namespace

void DeclarationReader::Read(std::string_view line) {
  if (inBlockComment_) {
    const auto end = line.find("*/");
    if (end == std::string_view::npos) return;
    inBlockComment_ = false;
    line.remove_prefix(end + 2);
  }
  std::string_view rest = TrimLeft(WithoutLineComment(line));
  if (rest.compare(0, 2, "/*") == 0) {
    if (rest.find("*/", 2) == std::string_view::npos) inBlockComment_ = true;
    return;
  }
  const std::string_view keyword = TakeWord(rest);
  if (inRemBlock_) {
    if (SameIgnoringCase(keyword, "remend")) inRemBlock_ = false;
    return;
  }
  if (SameIgnoringCase(keyword, "remstart")) {
    inRemBlock_ = true;
  } else if (!type_.empty()) {
    if (SameIgnoringCase(keyword, "endtype")) {
      type_.clear();
    } else if (!keyword.empty()) {
      // A member's name is its line's first word, so in "score as integer" the name is score.
      std::string_view member = line;
      Add(DeclaredName::Kind::Member, TakeWord(member), type_);
    }
  } else if (SameIgnoringCase(keyword, "global")) {
    do {
      Add(DeclaredName::Kind::Global, TakeWord(rest), {});
    } while (SkipPastComma(rest));
  } else if (keyword.empty() && TrimLeft(rest).compare(0, 1, "#") == 0) {
    // The # is matched on its own and trimmed after, so "#  constant X" also declares X.
    rest = TrimLeft(rest).substr(1);
    if (SameIgnoringCase(TakeWord(rest), "constant"))
      Add(DeclaredName::Kind::Constant, TakeWord(rest), {});
  } else if (SameIgnoringCase(keyword, "type")) {
    // type_ stays set until EndType, so every non-empty first word up to then is a member of it.
    type_ = std::string(TakeWord(rest));
    Add(DeclaredName::Kind::Type, type_, {});
  } else if (SameIgnoringCase(keyword, "function")) {
    Add(DeclaredName::Kind::Function, TakeWord(rest), {});
  }
}

void DeclarationReader::Add(DeclaredName::Kind kind, std::string_view name, std::string owner) {
  if (!name.empty()) names_.push_back({kind, std::string(name), std::move(owner)});
}

std::vector<DeclaredName> DeclaredNames(const ProjectSettings& settings, const FieldList& fields) {
  std::vector<DeclaredName> names;
  // The header comment's date is not a declaration: any fixed instant will do.
  for (const GeneratedFileKind& kind : GeneratedFileKinds()) {
    if (!kind.declaresNames) continue;
    DeclarationReader reader(names);
    // The sink hands each line straight to the reader, so no bytes are kept.
    LineWriter writer([] { return std::tm{}; },
                      [&reader](std::string_view line) { reader.Read(line); });
    kind.generator(settings, fields, writer);
  }
  return names;
}

}  // namespace tablesmith
