/*
 * Drives an agk::Player frame by frame from parsed script actions and records snapshots of what
 * the engine shows. Run first checks every global and key name the actions use against the
 * program. Then, for each action, it idles that action's `after` frames and performs it through
 * Act. Clicks go through Click, which moves the remembered pointer and spends a press frame and a
 * release frame. Every frame passes through Frame, which stamps the pointer position on its input
 * and does nothing once the player stops running. Take builds one JSON object by hand from texts,
 * sprites, edit boxes, globals, messages and the decoded data file.
 */
#include "play/ScriptedPlay.h"

#include <charconv>
#include <cmath>

#include "data/DataError.h"
#include "data/DataFile.h"
#include "data/Json.h"
#include "model/Utf8.h"

namespace tablesmith {
namespace {

constexpr int kFirstEngineId = 10001;  // ids below are the program's own (the list rows)
constexpr int kShiftKeyCode = 16;      // KEY_SHIFT: the Windows virtual-key code AGK uses

// A finite number as JSON, in the same form in every locale.
std::string Number(double value) {
  // Nine significant digits in general form: 1.5 prints as "1.5" and 0.1f as "0.100000001".
  // std::to_chars ignores the locale, and 64 bytes hold any such output.
  char buffer[64];
  const auto end =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 9);
  return std::string(buffer, end.ptr);
}

// A number as a JSON member `"name":value`. JSON has no infinity or NaN: such
// a value is written as null, and its text ("inf", "-inf" or "nan") follows
// as the member `"name.nonfinite"`.
std::string NumberMember(const std::string& name, double value) {
  if (std::isfinite(value)) return JsonString(name) + ":" + Number(value);
  const char* text = std::isnan(value) ? "nan" : value > 0 ? "inf" : "-inf";
  return JsonString(name) + ":null," + JsonString(name + ".nonfinite") + ":\"" + text + "\"";
}

std::string ColorJson(const agk::Color& color) {
  // The colour is written as a four-element list in red, green, blue, alpha order.
  return "[" + std::to_string(color.red) + "," + std::to_string(color.green) + "," +
         std::to_string(color.blue) + "," + std::to_string(color.alpha) + "]";
}

// A global variable as a JSON member.
std::string GlobalMember(const std::string& name, const agk::Value& value,
                         const agk::TypeRef& type) {
  const std::string key = JsonString(name) + ":";
  // Only an array's length is written; an array value with no array behind it writes -1.
  if (type.isArray) {
    return key + "{\"length\":" + std::to_string(value.array ? value.array->length : -1) + "}";
  }
  switch (type.base) {
    case agk::TypeRef::Base::Integer:
      return key + std::to_string(value.integer);
    case agk::TypeRef::Base::Float:
      return NumberMember(name, value.real);
    case agk::TypeRef::Base::String:
      return key + JsonString(value.text);
    // Any other base type writes null rather than a value.
    default:
      return key + "null";
  }
}

std::string RecordMember(const std::string& name, const RecordValue& value) {
  // A value that is neither an integer nor a float is read as a string.
  if (const auto* integer = std::get_if<std::int32_t>(&value)) {
    return JsonString(name) + ":" + std::to_string(*integer);
  }
  if (const auto* real = std::get_if<float>(&value)) return NumberMember(name, *real);
  return JsonString(name) + ":" + JsonString(std::get<std::string>(value));
}

}  // namespace

std::vector<std::string> ShownRows(const agk::Engine& engine) {
  std::vector<std::string> rows;
  // The break relies on engine.texts being visited in ascending id order, so every id from
  // kFirstEngineId up is skipped. Id 0 and negative ids are skipped too.
  for (const auto& [id, text] : engine.texts) {
    if (id >= kFirstEngineId) break;
    if (id > 0 && text.visible && !text.text.empty()) rows.push_back(text.text);
  }
  return rows;
}

ScriptedPlay::ScriptedPlay(agk::Player& player, const PlayableProject& project)
    : player_(player), project_(project) {}

void ScriptedPlay::Frame(agk::FrameInput input) {
  if (!Running()) return;
  // The pointer lives in this class between frames, so any pointer position in the caller's input
  // is replaced.
  input.pointerX = pointerX_;
  input.pointerY = pointerY_;
  player_.RunFrame(input);
}

void ScriptedPlay::Idle(int count) {
  // Stops as soon as the program is no longer running, so `count` is an upper bound.
  for (int i = 0; i < count && Running(); ++i) Frame({});
}

// The pointer stays at (x, y) after the click, and later frames report it there.
void ScriptedPlay::Click(float x, float y) {
  pointerX_ = x;
  pointerY_ = y;
  agk::FrameInput press;
  press.pointerDown = true;
  Frame(press);
  Frame({});
}

int ScriptedPlay::GlobalId(const std::string& name) const {
  // A global names a sprite or edit box by the id it holds; its integer field is read.
  const agk::Value* value = player_.Global(name);
  if (!value) throw DataError("the program has no global variable \"" + name + "\"");
  return value->integer;
}

void ScriptedPlay::Run(const std::vector<ScriptAction>& actions, std::uint64_t minFrames) {
  // Names are checked before anything runs, so that a bad script changes nothing.
  for (const ScriptAction& action : actions) {
    // Only the names are checked here. Whether the sprite or edit box exists is known only when
    // the action runs, and is checked in Act.
    if (action.kind == ScriptAction::Kind::ClickSprite ||
        action.kind == ScriptAction::Kind::TypeInto) {
      GlobalId(action.name);
    }
    if (action.kind == ScriptAction::Kind::Key && !action.name.empty()) {
      bool known = false;
      // Constant names match ignoring case. Only their presence is checked here; Act reads their
      // value.
      for (const agk::ConstantDecl& constant : player_.GetProgram().constants) {
        known = known || SameIgnoringCase(constant.name, action.name);
      }
      if (!known) throw DataError("the program has no key constant \"" + action.name + "\"");
    }
  }
  for (const ScriptAction& action : actions) {
    Idle(action.after);
    // Once the program has stopped, only snapshots still run, so a script can record the final
    // state; any other action ends the script.
    if (!Running() && action.kind != ScriptAction::Kind::Snapshot) break;
    Act(action);
  }
  while (Running() && player_.Frames() < minFrames) Frame({});
}

void ScriptedPlay::Act(const ScriptAction& action) {
  const agk::Engine& engine = player_.GetEngine();
  switch (action.kind) {
    case ScriptAction::Kind::ClickSprite: {
      const int id = GlobalId(action.name);
      const auto sprite = engine.sprites.find(id);
      if (sprite == engine.sprites.end()) {
        throw DataError("the sprite of " + action.name + " (" + std::to_string(id) +
                        ") does not exist at frame " + std::to_string(player_.Frames()));
      }
      // Clicks the sprite's centre: x 100 and width 50 give a click at x 125.
      Click(sprite->second.x + sprite->second.width / 2,
            sprite->second.y + sprite->second.height / 2);
      return;
    }
    case ScriptAction::Kind::ClickTextRow: {
      const auto text = engine.texts.find(action.number);
      // Rows are texts with the program's own ids, 1 up to kFirstEngineId - 1. The click lands 2
      // units right of the text's x and half its size below its y.
      if (action.number < 1 || action.number >= kFirstEngineId || text == engine.texts.end()) {
        throw DataError("no list row " + std::to_string(action.number) + " is shown at frame " +
                        std::to_string(player_.Frames()));
      }
      Click(text->second.x + 2, text->second.y + text->second.size / 2);
      return;
    }
    case ScriptAction::Kind::ClickAt:
      Click(action.x, action.y);
      return;
    case ScriptAction::Kind::TypeInto: {
      const int id = GlobalId(action.name);
      // The text is written straight into the edit box, with no frame spent and no key events.
      auto box = player_.GetEngine().editBoxes.find(id);
      if (box == player_.GetEngine().editBoxes.end()) {
        throw DataError("the edit box of " + action.name + " (" + std::to_string(id) +
                        ") does not exist at frame " + std::to_string(player_.Frames()));
      }
      box->second.text = action.text;
      return;
    }
    case ScriptAction::Kind::Key: {
      int code = action.number;
      // The last constant whose name matches wins, and one whose value is not an integer literal
      // gives code 0. With no name, the numeric code from the script is used.
      for (const agk::ConstantDecl& constant : player_.GetProgram().constants) {
        if (!action.name.empty() && SameIgnoringCase(constant.name, action.name)) {
          const auto* value = constant.value->As<agk::IntegerLiteral>();
          code = value ? value->value : 0;
        }
      }
      agk::FrameInput input;
      // The key is down and newly pressed in this one frame; the next frame's empty input releases
      // it.
      input.keysDown.insert(code);
      input.keysPressed.insert(code);
      // Shift went down in an earlier frame and is still held.
      if (action.shift) input.keysDown.insert(kShiftKeyCode);
      Frame(input);
      return;
    }
    case ScriptAction::Kind::Wheel: {
      agk::FrameInput input;
      input.wheelDelta = action.wheel;
      Frame(input);
      return;
    }
    case ScriptAction::Kind::Snapshot:
      snapshots_.push_back(Take(action.name));
      return;
  }
}

// Builds both the structured fields and the JSON text of one snapshot from the same engine state.
Snapshot ScriptedPlay::Take(const std::string& label) const {
  const agk::Engine& engine = player_.GetEngine();
  Snapshot snapshot;
  snapshot.label = label;
  snapshot.frame = player_.Frames();
  snapshot.rows = ShownRows(engine);
  snapshot.messages = engine.messages;

  std::string json =
      "{\"label\":" + JsonString(label) + ",\"frame\":" + std::to_string(snapshot.frame);
  json += ",\"texts\":[";
  bool first = true;
  // Every text is listed, hidden ones and those with engine ids included, unlike the rows from
  // ShownRows.
  for (const auto& [id, text] : engine.texts) {
    if (!first) json += ',';
    first = false;
    json += "{\"id\":" + std::to_string(id) + ",\"text\":" + JsonString(text.text) + "," +
            NumberMember("x", text.x) + "," + NumberMember("y", text.y) + "," +
            NumberMember("size", text.size) + ",\"depth\":" + std::to_string(text.depth) +
            ",\"color\":" + ColorJson(text.color) +
            ",\"visible\":" + (text.visible ? "true" : "false") + "}";
  }
  json += "],\"sprites\":[";
  first = true;
  for (const auto& [id, sprite] : engine.sprites) {
    if (!first) json += ',';
    first = false;
    // A sprite whose image id is not among the engine's images writes "image":null.
    const auto image = engine.images.find(sprite.image);
    json += "{\"id\":" + std::to_string(id) + ",\"image\":" +
            (image != engine.images.end() ? JsonString(image->second.file) : "null") + "," +
            NumberMember("x", sprite.x) + "," + NumberMember("y", sprite.y) + "," +
            NumberMember("width", sprite.width) + "," + NumberMember("height", sprite.height) +
            ",\"depth\":" + std::to_string(sprite.depth) +
            ",\"visible\":" + (sprite.visible ? "true" : "false") + "}";
  }
  json += "],\"edit_boxes\":[";
  first = true;
  for (const auto& [id, box] : engine.editBoxes) {
    if (!first) json += ',';
    first = false;
    json += "{\"id\":" + std::to_string(id) + ",\"text\":" + JsonString(box.text) + "," +
            NumberMember("x", box.x) + "," + NumberMember("y", box.y) + "," +
            NumberMember("width", box.width) + "," + NumberMember("height", box.height) +
            ",\"focus\":" + (engine.focusedEditBox == id ? "true" : "false") + "}";
  }
  json += "],\"globals\":{";
  const agk::Program& program = player_.GetProgram();
  // globalNames, globalTypes and Globals() are indexed alike: entry i of each describes the same
  // global.
  for (std::size_t i = 0; i < program.globalNames.size(); ++i) {
    if (i > 0) json += ',';
    json += GlobalMember(program.globalNames[i], player_.Globals()[i], program.globalTypes[i]);
  }
  json += "},\"messages\":[";
  for (std::size_t i = 0; i < engine.messages.size(); ++i) {
    if (i > 0) json += ',';
    json += JsonString(engine.messages[i]);
  }
  json += "],\"data\":";
  // Exactly one outcome sets dataProblem: no known fields, a decode error, a read error or no
  // file. Only a successful decode sets data.
  if (project_.dataFile.empty() || project_.fields.empty()) {
    snapshot.dataProblem = "the fields of the program are not known (no run record)";
  } else if (const RegularFileRead read = engine.ReadFile(project_.dataFile); read.bytes) {
    try {
      snapshot.data = ReadDataFile(*read.bytes, project_.fields);
    } catch (const DataError& error) {
      snapshot.dataProblem = error.what();
    }
  } else if (read.error) {
    snapshot.dataProblem = "the data file " + project_.dataFile + " cannot be read: " + *read.error;
  } else {
    snapshot.dataProblem = "there is no data file " + project_.dataFile;
  }
  // Each record becomes an object keyed by field name, in field order.
  if (snapshot.data) {
    json += "{\"file\":" + JsonString(project_.dataFile) + ",\"records\":[";
    for (std::size_t r = 0; r < snapshot.data->records.size(); ++r) {
      if (r > 0) json += ',';
      json += '{';
      for (std::size_t f = 0; f < snapshot.data->fields.size(); ++f) {
        if (f > 0) json += ',';
        json += RecordMember(snapshot.data->fields[f].FIELDNAME, snapshot.data->records[r][f]);
      }
      json += '}';
    }
    json += "]}";
  } else {
    json += "{\"file\":" + JsonString(project_.dataFile) +
            ",\"problem\":" + JsonString(snapshot.dataProblem) + "}";
  }
  json += "}";
  snapshot.json = std::move(json);
  return snapshot;
}

}  // namespace tablesmith
