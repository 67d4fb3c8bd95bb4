#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "generator/Generators.h"
#include "model/ProjectSettings.h"

namespace tablesmith {

// One kind of generated file: how its name is made from the settings (empty
// when the project has no such file), the generator that writes it, the
// setting its name is made from (empty: a fixed name), and whether it holds
// AGK BASIC whose declarations take part in the check's name-clash rules.
struct GeneratedFileKind {
  std::string (*name)(const ProjectSettings& settings);
  Generator generator;
  std::string_view namedBy;
  bool declaresNames;
};

// Every kind of generated file, in the order a run writes them. A new
// generated file is one row here and its Write function: the run writes it
// and the check's output-name and declared-name rules see it.
std::span<const GeneratedFileKind> GeneratedFileKinds();

// One output file of a project: its bare name inside OUTPUTFOLDER, the
// generator that writes it, the settings its name is made from (for error
// messages), and whether its declarations take part in the name-clash rules.
struct GeneratedFile {
  std::string name;
  Generator generator = nullptr;
  std::vector<std::string_view> namedBy;
  bool declaresNames = false;
};

// The project's generated files in the order they are written. The startup
// file is left out when AGKVERSION names neither edition.
std::vector<GeneratedFile> GeneratedFiles(const ProjectSettings& settings);

// The bytes of one file as they go on disk, made by its generator with the
// clock of its header. `onLine` sees each line as it is made; `expectedSize`
// is reserved first.
std::string GenerateFileBytes(Generator generator, const ProjectSettings& settings,
                              const FieldList& fields, Clock clock,
                              const LineWriter::LineSink& onLine = {},
                              std::size_t expectedSize = 0);

// True when `files` hold every kind of file that declares names, so that the
// names read from their text are all that DeclaredNames finds.
bool HoldsEveryDeclaringFile(const std::vector<GeneratedFile>& files);

// PROJECTNAME, with ".agk" appended unless it already ends in exactly ".agk"
// (trailing spaces not counted, capitals counted).
std::string ProjectFileName(const ProjectSettings& settings);

}  // namespace tablesmith
