/*
 * Expands patterns into lines and writes them to a LineWriter. Line expands each {{NAME}}, adds
 * the trailing blanks, removes the dedent of the open frames and writes the result. Frames form a
 * stack: WithField, WithVars and Dedented each push an entry, and the Frame they return pops it
 * when destroyed. Lookup therefore searches the innermost frame first and falls back to the
 * settings captured at construction. A malformed pattern throws logic_error.
 */
#include "generator/TemplatePrinter.h"

#include <algorithm>
#include <stdexcept>

#include "model/FieldOptions.h"

namespace tablesmith {
namespace {

// The value of a field's own variable or of its type's word, or null.
const std::string_view* TypeWord(std::string_view name, const AgkTypeWords& words) {
  if (name == "READ") return &words.read;
  if (name == "WRITE") return &words.write;
  if (name == "DEMO_VALUE") return &words.demoValue;
  if (name == "EMPTY_VALUE") return &words.emptyValue;
  if (name == "PARSE") return &words.parse;
  if (name == "PARSE_END") return &words.parseEnd;
  if (name == "SHOW") return &words.show;
  if (name == "SHOW_END") return &words.showEnd;
  // An unknown name gives null, so Lookup goes on to outer frames and then to the settings.
  return nullptr;
}

}  // namespace

TemplatePrinter::TemplatePrinter(LineWriter& writer, const ProjectSettings& settings)
    : writer_(writer) {
  // The settings are turned into text once here; later changes to the settings object are not
  // seen.
  for (const SettingInfo& info : AllSettings()) {
    settings_.emplace(std::string(info.name), SettingValueText(settings, info));
  }
}

void TemplatePrinter::Line(std::string_view pattern, Blanks trailing) {
  // Only the pattern itself is checked; a variable value that ends in a blank passes.
  if (!pattern.empty() && pattern.back() == ' ') {
    throw std::logic_error("a pattern ends in a blank; give trailing blanks as Blanks{n}: " +
                           std::string(pattern));
  }
  line_.clear();
  Expand(pattern, line_);
  line_.append(trailing.count, ' ');
  // Dedent runs after the trailing blanks are added. Under Dedented(4), Line(Blanks{2}) has blanks
  // == size, so it does not throw and loses both blanks, leaving an empty line.
  Dedent();
  writer_.WriteLine(line_);
}

void TemplatePrinter::Dedent() {
  std::size_t columns = 0;
  // Dedents of nested frames add up: Dedented(2) inside Dedented(4) removes 6 columns.
  for (const FrameVariables& frame : frames_) columns += frame.dedent;
  if (columns == 0 || line_.empty()) return;
  // With columns 4, "      x" (six blanks) becomes "  x", and with columns 8 it throws;
  // find_first_not_of gives npos for an all-blank line, which is clamped to its size.
  const std::size_t blanks = std::min(line_.find_first_not_of(' '), line_.size());
  if (blanks < columns && blanks < line_.size()) {
    throw std::logic_error("a line to be moved " + std::to_string(columns) +
                           " columns left starts with fewer blanks: " + line_);
  }
  line_.erase(0, std::min(columns, blanks));
}

void TemplatePrinter::Block(std::string_view lines) {
  // Only one leading line break is skipped. "\nA\n\nB\n" gives A, an empty line and B, and the
  // final break adds no empty line because the loop stops once nothing is left.
  if (!lines.empty() && lines.front() == '\n') lines.remove_prefix(1);
  while (!lines.empty()) {
    const std::size_t end = lines.find('\n');
    Line(lines.substr(0, end));
    if (end == std::string_view::npos) break;
    lines.remove_prefix(end + 1);
  }
}

TemplatePrinter::Frame TemplatePrinter::WithField(const FieldDefinition& field) {
  // The field is kept by address, which is why the rvalue overload is deleted.
  frames_.push_back({&field, AgkWordsOf(TypeOf(field)), {}});
  return Frame(*this);
}

TemplatePrinter::Frame TemplatePrinter::WithVars(Variables variables) {
  FrameVariables frame;
  // Names and values are copied into strings, so the initializer list may end as soon as the call
  // returns.
  for (const auto& [name, value] : variables) frame.named.emplace_back(name, value);
  frames_.push_back(std::move(frame));
  return Frame(*this);
}

TemplatePrinter::Frame TemplatePrinter::Dedented(std::size_t columns) {
  FrameVariables frame;
  frame.dedent = columns;
  frames_.push_back(std::move(frame));
  return Frame(*this);
}

const std::string* TemplatePrinter::Lookup(std::string_view name, std::string& scratch) const {
  // Frames are searched innermost first. Within one frame, named variables come before the field's
  // members, which come before the type words.
  for (auto frame = frames_.rbegin(); frame != frames_.rend(); ++frame) {
    for (const auto& [key, value] : frame->named) {
      if (key == name) return &value;
    }
    if (const FieldDefinition* field = frame->field) {
      if (name == "FIELDNAME") return &field->FIELDNAME;
      if (name == "FIELDTYPE") return &field->FIELDTYPE;
      if (name == "FIELD_DESCRPTION") return &field->FIELD_DESCRPTION;
      // Computed values are built in scratch, so the pointer stays valid only until the next
      // Lookup; Expand appends the value at once.
      if (name == "ID") return &(scratch = std::to_string(field->ID));
      if (name == "DECIMALS_ARGUMENT") {
        const std::optional<int> decimals = ShownDecimals(*field);
        // DECIMALS_ARGUMENT is ",2" when ShownDecimals gives 2, and empty when it gives nothing.
        return &(scratch = decimals ? "," + std::to_string(*decimals) : std::string());
      }
    }
    if (frame->type) {
      if (const std::string_view* word = TypeWord(name, *frame->type)) {
        return &scratch.assign(*word);
      }
    }
  }
  // Settings are looked up last, so a frame variable of the same name shadows a setting.
  if (auto it = settings_.find(name); it != settings_.end()) return &it->second;
  return nullptr;
}

void TemplatePrinter::Expand(std::string_view pattern, std::string& out) const {
  std::size_t pos = 0;
  while (pos < pattern.size()) {
    const std::size_t open = pattern.find("{{", pos);
    if (open == std::string_view::npos) {
      out.append(pattern.substr(pos));
      break;
    }
    // The search starts after "{{", so "{{}}" yields an empty name, which Lookup does not find and
    // which therefore throws.
    const std::size_t close = pattern.find("}}", open + 2);
    if (close == std::string_view::npos) {
      throw std::logic_error("unclosed {{ in pattern: " + std::string(pattern));
    }
    out.append(pattern.substr(pos, open - pos));
    const std::string_view name = pattern.substr(open + 2, close - open - 2);
    // The value is appended as stored and never scanned again; pos then moves past "}}".
    const std::string* value = Lookup(name, scratch_);
    if (!value) {
      throw std::logic_error("unknown variable {{" + std::string(name) +
                             "}} in pattern: " + std::string(pattern));
    }
    out.append(*value);
    pos = close + 2;
  }
}

}  // namespace tablesmith
