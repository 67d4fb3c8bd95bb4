/*
 * Writes and reads the entry format shared by the tool folder's files, and maps a field definition
 * to and from one entry. AddEntry emits a size header and then the chunks, and EntryReader::Next
 * reverses this by trusting the sizes rather than searching for separators. AddFieldEntry and
 * ParseFieldEntry sit on top of these two.
 */
#include "regen/RecordEntries.h"

#include <algorithm>
#include <charconv>

#include "model/FieldOptions.h"
#include "model/InputText.h"

namespace tablesmith {

void AddEntry(const std::function<void(std::string_view)>& sink, std::string_view kind,
              std::initializer_list<std::string_view> chunks) {
  // The list form forwards to the span form, so both write identical bytes.
  AddEntry(sink, kind, std::span<const std::string_view>(chunks.begin(), chunks.size()));
}

void AddEntry(const std::function<void(std::string_view)>& sink, std::string_view kind,
              std::span<const std::string_view> chunks) {
  std::string line(kind);
  // The header gives the kind and each chunk's length: kind "data" with chunks "a/b" and "12"
  // gives "data 3 2", then "a/b" and "12" each on its own line.
  for (std::string_view chunk : chunks) line += " " + std::to_string(chunk.size());
  line += '\n';
  sink(line);
  for (std::string_view chunk : chunks) {
    sink(chunk);
    sink("\n");
  }
}

std::optional<std::string> EntryReader::Next(std::string& kind,
                                             std::vector<std::string_view>& chunks) {
  const std::size_t lineEnd = rest_.find('\n');
  if (lineEnd == std::string_view::npos) return "an entry line has no end";
  std::string_view line = rest_.substr(0, lineEnd);
  rest_.remove_prefix(lineEnd + 1);
  std::vector<std::string_view> words;
  // Splits on every single space, so a doubled or trailing space yields an empty word that fails
  // below as a bad size; the loop runs at least once, so words.front() exists.
  for (std::size_t at = 0; at <= line.size();) {
    const std::size_t space = std::min(line.find(' ', at), line.size());
    words.push_back(line.substr(at, space - at));
    at = space + 1;
  }
  kind = std::string(words.front());
  std::vector<std::size_t> sizes;
  for (std::size_t i = 1; i < words.size(); ++i) {
    std::size_t size = 0;
    const std::string_view word = words[i];
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), size);
    if (word.empty() || error != std::errc{} || end != word.data() + word.size()) {
      return "entry " + QuotedExcerpt(kind) + " has a bad size";
    }
    sizes.push_back(size);
  }
  chunks.clear();
  // Each chunk must be followed by a line feed at exactly its stated size; chunks are views into
  // the reader's bytes, which must outlive them.
  for (std::size_t size : sizes) {
    // Compared without adding to `size`: a size near the largest number
    // would wrap round and pass.
    if (size >= rest_.size() || rest_[size] != '\n') {
      return "entry " + QuotedExcerpt(kind) + " is cut short";
    }
    chunks.push_back(rest_.substr(0, size));
    rest_.remove_prefix(size + 1);
  }
  return std::nullopt;
}

// A field's options follow its four texts as chunks "NAME=VALUE", one per
// option that is set, so a field without options is written as it was before
// options existed.
void AddFieldEntry(const std::function<void(std::string_view)>& sink,
                   const FieldDefinition& field) {
  const std::string id = std::to_string(field.ID);
  // The option texts are built before chunks is filled, because chunks holds views into them and
  // into id.
  std::vector<std::string> options;
  for (const FieldOptionInfo& option : kFieldOptions) {
    if (const auto value = field.*option.member) {
      options.push_back(std::string(option.name) + "=" + std::to_string(*value));
    }
  }
  std::vector<std::string_view> chunks = {id, field.FIELD_DESCRPTION, field.FIELDNAME,
                                          field.FIELDTYPE};
  chunks.insert(chunks.end(), options.begin(), options.end());
  AddEntry(sink, "field", chunks);
}

namespace {

std::optional<std::string> ParseFieldOption(std::string_view chunk, FieldDefinition& field) {
  const std::size_t equals = chunk.find('=');
  const std::string_view name = chunk.substr(0, equals);
  for (const FieldOptionInfo& option : kFieldOptions) {
    // A chunk without '=' matches no option and is reported as unknown.
    if (equals == std::string_view::npos || name != option.name) continue;
    if (auto value = OptionValueFromText(chunk.substr(equals + 1))) {
      field.*option.member = value;
      return std::nullopt;
    }
    return "a field has a bad " + std::string(option.name);
  }
  return "a field has an unknown option " + QuotedExcerpt(name);
}

}  // namespace

std::optional<std::string> ParseFieldEntry(const std::vector<std::string_view>& chunks,
                                           FieldDefinition& field) {
  if (chunks.size() < 4) return "a field entry has " + std::to_string(chunks.size()) + " parts";
  const auto [end, error] =
      std::from_chars(chunks[0].data(), chunks[0].data() + chunks[0].size(), field.ID);
  if (error != std::errc{} || end != chunks[0].data() + chunks[0].size()) {
    return "a field has a bad ID";
  }
  field.FIELD_DESCRPTION = chunks[1];
  field.FIELDNAME = chunks[2];
  field.FIELDTYPE = chunks[3];
  // Chunks past the fourth are options; when an option is repeated, its last value stays.
  for (std::size_t i = 4; i < chunks.size(); ++i) {
    if (auto problem = ParseFieldOption(chunks[i], field)) return problem;
  }
  return std::nullopt;
}

}  // namespace tablesmith
