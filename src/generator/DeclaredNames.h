#pragma once

#include <string>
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

// Runs every generator for the settings and fields and collects the names
// their output declares: globals, #constant names, types with their members,
// and functions. Commented-out code (//, /* */, rem, remstart ... remend)
// declares nothing. Reading the output instead of keeping a list keeps the
// names true whenever a generator changes.
std::vector<DeclaredName> DeclaredNames(const ProjectSettings& settings, const FieldList& fields);

}  // namespace tablesmith
