#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "generator/ScreenLayout.h"

namespace tablesmith {

// `settings set NAME=VALUE...`: checks every assignment (its limits, and its
// value as a run judges it: RefusedSettingValue, with `themes` the themes a
// run can copy) and, when all are accepted, saves them in the settings file, keeping its other
// lines; when one is refused, says why for each refused one and writes nothing. Returns the exit
// code.
int SetSettings(const std::filesystem::path& file, const std::vector<std::string>& assignments,
                const ThemeShapes& themes, std::ostream& out, std::ostream& err);

// `settings unset NAME...`: removes the settings' lines from the file, so
// that they take their defaults again. Unknown names are refused, and then
// nothing is written. Returns the exit code.
int UnsetSettings(const std::filesystem::path& file, const std::vector<std::string>& names,
                  std::ostream& out, std::ostream& err);

}  // namespace tablesmith
