#include "regen/RecordEntries.h"

#include <algorithm>
#include <charconv>

#include "model/InputText.h"

namespace tablesmith {

void AddEntry(const std::function<void(std::string_view)>& sink, std::string_view kind,
              std::initializer_list<std::string_view> chunks) {
  std::string line(kind);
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

void AddFieldEntry(const std::function<void(std::string_view)>& sink,
                   const FieldDefinition& field) {
  AddEntry(sink, "field",
           {std::to_string(field.ID), field.FIELD_DESCRPTION, field.FIELDNAME, field.FIELDTYPE});
}

std::optional<std::string> ParseFieldEntry(const std::vector<std::string_view>& chunks,
                                           FieldDefinition& field) {
  if (chunks.size() != 4) return "a field entry has " + std::to_string(chunks.size()) + " parts";
  const auto [end, error] =
      std::from_chars(chunks[0].data(), chunks[0].data() + chunks[0].size(), field.ID);
  if (error != std::errc{} || end != chunks[0].data() + chunks[0].size()) {
    return "a field has a bad ID";
  }
  field.FIELD_DESCRPTION = chunks[1];
  field.FIELDNAME = chunks[2];
  field.FIELDTYPE = chunks[3];
  return std::nullopt;
}

}  // namespace tablesmith
