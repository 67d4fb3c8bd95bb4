/*
 * Holds the player's one command table, built on first use from the five part functions plus Sync.
 * Entries sit in a vector sorted by lowercased name, and each entry keeps every overload of that
 * name in the order it was added. Add and Find both binary-search that vector with lower_bound,
 * and All walks it in key order.
 */
#include "agk/Commands.h"

#include <algorithm>

#include "model/InputText.h"

namespace tablesmith::agk {
namespace {

const CommandTable& Table() {
  // Built once, on the first call of FindCommands or AllCommands; a function-local static is
  // initialised only once, even across threads.
  static const CommandTable table = [] {
    CommandTable built;
    AddImageAndSpriteCommands(built);
    AddTextAndEditBoxCommands(built);
    AddFileCommands(built);
    AddInputAndWindowCommands(built);
    AddStringAndMathCommands(built);
    built.Add("Sync", {}, TypeRef::Base::None, nullptr);
    return built;
  }();
  return table;
}

}  // namespace

void CommandTable::Add(std::string name, std::vector<ArgType> parameters, TypeRef::Base result,
                       CommandFunction run) {
  const std::string key = AsciiLower(name);
  auto at =
      std::lower_bound(entries_.begin(), entries_.end(), key,
                       [](const auto& entry, const std::string& k) { return entry.first < k; });
  // A new name gets an empty list inserted at its sorted place. A known name, such as the second
  // OpenToWrite, just gets another overload appended.
  if (at == entries_.end() || at->first != key) at = entries_.insert(at, {key, {}});
  at->second.push_back(CommandInfo{std::move(name), std::move(parameters), result, run});
}

const std::vector<CommandInfo>* CommandTable::Find(std::string_view name) const {
  // Lowercased as in Add, so "loadimage" finds the entry of "LoadImage".
  const std::string key = AsciiLower(name);
  auto at =
      std::lower_bound(entries_.begin(), entries_.end(), key,
                       [](const auto& entry, const std::string& k) { return entry.first < k; });
  return at != entries_.end() && at->first == key ? &at->second : nullptr;
}

std::vector<const CommandInfo*> CommandTable::All() const {
  std::vector<const CommandInfo*> all;
  for (const auto& entry : entries_) {
    // For the static table, which gets nothing added after it is built, these pointers stay valid.
    for (const CommandInfo& command : entry.second) all.push_back(&command);
  }
  return all;
}

const std::vector<CommandInfo>* FindCommands(std::string_view name) { return Table().Find(name); }

std::vector<const CommandInfo*> AllCommands() { return Table().All(); }

}  // namespace tablesmith::agk
