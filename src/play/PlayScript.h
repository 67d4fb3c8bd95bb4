#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tablesmith {

// One step of a scripted session, `after` frames after the previous one.
struct ScriptAction {
  enum class Kind { ClickSprite, ClickTextRow, ClickAt, TypeInto, Key, Wheel, Snapshot };
  Kind kind = Kind::Snapshot;
  int after = 5;
  std::string name;  // ClickSprite/TypeInto: a global; Key: a constant's name; Snapshot: label
  std::string text;  // TypeInto
  float x = 0, y = 0;
  int number = 0;      // ClickTextRow: the row (1 = first); Key: a code
  bool shift = false;  // Key: Shift is held while the key is pressed (Shift+Tab)
  float wheel = 0;
};

// Reads a script: a JSON list of objects, each holding one action and
// optionally "after". Throws DataError naming the action that is not valid.
std::vector<ScriptAction> ParseScript(std::string_view json);

}  // namespace tablesmith
