/*
 * Writes constants.inc as one #constant line per entry of the key-code table, in table order,
 * followed by an empty line. Neither the settings nor the fields affect these lines, so the file
 * is the same for every project. Each line is formatted with snprintf and then passed to
 * TemplatePrinter::Line as a pattern, so the pattern rules and the LineWriter cut apply to it.
 */
#include <cstdio>

#include "generator/Generators.h"
#include "generator/TemplatePrinter.h"

namespace tablesmith {
namespace {

struct KeyConstant {
  const char* name;
  int value;
};

// Windows virtual-key codes, which AGK's raw-key commands take.
// clang-format off
constexpr KeyConstant kKeyConstants[] = {
    {"KEY_BACK", 8},     {"KEY_TAB", 9},       {"KEY_ENTER", 13},   {"KEY_SHIFT", 16},
    {"KEY_CONTROL", 17}, {"KEY_ESCAPE", 27},   {"KEY_SPACE", 32},   {"KEY_PAGEUP", 33},
    {"KEY_PAGEDOWN", 34}, {"KEY_END", 35},     {"KEY_HOME", 36},    {"KEY_LEFT", 37},
    {"KEY_UP", 38},      {"KEY_RIGHT", 39},    {"KEY_DOWN", 40},    {"KEY_INSERT", 45},
    {"KEY_DELETE", 46},  {"KEY_0", 48},        {"KEY_1", 49},       {"KEY_2", 50},
    {"KEY_3", 51},       {"KEY_4", 52},        {"KEY_5", 53},       {"KEY_6", 54},
    {"KEY_7", 55},       {"KEY_8", 56},        {"KEY_9", 57},       {"KEY_A", 65},
    {"KEY_B", 66},       {"KEY_C", 67},        {"KEY_D", 68},       {"KEY_E", 69},
    {"KEY_F", 70},       {"KEY_G", 71},        {"KEY_H", 72},       {"KEY_I", 73},
    {"KEY_J", 74},       {"KEY_K", 75},        {"KEY_L", 76},       {"KEY_M", 77},
    {"KEY_N", 78},       {"KEY_O", 79},        {"KEY_P", 80},       {"KEY_Q", 81},
    {"KEY_R", 82},       {"KEY_S", 83},        {"KEY_T", 84},       {"KEY_U", 85},
    {"KEY_V", 86},       {"KEY_W", 87},        {"KEY_X", 88},       {"KEY_Y", 89},
    {"KEY_Z", 90},       {"KEY_F1", 112},      {"KEY_F2", 113},     {"KEY_F3", 114},
    {"KEY_F4", 115},     {"KEY_F5", 116},      {"KEY_F6", 117},     {"KEY_F7", 118},
    {"KEY_F8", 119},     {"KEY_S1", 186},      {"KEY_S2", 187},     {"KEY_S3", 188},
    {"KEY_S4", 189},     {"KEY_S5", 190},      {"KEY_S6", 191},     {"KEY_S7", 192},
    {"KEY_S8", 219},     {"KEY_S9", 220},      {"KEY_S10", 221},    {"KEY_S11", 222},
    {"KEY_S12", 223},
};
// clang-format on

}  // namespace

// constants.inc: the key-code constants, the same for every project. The
// only generated file without a header comment block.
void WriteConstantsInc(const ProjectSettings& settings, const FieldList&, LineWriter& writer) {
  // The printer takes the settings even though no line here names a setting.
  TemplatePrinter out(writer, settings);
  for (const KeyConstant& key : kKeyConstants) {
    // 64 bytes is enough: the prefix takes 13 characters, the padded name 17 (no name is longer)
    // and the value at most 3 digits. KEY_TAB with value 9 gives "#constant    KEY_TAB
    // 9".
    char line[64];
    // "#constant", four blanks, the name padded to 17 characters, the value.
    std::snprintf(line, sizeof line, "#constant    %-17s%d", key.name, key.value);
    // Only the line with value 186 (KEY_S1) gets four trailing blanks. They stay in the entry and
    // AppendLineForDisk removes them on disk. No line contains "{{" and each ends in a digit, so
    // Line never throws here.
    out.Line(line, Blanks{key.value == 186 ? 4u : 0u});
  }
  // The file ends with an empty line.
  out.EmptyLine();
}

}  // namespace tablesmith
