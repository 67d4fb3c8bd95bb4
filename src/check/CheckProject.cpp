#include "check/CheckProject.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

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
  // of the rules within each stays. Each finding's place is looked up once,
  // so that a large store whose every field draws a finding sorts quickly.
  std::unordered_map<std::int32_t, std::size_t> placeOfId;
  placeOfId.reserve(fields.size());
  for (std::size_t i = 0; i < fields.size(); ++i) placeOfId.emplace(fields[i].ID, i);
  auto rank = [&](const Finding& f) -> std::size_t {
    if (!f.setting.empty()) return 0;
    if (!f.field) return fields.size() + 1;
    const auto at = placeOfId.find(*f.field);
    return 1 + (at == placeOfId.end() ? fields.size() : at->second);
  };
  std::vector<std::pair<std::size_t, Finding>> ranked;
  ranked.reserve(findings.size());
  for (Finding& finding : findings) ranked.emplace_back(rank(finding), std::move(finding));
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  findings.clear();
  for (auto& [place, finding] : ranked) findings.push_back(std::move(finding));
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
