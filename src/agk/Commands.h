#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "agk/Ast.h"
#include "agk/Engine.h"
#include "agk/Value.h"

namespace tablesmith::agk {

enum class ArgType { Integer, Float, String };

using Arguments = std::vector<Value>;
using CommandFunction = Value (*)(Engine&, const Arguments&);

// One engine command the player knows: its name as AGK spells it, its
// parameters and result, and what it does to the engine. `Sync` is the one
// command the interpreter handles itself (it ends the frame).
struct CommandInfo {
  std::string name;
  std::vector<ArgType> parameters;
  TypeRef::Base result = TypeRef::Base::None;
  CommandFunction run = nullptr;
};

// The commands of one name, one per parameter list; null for a name the
// player does not know. Names are compared without regard to case.
const std::vector<CommandInfo>* FindCommands(std::string_view name);

// Every command the player knows, for its documentation and tests.
std::vector<const CommandInfo*> AllCommands();

// Builds the table; each part adds the commands of one kind of object.
class CommandTable {
 public:
  void Add(std::string name, std::vector<ArgType> parameters, TypeRef::Base result,
           CommandFunction run);
  const std::vector<CommandInfo>* Find(std::string_view name) const;
  std::vector<const CommandInfo*> All() const;

 private:
  std::vector<std::pair<std::string, std::vector<CommandInfo>>> entries_;  // sorted by key
};

void AddImageAndSpriteCommands(CommandTable& table);
void AddTextAndEditBoxCommands(CommandTable& table);
void AddFileCommands(CommandTable& table);
void AddInputAndWindowCommands(CommandTable& table);
void AddStringAndMathCommands(CommandTable& table);

// Short forms for the command parts.
inline Value IntegerValue(std::int32_t value) {
  Value result;
  result.integer = value;
  return result;
}
inline Value FloatValue(float value) {
  Value result;
  result.real = value;
  return result;
}
inline Value StringValue(std::string value) {
  Value result;
  result.text = std::move(value);
  return result;
}
inline Value BoolValue(bool value) { return IntegerValue(value ? 1 : 0); }

}  // namespace tablesmith::agk
