#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tablesmith {

// One change to a settings file: a new value for the named setting, or, with
// no value, the setting's lines removed so that it takes its default again.
struct SettingsChange {
  std::string name;
  std::optional<std::string> value;
};

// The text of a settings file with the changes made, everything else kept:
// comments, blank lines, sections, unknown or refused lines, their order,
// the byte order mark and the line ends (CR LF when the file uses them). A
// new value replaces the first line of its setting and drops later ones (the
// last would win when read); a setting without a line gets one at the end.
std::string EditSettingsText(std::string_view text, const std::vector<SettingsChange>& changes);

}  // namespace tablesmith
