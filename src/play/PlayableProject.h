#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "agk/Engine.h"
#include "agk/Frontend.h"
#include "model/FieldDefinition.h"
#include "model/ProjectSettings.h"

namespace tablesmith {

// A generated program ready to play: its compiled sources, where its images
// come from, and what is known of its table (to decode the data file).
struct PlayableProject {
  std::shared_ptr<const agk::CompiledProgram> program;
  agk::MediaReader readMedia;
  FieldList fields;      // empty when the folder has no run record
  std::string dataFile;  // TABLENAME, "" when unknown
};

// The files of an output folder as they are on disk, the user's edits
// included; the fields and data file name come from its run record. Throws
// DataError when the folder holds no program.
PlayableProject LoadOutputFolder(const std::filesystem::path& folder);

// The program of the settings and fields, generated in memory; images come
// from the theme folders of `mediaFolder`, and `mediaFiles` (by their name in
// the media folder) come first: the initial records' data file. With
// `themeFolder` (a project's own theme, where a run would copy it from), the
// images of THEME come from there.
PlayableProject GenerateInMemory(const ProjectSettings& settings, const FieldList& fields,
                                 const std::filesystem::path& mediaFolder,
                                 std::map<std::string, std::string> mediaFiles = {},
                                 const std::filesystem::path& themeFolder = {});

}  // namespace tablesmith
