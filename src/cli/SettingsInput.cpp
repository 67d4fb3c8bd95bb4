#include "cli/SettingsInput.h"

#include <sstream>

#include "model/SettingsFile.h"
#include "model/InputText.h"

namespace tablesmith {
namespace {

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

}  // namespace

std::optional<std::string> ApplyAssignments(const std::vector<std::string>& assignments,
                                            ProjectSettings& settings) {
  for (const std::string& assignment : assignments) {
    const auto equals = assignment.find('=');
    if (equals == std::string::npos) {
      return "--set " + QuotedExcerpt(assignment) + " is not of the form NAME=VALUE";
    }
    if (auto error = AssignByName(settings, Trim(std::string_view(assignment).substr(0, equals)),
                                  std::string_view(assignment).substr(equals + 1))) {
      return error;
    }
  }
  return std::nullopt;
}

std::string DescribeSettings() {
  const ProjectSettings defaults;
  std::ostringstream text;
  for (const SettingInfo& info : AllSettings()) {
    const std::string label = info.prompt.empty() ? std::string("(no control)")
                                                  : "\"" + std::string(info.prompt) + "\" (" +
                                                        std::string(info.place) + ")";
    const std::string value = SettingValueText(defaults, info);
    text << "| " << info.name << " | " << label << " | "
         << (info.IsText() ? "\"" + value + "\"" : value) << " | " << SettingAllowedText(info)
         << " | " << info.help << " |\n";
  }
  return text.str();
}

}  // namespace tablesmith
