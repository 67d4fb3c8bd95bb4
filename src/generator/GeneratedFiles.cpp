/*
 * Holds the fixed table of generated file kinds, each pairing a name function of the settings with
 * its generator, the setting that names it and whether it declares names. GeneratedFiles turns the
 * table into one project's files and drops kinds whose name comes out empty. GenerateFileBytes
 * runs one generator and gathers its lines as disk bytes, passing each line to an optional
 * observer.
 */
#include "generator/GeneratedFiles.h"

#include <algorithm>
#include <array>

#include "model/Utf8.h"

namespace tablesmith {
namespace {

using S = ProjectSettings;

// Only two editions have a startup file; any other edition gets an empty name, which
// GeneratedFiles skips.
std::string StartupName(const S& s) {
  if (IsEdition(s, kAgkClassic)) return "startup.inc";
  if (IsEdition(s, kAgkStudio)) return "startup.scene";
  return "";
}

// The array size must equal the entry count; this order is the order of the GeneratedFiles result.
const std::array<GeneratedFileKind, 12> kKinds = {{
    {StartupName, WriteStartupFiles, "", true},
    {[](const S& s) { return s.PROGRAMPREFIX + "globals.inc"; }, WriteGlobalsInc, "PROGRAMPREFIX",
     true},
    {[](const S&) { return std::string("constants.inc"); }, WriteConstantsInc, "", true},
    {[](const S& s) { return s.PROGRAMPREFIX + "fileutils.inc"; }, WriteFileUtilsInc,
     "PROGRAMPREFIX", true},
    {[](const S&) { return std::string("main.agc"); }, WriteMainAgc, "", true},
    // The project file lists the sources; it declares nothing.
    {ProjectFileName, WriteProjectFile, "PROJECTNAME", false},
    {[](const S& s) { return s.FORMPREFIX + ".inc"; }, WriteFormInc, "FORMPREFIX", true},
    {[](const S& s) { return s.FORMPREFIX + "input.inc"; }, WriteFormInputInc, "FORMPREFIX", true},
    {[](const S& s) { return s.LISTPREFIX + ".inc"; }, WriteListInc, "LISTPREFIX", true},
    {[](const S& s) { return s.LISTPREFIX + "input.inc"; }, WriteListInputInc, "LISTPREFIX", true},
    {[](const S& s) { return s.MESSAGEPREFIX + ".inc"; }, WriteMessagePopupInc, "MESSAGEPREFIX",
     true},
    {[](const S& s) { return s.MESSAGEPREFIX + "input.inc"; }, WriteMessagePopupInputInc,
     "MESSAGEPREFIX", true},
}};

}  // namespace

std::span<const GeneratedFileKind> GeneratedFileKinds() { return kKinds; }

std::vector<GeneratedFile> GeneratedFiles(const ProjectSettings& settings) {
  std::vector<GeneratedFile> files;
  files.reserve(kKinds.size());
  for (const GeneratedFileKind& kind : kKinds) {
    std::string name = kind.name(settings);
    if (name.empty()) continue;  // no such file in this project
    std::vector<std::string_view> namedBy;
    if (!kind.namedBy.empty()) namedBy.push_back(kind.namedBy);
    files.push_back({std::move(name), kind.generator, std::move(namedBy), kind.declaresNames});
  }
  return files;
}

std::string GenerateFileBytes(Generator generator, const ProjectSettings& settings,
                              const FieldList& fields, Clock clock,
                              const LineWriter::LineSink& onLine, std::size_t expectedSize) {
  std::string bytes;
  // expectedSize is only a capacity hint; the string grows past it as needed.
  bytes.reserve(expectedSize);
  LineWriter writer(std::move(clock), [&](std::string_view line) {
    AppendLineForDisk(bytes, line);
    if (onLine) onLine(line);
  });
  generator(settings, fields, writer);
  return bytes;
}

bool HoldsEveryDeclaringFile(const std::vector<GeneratedFile>& files) {
  const auto declaring = [](const auto& file) { return file.declaresNames; };
  // Counts are compared, not names, so a project without the startup file, which declares names,
  // makes this false.
  return std::count_if(files.begin(), files.end(), declaring) ==
         std::count_if(kKinds.begin(), kKinds.end(), declaring);
}

std::string ProjectFileName(const ProjectSettings& settings) {
  const std::string_view trimmed = WithoutTrailingSpaces(settings.PROJECTNAME);
  // Trailing spaces are ignored for the test, but the name is returned untouched: "Demo.agk "
  // stays as it is while "Demo" becomes "Demo.agk".
  const bool endsInAgk = trimmed.size() >= 4 && trimmed.substr(trimmed.size() - 4) == ".agk";
  return endsInAgk ? settings.PROJECTNAME : settings.PROJECTNAME + ".agk";
}

}  // namespace tablesmith
