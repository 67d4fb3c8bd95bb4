// Input (pointer, raw keys, mouse wheel) and the window: resolution, title,
// and the settings the program makes once that change nothing the player shows.
#include "agk/Commands.h"

namespace tablesmith::agk {
namespace {

using B = TypeRef::Base;
constexpr ArgType I = ArgType::Integer;
constexpr ArgType F = ArgType::Float;
constexpr ArgType S = ArgType::String;

// Commands bound to Nothing are accepted so that programs calling them run, and return an empty
// Value.
Value Nothing(Engine&, const Arguments&) { return {}; }

}  // namespace

void AddInputAndWindowCommands(CommandTable& t) {
  t.Add("GetPointerX", {}, B::Float,
        [](Engine& e, const Arguments&) { return FloatValue(e.input.pointerX); });
  t.Add("GetPointerY", {}, B::Float,
        [](Engine& e, const Arguments&) { return FloatValue(e.input.pointerY); });
  // Press and release are worked out once in BeginFrame, so every call during one frame gives the
  // same answer.
  t.Add("GetPointerPressed", {}, B::Integer,
        [](Engine& e, const Arguments&) { return BoolValue(e.pointerPressed); });
  t.Add("GetPointerReleased", {}, B::Integer,
        [](Engine& e, const Arguments&) { return BoolValue(e.pointerReleased); });
  t.Add("GetPointerState", {}, B::Integer,
        [](Engine& e, const Arguments&) { return BoolValue(e.input.pointerDown); });
  t.Add("GetRawKeyPressed", {I}, B::Integer, [](Engine& e, const Arguments& a) {
    return BoolValue(e.input.keysPressed.count(a[0].integer) != 0);
  });
  t.Add("GetRawKeyState", {I}, B::Integer, [](Engine& e, const Arguments& a) {
    // A key pressed this frame counts as held even if it is not in keysDown, so a press and
    // release within one frame still reads as held.
    return BoolValue(e.input.keysDown.count(a[0].integer) != 0 ||
                     e.input.keysPressed.count(a[0].integer) != 0);
  });
  t.Add("GetRawMouseWheelDelta", {}, B::Float,
        [](Engine& e, const Arguments&) { return FloatValue(e.input.wheelDelta); });

  t.Add("SetWindowTitle", {S}, B::None, [](Engine& e, const Arguments& a) {
    e.windowTitle = a[0].text;
    return Value{};
  });
  t.Add("SetWindowSize", {I, I, I}, B::None, [](Engine& e, const Arguments& a) {
    // The third argument is accepted but not used.
    e.windowWidth = a[0].integer;
    e.windowHeight = a[1].integer;
    return Value{};
  });
  t.Add("SetVirtualResolution", {I, I}, B::None, [](Engine& e, const Arguments& a) {
    // The virtual size is kept as a float; the getters below truncate it back to an integer.
    e.virtualWidth = static_cast<float>(a[0].integer);
    e.virtualHeight = static_cast<float>(a[1].integer);
    return Value{};
  });
  t.Add("GetVirtualWidth", {}, B::Integer, [](Engine& e, const Arguments&) {
    return IntegerValue(static_cast<std::int32_t>(e.virtualWidth));
  });
  t.Add("GetVirtualHeight", {}, B::Integer, [](Engine& e, const Arguments&) {
    return IntegerValue(static_cast<std::int32_t>(e.virtualHeight));
  });
  // The device size is the window size from SetWindowSize, 1024 by 768 until it is set.
  t.Add("GetDeviceWidth", {}, B::Integer,
        [](Engine& e, const Arguments&) { return IntegerValue(e.windowWidth); });
  t.Add("GetDeviceHeight", {}, B::Integer,
        [](Engine& e, const Arguments&) { return IntegerValue(e.windowHeight); });
  t.Add("SetClearColor", {I, I, I}, B::None, [](Engine& e, const Arguments& a) {
    // The clear colour is always opaque: alpha is fixed at 255.
    e.clearColor = Color{a[0].integer, a[1].integer, a[2].integer, 255};
    return Value{};
  });
  t.Add("SetSyncRate", {F, I}, B::None, [](Engine& e, const Arguments& a) {
    // The rate is truncated to an int and the second argument is not used.
    e.syncRate = static_cast<int>(a[0].real);
    return Value{};
  });
  t.Add("GetFrameTime", {}, B::Float, [](Engine& e, const Arguments&) {
    // A rate of 0 or below counts as 60: SetSyncRate(0, 0) gives 1/60, about 0.0167, and
    // SetSyncRate(30, 0) gives about 0.0333.
    return FloatValue(1.0f / static_cast<float>(e.syncRate > 0 ? e.syncRate : 60));
  });
  t.Add("SetErrorMode", {I}, B::None, [](Engine& e, const Arguments& a) {
    // The mode is only stored; nothing in these commands reads it.
    e.errorMode = a[0].integer;
    return Value{};
  });
  t.Add("Message", {S}, B::None, [](Engine& e, const Arguments& a) {
    // Messages are only collected, oldest first, for the host to read.
    e.messages.push_back(a[0].text);
    return Value{};
  });
  // Settings with no effect on what the player shows.
  t.Add("SetWindowAllowResize", {I}, B::None, Nothing);
  t.Add("SetOrientationAllowed", {I, I, I, I}, B::None, Nothing);
  t.Add("SetScissor", {F, F, F, F}, B::None, Nothing);
  t.Add("UseNewDefaultFonts", {I}, B::None, Nothing);
  t.Add("SetPrintSize", {F}, B::None, Nothing);
  t.Add("SetPhysicsWallTop", {I}, B::None, Nothing);
  t.Add("SetPhysicsWallBottom", {I}, B::None, Nothing);
  t.Add("SetPhysicsWallLeft", {I}, B::None, Nothing);
  t.Add("SetPhysicsWallRight", {I}, B::None, Nothing);
}

}  // namespace tablesmith::agk
