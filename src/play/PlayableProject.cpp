/*
 * Builds a PlayableProject in one of two ways: from an output folder's files as they are on disk,
 * or from settings and fields generated in memory. Both compile the sources with
 * agk::CompileProject and attach a media reader closure. FolderReader wraps a folder so that each
 * name is read from it as a regular file within the program file size limit. The in-memory project
 * looks for media in three places in order: the bytes given by name, then the theme images, then
 * the media folder.
 */
#include "play/PlayableProject.h"

#include "agk/WriteFolder.h"
#include "data/DataError.h"
#include "generator/GeneratedFiles.h"
#include "generator/LineWriter.h"
#include "model/PathText.h"
#include "regen/RunRecord.h"

namespace tablesmith {
namespace {

// The media folder's files; the engine has checked that the name stays inside
// it. Links are followed (an installed media folder may hold them), FIFOs and
// devices are not read.
agk::MediaReader FolderReader(std::filesystem::path folder) {
  // The folder is moved into the closure, so the reader stays usable after the caller's path is
  // gone.
  return [folder = std::move(folder)](const std::string& name) {
    return ReadRegularFile(folder / PathFromUtf8(name), agk::kProgramFileLimit);
  };
}

}  // namespace

PlayableProject LoadOutputFolder(const std::filesystem::path& folder) {
  agk::SourceSet sources;
  // LoadFolder reports a problem as an optional message, which is thrown here as DataError.
  if (auto problem = agk::SourceSet::LoadFolder(folder, sources)) throw DataError(*problem);
  PlayableProject project;
  project.program = agk::CompileProject(std::move(sources));
  project.readMedia = FolderReader(folder / "media");
  // Without a run record, fields and dataFile stay empty, and a snapshot then reports the data as
  // not known.
  const StoredRecord stored = ReadRunRecord(folder);
  if (stored.record) {
    project.fields = stored.record->fields;
    project.dataFile = stored.record->settings.TABLENAME;
  }
  return project;
}

PlayableProject GenerateInMemory(const ProjectSettings& settings, const FieldList& fields,
                                 const std::filesystem::path& mediaFolder,
                                 std::map<std::string, std::string> mediaFiles,
                                 const std::filesystem::path& themeFolder) {
  agk::SourceSet sources;
  for (const GeneratedFile& file : GeneratedFiles(settings)) {
    sources.Add(file.name, GenerateFileBytes(file.generator, settings, fields, ReadHeaderClock));
  }
  PlayableProject project;
  project.program = agk::CompileProject(std::move(sources));
  project.readMedia = [files = std::move(mediaFiles), folder = FolderReader(mediaFolder),
                       theme = themeFolder.empty() ? std::string() : settings.THEME,
                       themeImages = FolderReader(themeFolder)](const std::string& name) {
    const auto found = files.find(name);
    // Bytes given in mediaFiles win over any file of the same name in the media folder.
    if (found != files.end()) return RegularFileRead{false, found->second, std::nullopt};
    // With THEME "blue", "blue/button.png" is read as "button.png" from themeFolder; "blue" alone
    // and "bluebutton.png" fall through to the media folder. An empty themeFolder leaves theme
    // empty, which turns this branch off.
    if (!theme.empty() && name.size() > theme.size() + 1 &&
        name.compare(0, theme.size(), theme) == 0 &&
        (name[theme.size()] == '/' || name[theme.size()] == '\\')) {
      return themeImages(name.substr(theme.size() + 1));
    }
    return folder(name);
  };
  // The fields are known here without a run record, so snapshots can decode the data file.
  project.fields = fields;
  project.dataFile = settings.TABLENAME;
  return project;
}

}  // namespace tablesmith
