#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/ProjectSettings.h"

namespace tablesmith {

// Applies --set NAME=VALUE assignments in order. Returns an error naming the
// value and its limit, or nothing.
std::optional<std::string> ApplyAssignments(const std::vector<std::string>& assignments,
                                            ProjectSettings& settings);

// One line per setting for `settings --describe`: a Markdown table row of
// name, prompt and place in the wizard, default, allowed values, and what the
// setting does in the generated program; the defaults are those of `defaults`.
std::string DescribeSettings(const ProjectSettings& defaults);

}  // namespace tablesmith
