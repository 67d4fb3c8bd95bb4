/*
 * Implements `settings set` and `settings unset`. Both go through every argument and collect
 * changes and problems, so one run reports every problem. Any problem goes to Refuse, which writes
 * nothing and returns exit 2. Otherwise Save writes all the changes in one UpdateSettingsFile call
 * and returns exit 1 when that fails.
 */
#include "cli/SettingsCommands.h"

#include <ostream>

#include "cli/ExitCodes.h"
#include "model/InputText.h"
#include "model/PathText.h"
#include "model/ProjectSettings.h"
#include "model/SettingsFile.h"
#include "run/RunFindings.h"
#include "run/SettingsFileWriter.h"

namespace tablesmith {
namespace {

// Writes the changes, or says why they could not be written.
int Save(const std::filesystem::path& file, const std::vector<SettingsChange>& changes,
         std::ostream& out, std::ostream& err) {
  if (auto error = UpdateSettingsFile(file, changes)) {
    err << "tablesmith-cli: " << *error << '\n';
    return kExitNotWritten;
  }
  for (const SettingsChange& change : changes) {
    if (change.value) {
      out << "Set " << change.name << '=' << *change.value << " in " << PathToUtf8(file) << '\n';
    } else {
      // Only UnsetSettings makes changes without a value, and it keeps only names that FindSetting
      // knows, so dereferencing the lookup is safe. The default shown is that of a default-built
      // ProjectSettings.
      out << "Unset " << change.name << " in " << PathToUtf8(file)
          << " (default: " << SettingValueText(ProjectSettings{}, *FindSetting(change.name))
          << ")\n";
    }
  }
  return kExitDone;
}

int Refuse(const std::vector<std::string>& problems, const std::filesystem::path& file,
           std::ostream& err) {
  for (const std::string& problem : problems) err << "tablesmith-cli: " << problem << '\n';
  err << "tablesmith-cli: nothing was written to " << PathToUtf8(file) << '\n';
  return kExitUsage;
}

}  // namespace

int SetSettings(const std::filesystem::path& file, const std::vector<std::string>& assignments,
                const ThemeShapes& themes, std::ostream& out, std::ostream& err) {
  std::vector<SettingsChange> changes;
  std::vector<std::string> problems;
  for (const std::string& assignment : assignments) {
    const auto equals = assignment.find('=');
    if (equals == std::string::npos) {
      problems.push_back(QuotedExcerpt(assignment) + " is not of the form NAME=VALUE");
      continue;
    }
    const std::string_view text(assignment);
    const std::string name(TrimBlanks(text.substr(0, equals)));
    // A fresh ProjectSettings is used for each assignment, so each value is checked on its own
    // against the defaults, not against earlier assignments.
    ProjectSettings checked;
    // `info` is dereferenced only after AssignByName has accepted the name.
    const SettingInfo* info = FindSetting(name);
    if (auto error = AssignByName(checked, name, text.substr(equals + 1))) {
      problems.push_back(*error);
      continue;
    }
    // One value can be refused for several reasons, and all of them are reported.
    const std::vector<std::string> refused = RefusedSettingValue(checked, *info, themes);
    if (!refused.empty()) {
      problems.insert(problems.end(), refused.begin(), refused.end());
      continue;
    }
    // Numbers are saved as the settings file writes them ("+20" as "20").
    changes.push_back({name, SettingValueText(checked, *info)});
  }
  if (!problems.empty()) return Refuse(problems, file, err);
  return Save(file, changes, out, err);
}

int UnsetSettings(const std::filesystem::path& file, const std::vector<std::string>& names,
                  std::ostream& out, std::ostream& err) {
  std::vector<SettingsChange> changes;
  std::vector<std::string> problems;
  for (const std::string& name : names) {
    if (FindSetting(name)) {
      changes.push_back({name, std::nullopt});
    } else {
      problems.push_back(UnknownSettingMessage(name));
    }
  }
  if (!problems.empty()) return Refuse(problems, file, err);
  return Save(file, changes, out, err);
}

}  // namespace tablesmith
