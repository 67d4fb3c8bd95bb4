/*
 * Checks the planned output files before a run: that OUTPUTFOLDER is set, that no name leads out
 * of it, and that no two names match when case is ignored. CheckOutputPlan applies all three to a
 * whole plan. CheckOutputNamesOf applies the first two for one setting, keeping only files whose
 * name that setting helps make. Both build their sentences through AddEscapingNames, which reports
 * each group of naming settings once.
 */
#include "run/OutputPlan.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "model/InputText.h"
#include "model/Utf8.h"

namespace tablesmith {

std::vector<PlannedFile> PlanOutputFiles(const ProjectSettings& settings) {
  return GeneratedFiles(settings);
}

namespace {

// Why a bare output name would not land inside the output folder, if it would not.
std::optional<std::string> EscapesFolder(const std::string& name) {
  // Both separators are refused on every platform, so "a\b" counts as escaping even where a
  // backslash is an ordinary character.
  if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos) {
    return "holds a path separator";
  }
  const std::filesystem::path path(name);
  // On Windows a name such as "C:x" is not absolute but has a root name, so it too would land on
  // another drive.
  if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) {
    return "is an absolute path";
  }
  // These pass the earlier tests yet denote the folder itself or its parent.
  if (name == "." || name == "..") return "names a folder, not a file";
  return std::nullopt;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string JoinNames(const std::vector<std::string_view>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Three names A, B, C give "A, B and C"; two give "A and B"; one gives "A".
    if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
    text += names[i];
  }
  return text;
}

// Output files that differ only in capitals overwrite each other on the
// file systems of Windows and macOS, so names are compared without case.
std::string FoldCase(std::string_view name) { return AsciiLower(name); }

std::optional<std::string> EmptyFolderProblem(const ProjectSettings& settings) {
  if (!settings.OUTPUTFOLDER.empty()) return std::nullopt;
  return "OUTPUTFOLDER is empty; choose the folder that is to receive the project.";
}

// One sentence per setting (or group of settings) that makes a name leading
// out of the output folder, for the files that `concerns` picks.
template <typename Filter>
void AddEscapingNames(const ProjectSettings& settings, const std::vector<PlannedFile>& plan,
                      Filter concerns, std::vector<std::string>& problems) {
  std::vector<std::vector<std::string_view>> reported;  // one sentence per setting at fault
  for (const PlannedFile& file : plan) {
    if (!concerns(file)) continue;
    if (auto why = EscapesFolder(file.name)) {
      // Files named by the same settings give one sentence, using the first such file's name.
      if (std::find(reported.begin(), reported.end(), file.namedBy) != reported.end()) continue;
      reported.push_back(file.namedBy);
      const std::string setting = file.namedBy.empty() ? "The file name" : JoinNames(file.namedBy);
      std::string value;
      if (!file.namedBy.empty()) {
        // Only the first setting's value is quoted, even when several settings make the name.
        value = " " + Quoted(SettingValueText(settings, *FindSetting(file.namedBy.front())));
      }
      problems.push_back(setting + value + " gives the file name " + Quoted(file.name) +
                         ", which " + *why +
                         " and would be written outside the output folder; use a plain name "
                         "without / or \\.");
    }
  }
}

}  // namespace

std::vector<std::string> CheckOutputNamesOf(const ProjectSettings& settings,
                                            std::string_view name) {
  std::vector<std::string> problems;
  // An empty folder is reported only when the setting asked about is OUTPUTFOLDER itself.
  if (name == "OUTPUTFOLDER") {
    if (auto problem = EmptyFolderProblem(settings)) problems.push_back(*problem);
  }
  AddEscapingNames(
      settings, PlanOutputFiles(settings),
      [&](const PlannedFile& file) {
        return std::find(file.namedBy.begin(), file.namedBy.end(), name) != file.namedBy.end();
      },
      problems);
  return problems;
}

std::vector<std::string> CheckOutputPlan(const ProjectSettings& settings,
                                         const std::vector<PlannedFile>& plan) {
  std::vector<std::string> problems;
  if (auto problem = EmptyFolderProblem(settings)) problems.push_back(*problem);
  AddEscapingNames(
      settings, plan, [](const PlannedFile&) { return true; }, problems);
  std::map<std::string, const PlannedFile*> seen;
  for (const PlannedFile& file : plan) {
    // The first file with a lower-cased name stays in the map; each later one, e.g. "main.agc"
    // after "Main.agc", yields a sentence.
    auto [it, fresh] = seen.emplace(FoldCase(file.name), &file);
    if (fresh) continue;
    std::vector<std::string_view> settingsInvolved = it->second->namedBy;
    settingsInvolved.insert(settingsInvolved.end(), file.namedBy.begin(), file.namedBy.end());
    const std::string who = settingsInvolved.empty() ? "Two outputs" : JoinNames(settingsInvolved);
    // The verb is singular only when exactly one setting is named.
    const char* verb = settingsInvolved.size() == 1 ? " gives" : " give";
    problems.push_back(who + verb + " two output files the same name " + Quoted(file.name) +
                       "; one would overwrite the other. Choose different values.");
  }
  return problems;
}

}  // namespace tablesmith
