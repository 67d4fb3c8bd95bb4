#include <map>
#include <set>

#include "check/AgkNames.h"
#include "check/Rules.h"
#include "generator/DeclaredNames.h"

namespace tablesmith::rules {
namespace {

using Kind = DeclaredName::Kind;
using S = ProjectSettings;

// Each clash by a key that stays the same whatever else is declared, with
// the words that say what the generated program does wrong.
using Clashes = std::map<std::string, std::string>;

Clashes FindClashes(const std::vector<DeclaredName>& names) {
  // Globals, constants, types and functions share one name space; members
  // belong to their type. #constant names are replaced everywhere.
  std::map<std::string, std::vector<const DeclaredName*>> shared, members;
  std::map<std::string, const DeclaredName*> constants;
  for (const DeclaredName& name : names) {
    const std::string folded = FoldAgkCase(name.name);
    if (name.kind == Kind::Member) {
      members[FoldAgkCase(name.owner) + "." + folded].push_back(&name);
    } else {
      shared[folded].push_back(&name);
      if (name.kind == Kind::Constant) constants.emplace(folded, &name);
    }
  }
  Clashes clashes;
  for (const auto& [key, group] : shared) {
    if (group.size() < 2) continue;
    const bool sameSpelling = group[0]->name == group[1]->name;
    clashes.emplace("name " + key, sameSpelling ? "declare " + Quote(group[0]->name) + " twice"
                                                : "declare both " + Quote(group[0]->name) +
                                                      " and " + Quote(group[1]->name) +
                                                      ", one name to AGK, which does not tell "
                                                      "capitals apart");
  }
  for (const auto& [key, group] : members) {
    if (group.size() > 1) {
      clashes.emplace("member " + key, "give the type " + Quote(group[0]->owner) +
                                           " the member " + Quote(group[0]->name) + " twice");
    }
    const auto constant = constants.find(FoldAgkCase(group[0]->name));
    if (constant != constants.end()) {
      clashes.emplace("constant " + key,
                      "use " + Quote(group[0]->name) + " as a member of " +
                          Quote(group[0]->owner) + ", but " + Quote(constant->second->name) +
                          " is a #constant that AGK replaces by its number");
    }
  }
  return clashes;
}

Clashes ClashesOf(const ProjectSettings& settings, const FieldList& fields) {
  return FindClashes(DeclaredNames(settings, fields));
}

// "a, b and c", at most three, then how many more.
std::string JoinWhat(const std::vector<std::string>& what) {
  std::string text;
  const std::size_t shown = std::min<std::size_t>(what.size(), 3);
  for (std::size_t i = 0; i < shown; ++i) {
    if (i > 0) text += i + 1 == shown && what.size() <= 3 ? " and " : ", ";
    text += what[i];
  }
  if (what.size() > 3) text += " and " + std::to_string(what.size() - 3) + " more";
  return text;
}

constexpr const char* kConsequence = ", so the project will not compile";

struct Prefix {
  const char* name;
  std::string S::*member;
};
constexpr Prefix kPrefixes[] = {{"PROGRAMPREFIX", &S::PROGRAMPREFIX},
                                {"LISTPREFIX", &S::LISTPREFIX},
                                {"FORMPREFIX", &S::FORMPREFIX},
                                {"MESSAGEPREFIX", &S::MESSAGEPREFIX}};

bool Reported(const Findings& out, std::string_view setting) {
  return std::any_of(out.begin(), out.end(), [&](const Finding& f) { return f.setting == setting; });
}

// Clashes made by the settings alone: each goes to the prefixes that cause
// it, found by giving one prefix a value no name uses and seeing the clash go.
void ReportSettingClashes(const ProjectSettings& settings, const Clashes& clashes,
                          Findings& out) {
  std::map<std::string, std::vector<std::string>> causes;  // clash key -> prefixes
  for (const Prefix& prefix : kPrefixes) {
    ProjectSettings changed = settings;
    changed.*prefix.member = "zqcheck" + std::string(prefix.name) + "_";
    const Clashes remaining = ClashesOf(changed, {});
    for (const auto& [key, what] : clashes) {
      if (!remaining.count(key)) causes[key].push_back(prefix.name);
    }
  }
  struct Blame {
    std::vector<std::string> what;
    std::set<std::string> partners;  // other prefixes that take part
  };
  std::map<std::string, Blame> bySetting;  // the last prefix that causes a clash reports it
  std::vector<std::string> unexplained;
  for (const auto& [key, what] : clashes) {
    const auto& names = causes[key];
    if (names.empty()) {
      unexplained.push_back(what);
      continue;
    }
    if (std::any_of(names.begin(), names.end(), [&](const auto& n) { return Reported(out, n); })) {
      continue;  // a prefix already reported as unusable causes it
    }
    Blame& blame = bySetting[names.back()];
    blame.what.push_back(what);
    blame.partners.insert(names.begin(), names.end() - 1);
  }
  for (const Prefix& prefix : kPrefixes) {
    const auto found = bySetting.find(prefix.name);
    if (found == bySetting.end()) continue;
    std::string together;
    for (const Prefix& partner : kPrefixes) {
      if (!found->second.partners.count(partner.name)) continue;
      together += together.empty() ? " (together with " : " and ";
      together += std::string(partner.name) + " " + Quote(settings.*partner.member);
    }
    if (!together.empty()) together += ")";
    out.push_back(SettingFinding(Severity::Error, prefix.name,
                                 Quote(settings.*prefix.member) + together +
                                     " makes the generated program " +
                                     JoinWhat(found->second.what) + kConsequence +
                                     "; choose another prefix."));
  }
  if (!unexplained.empty()) {
    out.push_back(ProjectFinding(Severity::Error, "The generated program would " +
                                                      JoinWhat(unexplained) + kConsequence +
                                                      "."));
  }
}

}  // namespace

void CheckDeclaredNames(const ProjectSettings& settings, const FieldList& fields, Findings& out) {
  // Fields whose names are unusable or repeat an earlier name are reported
  // on their own; the rest take part.
  FieldList usable;
  std::set<std::string> seen;
  for (const FieldDefinition& field : fields) {
    if (HasUsableName(field) && seen.insert(FoldAgkCase(field.FIELDNAME)).second) {
      usable.push_back(field);
    }
  }
  const Clashes all = ClashesOf(settings, usable);
  if (all.empty()) return;

  const Clashes base = ClashesOf(settings, {});
  ReportSettingClashes(settings, base, out);
  if (base.size() == all.size()) return;

  // Each further clash belongs to the field whose coming makes it appear.
  Clashes before = base;
  FieldList growing;
  for (const FieldDefinition& field : usable) {
    growing.push_back(field);
    Clashes now = ClashesOf(settings, growing);
    std::vector<std::string> made;
    for (const auto& [key, what] : now) {
      if (!before.count(key)) made.push_back(what);
    }
    if (!made.empty()) {
      out.push_back(FieldFinding(Severity::Error, field, FieldPart::Name,
                                 "this name makes the generated program " + JoinWhat(made) +
                                     kConsequence + "; rename the field."));
    }
    before = std::move(now);
  }
}

}  // namespace tablesmith::rules
