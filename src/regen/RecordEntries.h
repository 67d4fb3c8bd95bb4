#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/FieldDefinition.h"

namespace tablesmith {

// The entry format of the files in an output folder's tool folder (the run
// record, the field history): each entry is a line "KIND SIZE..." followed by
// that many chunks of the given sizes, each chunk followed by a line feed, so
// any bytes fit.
void AddEntry(const std::function<void(std::string_view)>& sink, std::string_view kind,
              std::initializer_list<std::string_view> chunks);
void AddEntry(const std::function<void(std::string_view)>& sink, std::string_view kind,
              std::span<const std::string_view> chunks);

// Reads entries one at a time.
class EntryReader {
 public:
  explicit EntryReader(std::string_view bytes) : rest_(bytes) {}
  bool AtEnd() const { return rest_.empty(); }

  // Reads one entry into kind and chunks; returns the reason on failure.
  std::optional<std::string> Next(std::string& kind, std::vector<std::string_view>& chunks);

 private:
  std::string_view rest_;
};

// A field definition as an entry "field" of four chunks (ID, description,
// name, type) and a chunk "NAME=VALUE" per option that is set, and back; the
// reason when the chunks are not one.
void AddFieldEntry(const std::function<void(std::string_view)>& sink, const FieldDefinition& field);
std::optional<std::string> ParseFieldEntry(const std::vector<std::string_view>& chunks,
                                           FieldDefinition& field);

}  // namespace tablesmith
