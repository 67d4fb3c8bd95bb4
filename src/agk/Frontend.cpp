/*
 * Builds a CompiledProgram from a SourceSet: it parses, resolves names only when parsing reported
 * no errors, fills in the source line of each error that has none, and sorts the errors by file
 * and line. The Describe methods format compile errors as file:line:column with the source line
 * below, and runtime errors as file:line.
 */
#include "agk/Frontend.h"

#include <algorithm>

#include "agk/Parser.h"
#include "agk/Resolver.h"

namespace tablesmith::agk {

std::shared_ptr<CompiledProgram> CompileProject(SourceSet sources) {
  auto compiled = std::make_shared<CompiledProgram>();
  compiled->sources = std::move(sources);
  compiled->program = ParseProgram(compiled->sources, compiled->errors);
  // Names are resolved only in a program whose every statement was read.
  if (compiled->errors.empty()) {
    ResolveProgram(compiled->program, compiled->sources, compiled->errors);
  }
  for (CompileError& error : compiled->errors) {
    if (error.lineText.empty()) error.lineText = compiled->sources.Line(error.file, error.line);
  }
  // A stable sort keeps errors on the same line in the order they were found; columns are not
  // compared.
  std::stable_sort(compiled->errors.begin(), compiled->errors.end(),
                   [](const CompileError& a, const CompileError& b) {
                     return a.file != b.file ? a.file < b.file : a.line < b.line;
                   });
  return compiled;
}

std::string CompileError::Describe() const {
  std::string text =
      file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": error: " + message;
  if (!lineText.empty()) text += "\n    " + lineText;
  return text;
}

std::string RuntimeError::Describe() const {
  return File() + ":" + std::to_string(Line()) + ": " + what();
}

}  // namespace tablesmith::agk
