/*
 * Handles settings given on the command line. ApplyAssignments applies --set values in order and
 * stops at the first error. Assignments made before that error stay applied to `settings`.
 * DescribeSettings builds one Markdown table row per known setting.
 */
#include "cli/SettingsInput.h"

#include <sstream>

#include "model/InputText.h"
#include "model/SettingsFile.h"

namespace tablesmith {
std::optional<std::string> ApplyAssignments(const std::vector<std::string>& assignments,
                                            ProjectSettings& settings) {
  for (const std::string& assignment : assignments) {
    // The split is at the first '=', so "a=b=c" assigns "b=c" to "a". The name is trimmed of
    // blanks, but the value is passed on as written.
    const auto equals = assignment.find('=');
    if (equals == std::string::npos) {
      return "--set " + QuotedExcerpt(assignment) + " is not of the form NAME=VALUE";
    }
    const std::string_view text(assignment);
    if (auto error =
            AssignByName(settings, TrimBlanks(text.substr(0, equals)), text.substr(equals + 1))) {
      return error;
    }
  }
  return std::nullopt;
}

std::string DescribeSettings(const ProjectSettings& defaults) {
  std::ostringstream text;
  for (const SettingInfo& info : AllSettings()) {
    // A setting with no prompt is labelled "(no control)" instead of a quoted prompt and place.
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
