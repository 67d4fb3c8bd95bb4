/*
 * Reads and writes the NAME=VALUE settings file. Each line's value goes through AssignByName,
 * which finds the setting's description and lets AssignSetting check and store it, so a file and a
 * single assignment by name share the same checks. The INITIALRECORDS line goes to
 * ProjectFileEntries instead. FormatSettings walks AllSettings in their defining order, and
 * FormatSettingsFile appends the entries.
 */
#include "model/SettingsFile.h"

#include <sstream>

#include "model/InputText.h"
#include "model/NearestName.h"
#include "model/PathText.h"
#include "model/RegularFile.h"

namespace tablesmith {
// Collects every setting name so DidYouMean can offer the nearest one.
std::string UnknownSettingMessage(std::string_view name) {
  std::vector<std::string> names;
  for (const SettingInfo& info : AllSettings()) names.emplace_back(info.name);
  return "unknown setting " + QuotedExcerpt(name) + DidYouMean(name, names) +
         "; `tablesmith-cli settings` lists the setting names";
}

std::optional<std::string> AssignByName(ProjectSettings& settings, std::string_view name,
                                        std::string_view value) {
  const SettingInfo* info = FindSetting(name);
  if (!info) return UnknownSettingMessage(name);
  return AssignSetting(settings, *info, value);
}

std::vector<std::string> ReadSettingsFile(const std::filesystem::path& file,
                                          ProjectSettings& settings, ProjectFileEntries* entries) {
  // When the input-file check fails, its message becomes the only problem returned.
  if (auto problem = ProblemWithInputFile(file, "settings file")) return {*problem};
  RegularFileRead read = ReadRegularFile(file, kSettingsFileLimit);
  if (!read.bytes) {
    // Bytes with no error means `missing` was set, hence the fallback text.
    return {"cannot read the settings file " + QuotedExcerpt(PathToUtf8(file), 200) + ": " +
            read.error.value_or("No such file or directory")};
  }
  std::istringstream in(std::move(*read.bytes));
  std::vector<std::string> problems;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Every line is counted, skipped ones included, so reported numbers match the file.
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A byte order mark is removed only from the first line.
    if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
    const std::string_view content = TrimBlanks(line);
    if (content.empty() || content.front() == ';' || content.front() == '#' ||
        content.front() == '[') {
      continue;
    }
    const std::string where = PathToUtf8(file) + " line " + std::to_string(number) + ": ";
    // The first '=' splits the line, so a value may itself contain '='. The value keeps its
    // blanks: "FHEADER = a=b" gives the value " a=b".
    const auto equals = line.find('=');
    if (equals == std::string::npos) {
      problems.push_back(where + QuotedExcerpt(line) + " is not of the form NAME=VALUE");
      continue;
    }
    const std::string_view text(line);
    const std::string_view name = TrimBlanks(text.substr(0, equals));
    // Handled before FindSetting, so this line never produces an unknown-setting message.
    if (name == kInitialRecordsKey) {
      if (entries) entries->initialRecords = std::string(text.substr(equals + 1));
      continue;
    }
    // A later line for the same setting overwrites the value from an earlier one.
    if (auto error = AssignByName(settings, name, text.substr(equals + 1))) {
      problems.push_back(where + *error);
    }
  }
  return problems;
}

std::string FormatSettings(const ProjectSettings& settings) {
  std::ostringstream text;
  for (const SettingInfo& info : AllSettings()) {
    text << info.name << '=' << SettingValueText(settings, info) << '\n';
  }
  return text.str();
}

std::string FormatSettingsFile(const ProjectSettings& settings, const ProjectFileEntries& entries) {
  std::string text = FormatSettings(settings);
  // An empty entry writes no line, so the file is FormatSettings alone.
  if (!entries.initialRecords.empty()) {
    text += std::string(kInitialRecordsKey) + '=' + entries.initialRecords + '\n';
  }
  return text;
}

}  // namespace tablesmith
