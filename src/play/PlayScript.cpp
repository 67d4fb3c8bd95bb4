/*
 * Turns a script's JSON text into a list of ScriptAction values, one for each object of a
 * top-level JSON array. Each object's members are read in turn. "after", "text" and "shift" adjust
 * the action, every other known key sets its kind through a guard that refuses a second kind, and
 * an unknown key stops parsing. NumberOf and TextOf check a member's JSON kind before taking its
 * value, so each error names the action, counted from 1, and the quoted key. The first problem
 * throws DataError and no partial list is returned.
 */
#include "play/PlayScript.h"

#include <cstdlib>

#include "data/DataError.h"
#include "data/Json.h"
#include "model/InputText.h"

namespace tablesmith {
namespace {

// The kind check comes first, so a JSON string such as "5" is refused rather than converted; only
// then is the number's text read with strtod.
double NumberOf(const JsonValue& value, const std::string& where) {
  if (value.kind != JsonValue::Kind::Number) throw DataError(where + " must be a number");
  return std::strtod(value.text.c_str(), nullptr);
}

std::string TextOf(const JsonValue& value, const std::string& where) {
  if (value.kind != JsonValue::Kind::String) throw DataError(where + " must be a string");
  return value.text;
}

}  // namespace

std::vector<ScriptAction> ParseScript(std::string_view json) {
  const JsonValue document = ParseJson(json);
  if (document.kind != JsonValue::Kind::Array) {
    throw DataError("the script must be a JSON list of actions");
  }
  std::vector<ScriptAction> actions;
  for (std::size_t i = 0; i < document.items.size(); ++i) {
    const JsonValue& item = document.items[i];
    // Actions are counted from 1 in messages: the third object of the list is "action 3".
    const std::string where = "action " + std::to_string(i + 1);
    if (item.kind != JsonValue::Kind::Object) throw DataError(where + " must be a JSON object");
    ScriptAction action;
    bool hasKind = false;
    // Members are taken in the order item.members holds them; "text" and "shift" may stand before
    // or after the key that sets the kind, because the checks that tie them to a kind wait until
    // every member is read.
    for (const auto& [key, value] : item.members) {
      const std::string field = where + " " + QuotedExcerpt(key);
      // Keeps one action per object: {"click_sprite":"a","snapshot":"b"} throws at the second key.
      // hasKind, not the Snapshot default of ScriptAction, decides whether a kind was given.
      auto setKind = [&](ScriptAction::Kind kind) {
        if (hasKind) throw DataError(where + " holds more than one action");
        hasKind = true;
        action.kind = kind;
      };
      if (key == "after") {
        // The cast truncates toward zero, so an "after" of 2.9 waits 2 frames.
        action.after = static_cast<int>(NumberOf(value, field));
        if (action.after < 0) throw DataError(field + " must not be negative");
      } else if (key == "click_sprite") {
        setKind(ScriptAction::Kind::ClickSprite);
        action.name = TextOf(value, field);
      } else if (key == "click_text_row") {
        setKind(ScriptAction::Kind::ClickTextRow);
        action.number = static_cast<int>(NumberOf(value, field));
      } else if (key == "click_at") {
        setKind(ScriptAction::Kind::ClickAt);
        // Exactly two numbers are needed: [10, 20] sets x to 10 and y to 20, while [10] or a bare
        // number is refused.
        if (value.kind != JsonValue::Kind::Array || value.items.size() != 2) {
          throw DataError(field + " must be a list [x, y]");
        }
        action.x = static_cast<float>(NumberOf(value.items[0], field));
        action.y = static_cast<float>(NumberOf(value.items[1], field));
      } else if (key == "type_into") {
        setKind(ScriptAction::Kind::TypeInto);
        action.name = TextOf(value, field);
      } else if (key == "text") {
        // "text" sets no kind, so an object holding only "text" is refused below as holding no
        // action.
        action.text = TextOf(value, field);
      } else if (key == "key") {
        setKind(ScriptAction::Kind::Key);
        // A key is given either as a number, kept as the code in `number`, or as a string, kept in
        // `name` and looked up among the program's constants when the script runs.
        if (value.kind == JsonValue::Kind::Number) {
          action.number = static_cast<int>(NumberOf(value, field));
        } else {
          action.name = TextOf(value, field);
        }
      } else if (key == "shift") {
        if (value.kind != JsonValue::Kind::Bool) throw DataError(field + " must be true or false");
        action.shift = value.boolean;
      } else if (key == "wheel") {
        setKind(ScriptAction::Kind::Wheel);
        action.wheel = static_cast<float>(NumberOf(value, field));
      } else if (key == "snapshot") {
        setKind(ScriptAction::Kind::Snapshot);
        action.name = TextOf(value, field);
      } else {
        throw DataError(where + ": unknown action " + QuotedExcerpt(key));
      }
    }
    // An object holding only "after", "text" or "shift" ends here.
    if (!hasKind) throw DataError(where + " holds no action");
    // This check waits until the whole object is read, since "shift" may come before the "key"
    // member.
    if (action.shift && action.kind != ScriptAction::Kind::Key) {
      throw DataError(where + ": \"shift\" goes only with a \"key\" action");
    }
    actions.push_back(std::move(action));
  }
  return actions;
}

}  // namespace tablesmith
