#include "cli/CheckCommand.h"

#include "check/CheckProject.h"
#include "data/DataError.h"
#include "data/Json.h"
#include "model/InputText.h"
#include "play/PlayableProject.h"
#include "run/DataFieldChange.h"
#include "run/OutputPlan.h"
#include "run/ThemeMedia.h"

namespace tablesmith {

Findings CheckFromCli(const ProjectSettings& settings, const FieldList& fields,
                      const std::filesystem::path& mediaFolder,
                      const std::filesystem::path& ownThemes, bool withOutputNames) {
  Findings findings = CheckProject(
      settings, fields, LoadThemes(mediaFolder, ownThemes),
      ownThemes.empty() ? std::vector<std::string>{} : OwnThemeProblems(ownThemes, mediaFolder));
  if (const auto recorded = RecordedFields(settings.OUTPUTFOLDER)) {
    for (Finding& finding : FieldChangeFindings(*recorded, fields)) {
      findings.push_back(std::move(finding));
    }
  }
  if (withOutputNames) {
    for (std::string& problem : CheckOutputPlan(settings, PlanOutputFiles(settings))) {
      findings.push_back(ProjectFinding(Severity::Error, std::move(problem)));
    }
  }
  return findings;
}

Findings CheckOutputFiles(const std::filesystem::path& folder) {
  Findings findings;
  PlayableProject project;
  try {
    project = LoadOutputFolder(folder);
  } catch (const DataError& error) {
    findings.push_back(ProjectFinding(Severity::Error, error.what()));
    return findings;
  }
  for (const agk::CompileError& error : project.program->errors) {
    std::string line = error.lineText;
    line.erase(0, line.find_first_not_of(" \t"));
    findings.push_back(ProjectFinding(
        Severity::Error,
        error.file + ":" + std::to_string(error.line) + ":" + std::to_string(error.column) + ": " +
            error.message +
            (line.empty() ? "" : " (the line reads " + QuotedExcerpt(line, 80) + ")")));
  }
  return findings;
}

std::filesystem::path OwnThemesOfWorkingFolder() {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::current_path(error) / kOwnThemesFolderName;
  return !error && std::filesystem::is_directory(folder, error) ? folder : std::filesystem::path{};
}

std::string FormatFindingsText(const Findings& findings) {
  std::string text;
  for (const Finding& finding : findings) {
    text += std::string(SeverityWord(finding.severity)) + ": " + finding.message + "\n";
  }
  return text;
}

std::string FormatFindingsJson(const Findings& findings) {
  std::string text = "[";
  for (std::size_t i = 0; i < findings.size(); ++i) {
    const Finding& finding = findings[i];
    text += i == 0 ? "\n" : ",\n";
    text += "  {\"severity\": " + JsonString(std::string(SeverityWord(finding.severity))) +
            ", \"setting\": " + (finding.setting.empty() ? "null" : JsonString(finding.setting)) +
            ", \"field\": " + (finding.field ? std::to_string(*finding.field) : "null") +
            ", \"message\": " + JsonString(finding.message) + "}";
  }
  text += findings.empty() ? "]\n" : "\n]\n";
  return text;
}

}  // namespace tablesmith
