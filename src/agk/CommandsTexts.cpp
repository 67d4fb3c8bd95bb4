// Texts and edit boxes: what the list rows, headers and the form's entries are
// made of.
#include "agk/Commands.h"

namespace tablesmith::agk {
namespace {

using B = TypeRef::Base;
constexpr ArgType I = ArgType::Integer;
constexpr ArgType F = ArgType::Float;
constexpr ArgType S = ArgType::String;

// Assigning into the map replaces any text already under the id, so its position, size, colour and
// depth go back to the defaults.
int CreateTextWith(Engine& engine, int id, const std::string& string) {
  Text text;
  text.text = string;
  // Each creation takes the next value of the engine's nextOrder counter, which edit boxes share.
  text.order = engine.nextOrder++;
  engine.texts[id] = text;
  return id;
}

// A box created again under an existing id keeps the focus if focusedEditBox already names that
// id.
int CreateEditBoxWith(Engine& engine, int id) {
  EditBox box;
  box.order = engine.nextOrder++;
  engine.editBoxes[id] = box;
  return id;
}

}  // namespace

void AddTextAndEditBoxCommands(CommandTable& t) {
  t.Add("CreateText", {S}, B::Integer, [](Engine& e, const Arguments& a) {
    // The id comes from the nextText counter and is returned to the program; the two-argument form
    // below uses the id the program gives and returns nothing.
    return IntegerValue(CreateTextWith(e, e.nextText++, a[0].text));
  });
  t.Add("CreateText", {I, S}, B::None, [](Engine& e, const Arguments& a) {
    CreateTextWith(e, a[0].integer, a[1].text);
    return Value{};
  });
  t.Add("DeleteText", {I}, B::None, [](Engine& e, const Arguments& a) {
    // Erasing an absent id does nothing, so DeleteText of an unknown id is no error, unlike the
    // commands that go through GetText and throw EngineError.
    e.texts.erase(a[0].integer);
    return Value{};
  });
  t.Add("GetTextExists", {I}, B::Integer,
        [](Engine& e, const Arguments& a) { return BoolValue(e.texts.count(a[0].integer) != 0); });
  t.Add("SetTextString", {I, S}, B::None, [](Engine& e, const Arguments& a) {
    e.GetText(a[0].integer).text = a[1].text;
    return Value{};
  });
  t.Add("GetTextString", {I}, B::String,
        [](Engine& e, const Arguments& a) { return StringValue(e.GetText(a[0].integer).text); });
  t.Add("SetTextPosition", {I, F, F}, B::None, [](Engine& e, const Arguments& a) {
    Text& text = e.GetText(a[0].integer);
    text.x = a[1].real;
    text.y = a[2].real;
    return Value{};
  });
  t.Add("GetTextX", {I}, B::Float,
        [](Engine& e, const Arguments& a) { return FloatValue(e.GetText(a[0].integer).x); });
  t.Add("GetTextY", {I}, B::Float,
        [](Engine& e, const Arguments& a) { return FloatValue(e.GetText(a[0].integer).y); });
  t.Add("SetTextSize", {I, F}, B::None, [](Engine& e, const Arguments& a) {
    e.GetText(a[0].integer).size = a[1].real;
    return Value{};
  });
  t.Add("GetTextSize", {I}, B::Float,
        [](Engine& e, const Arguments& a) { return FloatValue(e.GetText(a[0].integer).size); });
  t.Add("GetTextTotalWidth", {I}, B::Float, [](Engine& e, const Arguments& a) {
    const Text& text = e.GetText(a[0].integer);
    // The width is TextWidth's estimate from character classes, not a measure of drawn glyphs.
    return FloatValue(TextWidth(text.text, text.size));
  });
  t.Add("SetTextColor", {I, I, I, I, I}, B::None, [](Engine& e, const Arguments& a) {
    // The four components are stored as given, with no clamping to 0 to 255.
    e.GetText(a[0].integer).color = Color{a[1].integer, a[2].integer, a[3].integer, a[4].integer};
    return Value{};
  });
  t.Add("SetTextDepth", {I, I}, B::None, [](Engine& e, const Arguments& a) {
    e.GetText(a[0].integer).depth = a[1].integer;
    return Value{};
  });
  t.Add("GetTextDepth", {I}, B::Integer,
        [](Engine& e, const Arguments& a) { return IntegerValue(e.GetText(a[0].integer).depth); });
  t.Add("SetTextVisible", {I, I}, B::None, [](Engine& e, const Arguments& a) {
    e.GetText(a[0].integer).visible = a[1].integer != 0;
    return Value{};
  });
  t.Add("GetTextHitTest", {I, F, F}, B::Integer, [](Engine& e, const Arguments& a) {
    const Text& text = e.GetText(a[0].integer);
    const float x = a[1].real, y = a[2].real;
    // The test uses a half-open box from (x, y), as wide as TextWidth and as tall as the size, and
    // ignores visibility and depth: "ab" at (10, 20) with size 4 is 4 wide, so it hits for x in
    // [10, 14) and y in [20, 24).
    return BoolValue(x >= text.x && x < text.x + TextWidth(text.text, text.size) && y >= text.y &&
                     y < text.y + text.size);
  });

  t.Add("CreateEditBox", {}, B::Integer, [](Engine& e, const Arguments&) {
    // The id comes from the nextEditBox counter, like CreateText's from nextText.
    return IntegerValue(CreateEditBoxWith(e, e.nextEditBox++));
  });
  t.Add("CreateEditBox", {I}, B::None, [](Engine& e, const Arguments& a) {
    CreateEditBoxWith(e, a[0].integer);
    return Value{};
  });
  t.Add("DeleteEditBox", {I}, B::None, [](Engine& e, const Arguments& a) {
    e.editBoxes.erase(a[0].integer);
    // Clearing the focus here means a box created later under the same id does not start out
    // focused.
    if (e.focusedEditBox == a[0].integer) e.focusedEditBox = 0;
    return Value{};
  });
  t.Add("GetEditBoxExists", {I}, B::Integer, [](Engine& e, const Arguments& a) {
    return BoolValue(e.editBoxes.count(a[0].integer) != 0);
  });
  t.Add("SetEditBoxText", {I, S}, B::None, [](Engine& e, const Arguments& a) {
    e.GetEditBox(a[0].integer).text = a[1].text;
    return Value{};
  });
  t.Add("GetEditBoxText", {I}, B::String,
        [](Engine& e, const Arguments& a) { return StringValue(e.GetEditBox(a[0].integer).text); });
  t.Add("SetEditBoxPosition", {I, F, F}, B::None, [](Engine& e, const Arguments& a) {
    EditBox& box = e.GetEditBox(a[0].integer);
    box.x = a[1].real;
    box.y = a[2].real;
    return Value{};
  });
  t.Add("SetEditBoxSize", {I, F, F}, B::None, [](Engine& e, const Arguments& a) {
    EditBox& box = e.GetEditBox(a[0].integer);
    box.width = a[1].real;
    box.height = a[2].real;
    return Value{};
  });
  t.Add("GetEditBoxX", {I}, B::Float,
        [](Engine& e, const Arguments& a) { return FloatValue(e.GetEditBox(a[0].integer).x); });
  t.Add("GetEditBoxY", {I}, B::Float,
        [](Engine& e, const Arguments& a) { return FloatValue(e.GetEditBox(a[0].integer).y); });
  t.Add("GetEditBoxWidth", {I}, B::Float,
        [](Engine& e, const Arguments& a) { return FloatValue(e.GetEditBox(a[0].integer).width); });
  t.Add("GetEditBoxHeight", {I}, B::Float, [](Engine& e, const Arguments& a) {
    return FloatValue(e.GetEditBox(a[0].integer).height);
  });
  t.Add("SetEditBoxDepth", {I, I}, B::None, [](Engine& e, const Arguments& a) {
    e.GetEditBox(a[0].integer).depth = a[1].integer;
    return Value{};
  });
  t.Add("SetEditBoxTextSize", {I, F}, B::None, [](Engine& e, const Arguments& a) {
    e.GetEditBox(a[0].integer).textSize = a[1].real;
    return Value{};
  });
  t.Add("SetEditBoxBorderSize", {I, F}, B::None, [](Engine& e, const Arguments& a) {
    // The border size is truncated toward zero: 2.9 gives 2.
    e.GetEditBox(a[0].integer).borderSize = static_cast<int>(a[1].real);
    return Value{};
  });
  t.Add("SetEditBoxVisible", {I, I}, B::None, [](Engine& e, const Arguments& a) {
    e.GetEditBox(a[0].integer).visible = a[1].integer != 0;
    return Value{};
  });
  t.Add("GetEditBoxHasFocus", {I}, B::Integer, [](Engine& e, const Arguments& a) {
    // GetEditBox is called only for its check, so an unknown id throws EngineError instead of
    // answering 0.
    e.GetEditBox(a[0].integer);
    return BoolValue(e.focusedEditBox == a[0].integer);
  });
  t.Add("SetEditBoxFocus", {I, I}, B::None, [](Engine& e, const Arguments& a) {
    e.GetEditBox(a[0].integer);
    // Only one box holds the focus: a nonzero value takes it from any other box, and zero clears
    // it only if this box had it, leaving another box's focus alone.
    if (a[1].integer != 0) {
      e.focusedEditBox = a[0].integer;
    } else if (e.focusedEditBox == a[0].integer) {
      e.focusedEditBox = 0;
    }
    return Value{};
  });
}

}  // namespace tablesmith::agk
