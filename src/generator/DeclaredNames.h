#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/FieldDefinition.h"
#include "model/ProjectSettings.h"

namespace tablesmith {

// One name that the generated program declares.
struct DeclaredName {
  enum class Kind { Global, Constant, Type, Member, Function };
  Kind kind = Kind::Global;
  std::string name;   // as written in the generated text
  std::string owner;  // for a member: the type it belongs to; empty otherwise
};

// Reads the declarations of one generated file, line by line as its
// generator writes them, into a list of names.
class DeclarationReader {
 public:
  explicit DeclarationReader(std::vector<DeclaredName>& names) : names_(names) {}

  void Read(std::string_view line);

 private:
  void Add(DeclaredName::Kind kind, std::string_view name, std::string owner);

  std::vector<DeclaredName>& names_;
  std::string type_;  // the type whose members follow, while inside Type ... EndType
  bool inBlockComment_ = false;
  bool inRemBlock_ = false;
};

// Runs every generator for the settings and fields and collects the names
// their output declares: globals, #constant names, types with their members,
// and functions. Commented-out code (//, /* */, rem, remstart ... remend)
// declares nothing. Reading the output instead of keeping a list keeps the
// names true whenever a generator changes.
std::vector<DeclaredName> DeclaredNames(const ProjectSettings& settings, const FieldList& fields);

}  // namespace tablesmith
