#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "check/AgkNames.h"
#include "check/Rules.h"
#include "generator/DeclaredNames.h"
#include "model/Utf8.h"

namespace tablesmith::rules {
namespace {

using Kind = DeclaredName::Kind;
using S = ProjectSettings;

// Each clash by a key that stays the same whatever else is declared, with
// the words that say what the generated program does wrong.
using Clashes = std::map<std::string, std::string>;

// Names that AGK takes for the same: globals, constants, types and functions
// share one name space; members belong to their type.
std::string KeyOf(const DeclaredName& name) {
  return name.kind == Kind::Member
             ? "member " + FoldAgkCase(name.owner) + "." + FoldAgkCase(name.name)
             : "name " + FoldAgkCase(name.name);
}

// A hash of text with capitals folded, as AGK compares names.
std::size_t FoldedHash(std::string_view text, std::size_t hash = 14695981039346656037ull) {
  for (char c : text) {
    hash ^= static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    hash *= 1099511628211ull;
  }
  return hash;
}

// Names by the key AGK takes them by (see KeyOf), compared without making
// the key: a run may declare hundreds of thousands of names.
struct SameKey {
  bool operator()(const DeclaredName* a, const DeclaredName* b) const {
    const bool member = a->kind == Kind::Member;
    return member == (b->kind == Kind::Member) && SameIgnoringCase(a->name, b->name) &&
           (!member || SameIgnoringCase(a->owner, b->owner));
  }
};
struct KeyHash {
  std::size_t operator()(const DeclaredName* name) const {
    return name->kind == Kind::Member ? FoldedHash(name->owner, FoldedHash(name->name) ^ 1)
                                      : FoldedHash(name->name);
  }
};
struct FoldedTextHash {
  std::size_t operator()(std::string_view text) const { return FoldedHash(text); }
};
struct SameFoldedText {
  bool operator()(std::string_view a, std::string_view b) const { return SameIgnoringCase(a, b); }
};

Clashes FindClashes(const std::vector<DeclaredName>& names) {
  // Unordered: each group gives its own clash keys, so the order in which
  // the groups are visited changes nothing. A clash tells the first two
  // names of a key only: no list per key.
  struct Group {
    const DeclaredName* first = nullptr;
    const DeclaredName* second = nullptr;
    std::size_t count = 0;
  };
  std::unordered_map<const DeclaredName*, Group, KeyHash, SameKey> groups;
  groups.reserve(names.size());
  // The #constant names, the first of each (capitals folded).
  std::unordered_map<std::string_view, const DeclaredName*, FoldedTextHash, SameFoldedText>
      constants;
  for (const DeclaredName& name : names) {
    Group& group = groups[&name];
    if (group.count == 0) group.first = &name;
    if (group.count == 1) group.second = &name;
    ++group.count;
    if (name.kind == Kind::Constant) constants.emplace(name.name, &name);
  }
  Clashes clashes;
  for (const auto& [any, group] : groups) {
    const DeclaredName& first = *group.first;
    const bool member = first.kind == Kind::Member;
    const auto constant = member ? constants.find(first.name) : constants.end();
    if (group.count == 1 && constant == constants.end()) continue;
    const std::string key = KeyOf(first);
    if (group.count > 1 && member) {
      clashes.emplace(key, "give the type " + Quote(first.owner) + " the member " +
                               Quote(first.name) + " twice");
    } else if (group.count > 1) {
      const DeclaredName& second = *group.second;
      clashes.emplace(key, first.name == second.name
                               ? "declare " + Quote(first.name) + " twice"
                               : "declare both " + Quote(first.name) + " and " +
                                     Quote(second.name) +
                                     ", one name to AGK, which does not tell capitals apart");
    }
    // A #constant name is replaced by its number wherever it stands.
    if (constant != constants.end()) {
      clashes.emplace("constant " + key.substr(std::string_view("member ").size()),
                      "use " + Quote(first.name) + " as a member of " + Quote(first.owner) +
                          ", but " + Quote(constant->second->name) +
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
  return std::any_of(out.begin(), out.end(),
                     [&](const Finding& f) { return f.setting == setting; });
}

// Clashes made by the settings alone: each goes to the prefixes that cause
// it, found by giving one prefix a value no name uses and seeing the clash go.
void ReportSettingClashes(const ProjectSettings& settings, const Clashes& clashes, Findings& out) {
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
    out.push_back(SettingFinding(
        Severity::Error, prefix.name,
        Quote(settings.*prefix.member) + together + " makes the generated program " +
            JoinWhat(found->second.what) + kConsequence + "; choose another prefix."));
  }
  if (!unexplained.empty()) {
    out.push_back(ProjectFinding(Severity::Error, "The generated program would " +
                                                      JoinWhat(unexplained) + kConsequence + "."));
  }
}

}  // namespace

void CheckDeclaredNames(const ProjectSettings& settings, const FieldList& fields, Findings& out,
                        const std::vector<DeclaredName>* declaredNames) {
  // Fields whose names are unusable or repeat an earlier name are reported
  // on their own; the rest take part.
  FieldList usable;
  std::unordered_set<std::string> seen;
  seen.reserve(fields.size());
  for (const FieldDefinition& field : fields) {
    if (HasUsableName(field) && seen.insert(FoldAgkCase(field.FIELDNAME)).second) {
      usable.push_back(field);
    }
  }
  // The caller's names hold for every field: usable when every field is.
  const Clashes all = declaredNames && usable.size() == fields.size() ? FindClashes(*declaredNames)
                                                                      : ClashesOf(settings, usable);
  if (all.empty()) return;

  const std::vector<DeclaredName> baseNames = DeclaredNames(settings, {});
  const Clashes base = FindClashes(baseNames);
  ReportSettingClashes(settings, base, out);
  if (base.size() == all.size()) return;

  // The names one field adds, learnt once from a field with a name no
  // generator uses, then made for each field by putting its name in.
  std::map<std::string, std::vector<std::size_t>> contributors;  // key -> indexes in usable
  const std::string marker = "zqfieldmarkerzq";
  std::vector<DeclaredName> added;
  for (const DeclaredName& name : DeclaredNames(settings, {{1, "", marker, "Integer"}})) {
    if (name.name.find(marker) != std::string::npos ||
        name.owner.find(marker) != std::string::npos) {
      added.push_back(name);
    }
  }
  for (std::size_t i = 0; i < usable.size(); ++i) {
    for (DeclaredName name : added) {
      for (std::string* text : {&name.name, &name.owner}) {
        const auto at = text->find(marker);
        if (at != std::string::npos) text->replace(at, marker.size(), usable[i].FIELDNAME);
      }
      contributors[KeyOf(name)].push_back(i);
    }
  }
  std::set<std::string> baseKeys;
  for (const DeclaredName& name : baseNames) baseKeys.insert(KeyOf(name));

  // A clash goes to the fields that make it: every one of them when the
  // name clashes with the settings' own names or a #constant, else all but
  // the first field that declares it.
  std::map<std::size_t, std::vector<std::string>> blamed;
  for (const auto& [key, what] : all) {
    if (base.count(key)) continue;
    const bool constant = key.rfind("constant ", 0) == 0;
    const std::string declared =
        constant ? "member " + key.substr(std::string_view("constant ").size()) : key;
    const std::vector<std::size_t>& makers = contributors[declared];
    if (makers.empty()) continue;
    const bool everyOne = constant || baseKeys.count(declared) || makers.size() == 1;
    for (std::size_t k = everyOne ? 0 : 1; k < makers.size(); ++k) {
      blamed[makers[k]].push_back(what);
    }
  }
  for (const auto& [index, what] : blamed) {
    out.push_back(FieldFinding(Severity::Error, usable[index], FieldPart::Name,
                               "this name makes the generated program " + JoinWhat(what) +
                                   kConsequence + "; rename the field."));
  }
}

}  // namespace tablesmith::rules
