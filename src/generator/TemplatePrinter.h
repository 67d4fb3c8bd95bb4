#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "generator/AgkTypes.h"
#include "generator/LineWriter.h"
#include "model/FieldDefinition.h"
#include "model/ProjectSettings.h"

namespace tablesmith {

// Blanks that end a line. They stay in the line as built (the golden files
// show them) and are dropped when the line is written to disk; a pattern
// never ends in a blank itself, so that none hides at the end of a pattern.
struct Blanks {
  std::size_t count = 0;
};

// Writes generated lines from patterns that look like the line they make.
// "{{NAME}}" in a pattern is replaced by the value of the variable NAME:
// every setting by its own name (PROGRAMPREFIX, LISTX1, ...), and the
// variables of the frames that are open. Values are inserted as stored and
// never scanned for further variables, so user text cannot change a pattern.
//
//   TemplatePrinter out(writer, settings);
//   out.Line("#Include \"{{PROGRAMPREFIX}}globals.inc\"");
//   for (const auto& field : fields) {
//     auto f = out.WithField(field);
//     out.Line("    {{FIELDNAME}} as {{FIELDTYPE}}", Blanks{1});
//   }
class TemplatePrinter {
 public:
  using Variables = std::initializer_list<std::pair<std::string_view, std::string_view>>;

  // Variables that hold from its opening to the end of its scope, over those
  // of frames opened before it. Frames close in the reverse order of opening.
  class [[nodiscard]] Frame {
   public:
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;
    ~Frame() { printer_.frames_.pop_back(); }

   private:
    friend class TemplatePrinter;
    explicit Frame(TemplatePrinter& printer) : printer_(printer) {}
    TemplatePrinter& printer_;
  };

  TemplatePrinter(LineWriter& writer, const ProjectSettings& settings);

  // Writes one line made from the pattern, then the trailing blanks.
  void Line(std::string_view pattern, Blanks trailing = {});
  // A line of blanks only, and an empty line.
  void Line(Blanks only) { Line("", only); }
  void EmptyLine() { Line(""); }

  // Writes a fixed stretch of lines, each made from its pattern as Line makes
  // it. A raw string may open with a line break of its own, which starts no
  // line; the last line ends at the last line break.
  void Block(std::string_view lines);

  // The field's ID, FIELD_DESCRPTION, FIELDNAME and FIELDTYPE; DECIMALS_ARGUMENT,
  // the second argument of Str for a Float shown with its DECIMALS (",2"),
  // empty for every other field; and for a field
  // of one of the three types the AGK words of its type: READ, WRITE,
  // DEMO_VALUE, EMPTY_VALUE, PARSE ... PARSE_END and SHOW ... SHOW_END.
  // The frame refers to the field, which must outlive it.
  Frame WithField(const FieldDefinition& field);
  Frame WithField(const FieldDefinition&&) = delete;
  // Variables of the generator's own (names and values are copied).
  Frame WithVars(Variables variables);
  // Lines written while the frame is open lose `columns` leading blanks, so
  // that lines written for a deeper place can open a function of their own.
  // A line that starts with fewer blanks is a mistake of the generator.
  Frame Dedented(std::size_t columns);

 private:
  struct FrameVariables {
    const FieldDefinition* field = nullptr;
    const AgkTypeWords* type = nullptr;
    std::vector<std::pair<std::string, std::string>> named;
    std::size_t dedent = 0;
  };

  // Takes the open frames' leading blanks off the line being made.
  void Dedent();

  // Appends the pattern with its variables replaced to `out`.
  void Expand(std::string_view pattern, std::string& out) const;
  const std::string* Lookup(std::string_view name, std::string& scratch) const;

  // Hashes std::string and std::string_view alike, so that a name is looked
  // up without being copied.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const {
      return std::hash<std::string_view>{}(name);
    }
  };

  LineWriter& writer_;
  std::unordered_map<std::string, std::string, NameHash, std::equal_to<>> settings_;
  std::vector<FrameVariables> frames_;
  // The line being made and a variable's value made for it, kept between
  // lines so that their memory is reused.
  std::string line_;
  mutable std::string scratch_;
};

}  // namespace tablesmith
