/*
 * Turns each frame's host input into engine state and looks up the engine's objects by id.
 * BeginFrame derives press and release edges from the pointer, moves edit-box focus on a press,
 * then applies backspace and typed text to the focused box. The Get methods throw EngineError for
 * an absent id, and SpriteAt picks the front visible sprite with the same depth-then-order rule
 * the focus uses. ReadFile checks a name, reads the write folder and falls back to the media
 * reader only when the file is missing there; TextWidth estimates widths by character class and
 * PngSize reads a PNG header.
 */
#include "agk/Engine.h"

namespace tablesmith::agk {
namespace {

// The rectangle is half-open, so a point on the right or bottom edge is outside and two boxes that
// touch never both contain it.
bool Inside(float px, float py, float x, float y, float width, float height) {
  return px >= x && px < x + width && py >= y && py < y + height;
}

}  // namespace

void Engine::BeginFrame(const FrameInput& frame) {
  input = frame;
  // A press is an edge: down now and up last frame, or pressStarted from the host, which catches a
  // release and press between frames that pointerWasDown alone would miss.
  pointerPressed = frame.pointerDown && (!pointerWasDown || frame.pressStarted);
  pointerReleased = !frame.pointerDown && pointerWasDown;
  pointerWasDown = frame.pointerDown;
  if (pointerPressed) {
    // A press gives the focus to the edit box under the pointer, or takes it away.
    focusedEditBox = 0;
    int bestDepth = 0;
    std::uint64_t bestOrder = 0;
    for (const auto& [id, box] : editBoxes) {
      if (!box.visible ||
          !Inside(frame.pointerX, frame.pointerY, box.x, box.y, box.width, box.height)) {
        continue;
      }
      // The lowest depth is in front, and among equal depths the higher order, created later,
      // wins; focusedEditBox == 0 marks that nothing was chosen yet. Boxes at depth 10 and depth 5
      // both under the pointer give the one at depth 5.
      if (focusedEditBox == 0 || box.depth < bestDepth ||
          (box.depth == bestDepth && box.order > bestOrder)) {
        focusedEditBox = id;
        bestDepth = box.depth;
        bestOrder = box.order;
      }
    }
  }
  // Typing goes to whichever box holds the focus, even without a press this frame; find also
  // covers a focus of 0 or a deleted box.
  const auto focused = editBoxes.find(focusedEditBox);
  if (focused != editBoxes.end()) {
    if (frame.backspace && !focused->second.text.empty()) {
      std::string& text = focused->second.text;
      std::size_t cut = text.size() - 1;
      while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
      text.erase(cut);
    }
    // Backspace is applied before this frame's typed text is appended.
    focused->second.text += frame.typed;
  }
}

Image& Engine::GetImage(int id) {
  const auto found = images.find(id);
  if (found == images.end()) throw EngineError{"Image " + std::to_string(id) + " does not exist"};
  return found->second;
}

Sprite& Engine::GetSprite(int id) {
  const auto found = sprites.find(id);
  if (found == sprites.end()) {
    throw EngineError{"Sprite " + std::to_string(id) + " does not exist"};
  }
  return found->second;
}

Text& Engine::GetText(int id) {
  const auto found = texts.find(id);
  if (found == texts.end()) throw EngineError{"Text " + std::to_string(id) + " does not exist"};
  return found->second;
}

EditBox& Engine::GetEditBox(int id) {
  const auto found = editBoxes.find(id);
  if (found == editBoxes.end()) {
    throw EngineError{"Edit box " + std::to_string(id) + " does not exist"};
  }
  return found->second;
}

OpenFile& Engine::GetFile(int id) {
  const auto found = files.find(id);
  if (found == files.end()) {
    throw EngineError{"File " + std::to_string(id) + " is not open"};
  }
  return found->second;
}

int Engine::SpriteAt(float x, float y) const {
  int hit = 0;
  const Sprite* best = nullptr;
  for (const auto& [id, sprite] : sprites) {
    if (!sprite.visible || !Inside(x, y, sprite.x, sprite.y, sprite.width, sprite.height)) {
      continue;
    }
    // The same depth-then-order rule as edit-box focus: lower depth first, then the later-created
    // sprite.
    if (!best || sprite.depth < best->depth ||
        (sprite.depth == best->depth && sprite.order > best->order)) {
      best = &sprite;
      hit = id;
    }
  }
  return hit;
}

RegularFileRead Engine::ReadFile(const std::string& name) const {
  const ProgramFileName checked = CheckFileName(name);
  // A name with a problem is answered with that problem before either folder is touched.
  if (checked.problem) return RegularFileRead{false, std::nullopt, checked.problem};
  RegularFileRead read = writeFolder.Read(checked.relative);
  // Only a missing file falls through to the media folder; a write-folder file that exists but
  // fails to read is returned as it is, as is the missing result when there is no media reader.
  if (!read.missing || !readMedia) return read;
  return readMedia(checked.relative);
}

std::optional<std::string> Engine::ReadFileBytes(const std::string& name) const {
  // The reason for a failed read is dropped; callers see only whether bytes came back.
  return ReadFile(name).bytes;
}

float TextWidth(const std::string& text, float size) {
  // The default font is proportional; each character counts by its class,
  // in parts of the text size. Continuation bytes of UTF-8 count nothing.
  float width = 0;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte & 0xC0) == 0x80) continue;
    // Any other character, including a lead byte of a UTF-8 sequence, counts half the size.
    float part = 0.5f;
    if (c == ' ') {
      part = 0.28f;
    } else if (std::string_view("il.,:;'|!1I").find(c) != std::string_view::npos) {
      part = 0.25f;
    } else if (std::string_view("mwMW@").find(c) != std::string_view::npos) {
      part = 0.8f;
    } else if (c >= 'A' && c <= 'Z') {
      part = 0.62f;
    } else if (c >= '0' && c <= '9') {
      part = 0.55f;
    }
    width += part * size;
  }
  return width;
}

std::optional<std::pair<int, int>> PngSize(const std::string& bytes) {
  static constexpr std::string_view kSignature = "\x89PNG\r\n\x1a\n";
  // The width and height are in the IHDR chunk that follows the 8-byte signature, after its 4-byte
  // length and 4-byte type, so 24 bytes is the least needed.
  if (bytes.size() < 24 || bytes.compare(0, kSignature.size(), kSignature) != 0) {
    return std::nullopt;
  }
  auto read = [&](std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
      // The four bytes are read big-endian, as PNG stores them.
      value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return static_cast<int>(value);
  };
  return std::make_pair(read(16), read(20));
}

}  // namespace tablesmith::agk
