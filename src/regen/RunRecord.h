#pragma once

#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "model/FieldDefinition.h"
#include "model/ProjectSettings.h"

namespace tablesmith {

// The tool's own folder inside an output folder. It holds the run record and
// is never an output: no output name can be it, and no record entry may lie in it.
inline constexpr std::string_view kRecordFolderName = ".tablesmith";
inline constexpr std::string_view kRecordFileName = "run-record";

// What the last run into a folder wrote: for each path (relative to the
// output folder, '/' between folders) the exact bytes the tool last put
// there, and the settings and field definitions the run used. A later run
// tells a file the user edited from an older generation by comparing with it,
// and merges with it as the common base.
struct RecordedFile {
  std::string bytes;
  // The instant the file's header comment block was made from, as
  // "YYYY-MM-DD hh:mm:ss"; empty for a file without one. A later run that
  // would write the same text makes it from this instant again, so that a
  // file whose content did not change keeps its bytes.
  std::string headerTime;
  // A file the run was handed rather than generated (the initial records'
  // data file): it is never stale, because a later run may simply not be
  // handed it again.
  bool isExtra = false;
  bool operator==(const RecordedFile&) const = default;
};

struct RunRecord {
  ProjectSettings settings;
  FieldList fields;
  std::map<std::string, RecordedFile> files;  // path -> what was last written there

  const RecordedFile* Find(const std::string& path) const;
  bool operator==(const RunRecord&) const = default;
};

// A record entry that refers to bytes held elsewhere (the run's plan), so
// that a large project's files are not copied once more to be recorded.
struct RecordedFileView {
  std::string_view bytes;
  std::string_view headerTime;
  bool isExtra = false;
};
using RecordedFileViews = std::map<std::string, RecordedFileView>;

// <OUTPUT>/.tablesmith/run-record
std::filesystem::path RunRecordPath(const std::filesystem::path& outputFolder);

// The record's bytes: a version line, then one entry per setting, field and
// file. Each entry is a line "KIND SIZE..." followed by that many chunks of
// the given sizes, each chunk followed by a line feed, so any bytes fit.
std::string FormatRunRecord(const RunRecord& record);
// The same bytes, handed piece by piece to `sink`.
void FormatRunRecord(const ProjectSettings& settings, const FieldList& fields,
                     const RecordedFileViews& files,
                     const std::function<void(std::string_view)>& sink);
// True when a record of these settings, fields and files would equal `record`.
bool RecordEquals(const RunRecord& record, const ProjectSettings& settings, const FieldList& fields,
                  const RecordedFileViews& files);

// Reads a record's bytes. Returns the reason when they are not a record this
// version understands, or hold a path that would leave the output folder.
std::optional<std::string> ParseRunRecord(std::string_view bytes, RunRecord& record);

// The record of a folder: nothing when the folder has none; `problem` names
// the file and the reason when one is there but cannot be read or understood.
struct StoredRecord {
  std::optional<RunRecord> record;
  std::optional<std::string> problem;
};
StoredRecord ReadRunRecord(const std::filesystem::path& outputFolder);

// True when a record path is a plain relative path inside the output folder
// and outside the tool's own folder (no "..", no root, no backslash).
bool IsSafeRecordPath(std::string_view path);

// The header instant as a record keeps it, and back.
std::string FormatHeaderInstant(const std::tm& time);
std::optional<std::tm> ParseHeaderInstant(std::string_view text);

}  // namespace tablesmith
