#include "play/PlayableProject.h"

#include <fstream>
#include <sstream>

#include "data/DataError.h"
#include "generator/LineWriter.h"
#include "regen/RunRecord.h"
#include "run/OutputPlan.h"

namespace tablesmith {
namespace {

agk::MediaReader FolderReader(std::filesystem::path folder) {
  return [folder = std::move(folder)](const std::string& name) -> std::optional<std::string> {
    std::ifstream in(folder / name, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  };
}

}  // namespace

PlayableProject LoadOutputFolder(const std::filesystem::path& folder) {
  agk::SourceSet sources;
  if (auto problem = agk::SourceSet::LoadFolder(folder, sources)) throw DataError(*problem);
  PlayableProject project;
  project.program = agk::CompileProject(std::move(sources));
  project.readMedia = FolderReader(folder / "media");
  const StoredRecord stored = ReadRunRecord(folder);
  if (stored.record) {
    project.fields = stored.record->fields;
    project.dataFile = stored.record->settings.TABLENAME;
  }
  return project;
}

PlayableProject GenerateInMemory(const ProjectSettings& settings, const FieldList& fields,
                                 const std::filesystem::path& mediaFolder,
                                 std::map<std::string, std::string> mediaFiles) {
  agk::SourceSet sources;
  for (const PlannedFile& file : PlanOutputFiles(settings)) {
    sources.Add(file.name, GenerateFileBytes(file.generator, settings, fields, ReadHeaderClock));
  }
  PlayableProject project;
  project.program = agk::CompileProject(std::move(sources));
  project.readMedia = [files = std::move(mediaFiles), folder = FolderReader(mediaFolder)](
                          const std::string& name) -> std::optional<std::string> {
    const auto found = files.find(name);
    if (found != files.end()) return found->second;
    return folder(name);
  };
  project.fields = fields;
  project.dataFile = settings.TABLENAME;
  return project;
}

}  // namespace tablesmith
