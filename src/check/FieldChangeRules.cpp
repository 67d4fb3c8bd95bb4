/*
 * Turns each change between the recorded and current field lists into a project warning that data
 * files written earlier must be migrated.
 */
#include "check/CheckProject.h"
#include "model/FieldChanges.h"

namespace tablesmith {

Findings FieldChangeFindings(const FieldList& recordedFields, const FieldList& fields) {
  Findings findings;
  for (const FieldChange& change : FieldChangesBetween(recordedFields, fields)) {
    Finding finding =
        ProjectFinding(Severity::Warning, DescribeFieldChange(change) +
                                              ": data files written before must be migrated");
    // A removed field has no current ID, so its finding stays project-wide.
    if (change.kind != FieldChange::Kind::Removed) finding.field = change.after.ID;
    findings.push_back(std::move(finding));
  }
  return findings;
}

}  // namespace tablesmith
