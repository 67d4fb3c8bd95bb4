#include "check/CheckProject.h"

#include <algorithm>

#include "check/Rules.h"

namespace tablesmith {

Findings CheckProject(const ProjectSettings& settings, const FieldList& fields,
                      const ThemeShapes& themes, const std::vector<std::string>& themeProblems,
                      const std::vector<DeclaredName>* declaredNames) {
  Findings findings;
  for (const std::string& problem : themeProblems) {
    findings.push_back(ProjectFinding(Severity::Warning, problem));
  }
  rules::CheckSettingValues(settings, themes, findings);
  rules::CheckScreenLayout(settings, fields, themes, findings);
  rules::CheckFieldDefinitions(settings, fields, findings);
  rules::CheckDeclaredNames(settings, fields, findings, declaredNames);
  // Settings first, then fields in store order, then the project; the order
  // of the rules within each stays.
  auto rank = [&](const Finding& f) -> std::size_t {
    if (!f.setting.empty()) return 0;
    if (!f.field) return fields.size() + 1;
    const auto at = std::find_if(fields.begin(), fields.end(),
                                 [&](const FieldDefinition& d) { return d.ID == *f.field; });
    return 1 + static_cast<std::size_t>(at - fields.begin());
  };
  std::stable_sort(findings.begin(), findings.end(),
                   [&](const Finding& a, const Finding& b) { return rank(a) < rank(b); });
  return findings;
}

Findings CheckSettingValue(const ProjectSettings& settings, std::string_view name,
                           const ThemeShapes& themes) {
  // Every error among the setting rules is about one value alone, so the
  // rules run over the whole settings and only that value's errors are kept.
  Findings all;
  rules::CheckSettingValues(settings, themes, all);
  Findings about;
  std::copy_if(all.begin(), all.end(), std::back_inserter(about), [&](const Finding& f) {
    return f.severity == Severity::Error && f.setting == name;
  });
  return about;
}

Findings FindingsAboutField(const Findings& findings, std::int32_t id) {
  Findings about;
  std::copy_if(findings.begin(), findings.end(), std::back_inserter(about),
               [&](const Finding& f) { return f.field == id; });
  return about;
}

}  // namespace tablesmith
