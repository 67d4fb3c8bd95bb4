/*
 * Builds findings about a field, a setting or the whole project, each with a message made of a
 * subject and the detail, and counts findings by severity.
 */
#include "check/Finding.h"

#include <algorithm>

namespace tablesmith {

std::string Quote(std::string_view text) { return "'" + std::string(text) + "'"; }

Finding FieldFinding(Severity severity, const FieldDefinition& field, FieldPart part,
                     std::string detail) {
  // The subject names the field by ID and quoted name, e.g. "Field 3 'type'", or uses "(no name)"
  // when the name is empty.
  std::string subject = "Field " + std::to_string(field.ID) + " " +
                        (field.FIELDNAME.empty() ? "(no name)" : Quote(field.FIELDNAME));
  // message is filled in after construction because it joins the subject with the detail already
  // moved into the finding.
  Finding finding{severity, {}, field.ID, part, std::move(detail), {}};
  finding.message = subject + ": " + finding.detail;
  return finding;
}

Finding SettingFinding(Severity severity, std::string_view setting, std::string detail) {
  Finding finding{severity,        std::string(setting), std::nullopt,
                  FieldPart::None, std::move(detail),    {}};
  finding.message = finding.setting + ": " + finding.detail;
  return finding;
}

Finding ProjectFinding(Severity severity, std::string detail) {
  Finding finding{severity, {}, std::nullopt, FieldPart::None, std::move(detail), {}};
  finding.message = finding.detail;
  return finding;
}

bool HasErrors(const Findings& findings) { return CountOf(findings, Severity::Error) > 0; }

std::size_t CountOf(const Findings& findings, Severity severity) {
  return static_cast<std::size_t>(std::count_if(
      findings.begin(), findings.end(), [&](const Finding& f) { return f.severity == severity; }));
}

// Any severity other than Error reads as "warning".
std::string_view SeverityWord(Severity severity) {
  return severity == Severity::Error ? "error" : "warning";
}

}  // namespace tablesmith
