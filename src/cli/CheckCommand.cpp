/*
 * Backs the `check` command. CheckFromCli runs the same run check as the wizard, against the
 * environment's themes and the fields recorded in the output folder. CheckOutputFiles turns
 * compile errors of files on disk into findings. The format functions render findings as text
 * lines or as a JSON array.
 */
#include "cli/CheckCommand.h"

#include "data/DataError.h"
#include "data/DataFieldChange.h"
#include "data/Json.h"
#include "play/OutputFolderCheck.h"

namespace tablesmith {

RunFindings CheckFromCli(const ProjectSettings& settings, const FieldList& fields,
                         const RunEnvironment& environment) {
  CheckBasis basis = LoadCheckBasis(environment);
  // The recorded fields are set after the basis is loaded, so the check compares the fields with
  // those of the last run in OUTPUTFOLDER.
  basis.recordedFields = RecordedFields(settings.OUTPUTFOLDER);
  return CheckRun(settings, fields, basis);
}

Findings CheckOutputFiles(const std::filesystem::path& folder) {
  Findings findings;
  try {
    for (std::string& sentence : OutputFolderCompileErrors(folder)) {
      findings.push_back(ProjectFinding(Severity::Error, std::move(sentence)));
    }
  } catch (const DataError& error) {
    findings.push_back(ProjectFinding(Severity::Error, error.what()));
  }
  return findings;
}

std::string FormatFindingsText(const Findings& findings) {
  std::string text;
  for (const Finding& finding : findings) {
    text += std::string(SeverityWord(finding.severity)) + ": " + finding.message + "\n";
  }
  return text;
}

std::string FormatCheckText(const Findings& findings) {
  return findings.empty() ? std::string("No problems.\n") : FormatFindingsText(findings);
}

std::string FormatFindingsJson(const Findings& findings) {
  std::string text = "[";
  for (std::size_t i = 0; i < findings.size(); ++i) {
    const Finding& finding = findings[i];
    // For example, no findings give "[]\n" and two give "[\n  {…},\n  {…}\n]\n". The separator
    // goes before each object and the closing bracket gets its own line only when there are
    // objects.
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
