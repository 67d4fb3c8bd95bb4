#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "disk/AtomicFile.h"
#include "model/FieldDefinition.h"
#include "model/ProjectSettings.h"
#include "regen/RunRecord.h"

namespace tablesmith {

// Writes a run's record through a temporary file on a thread of its own
// while the run writes its files, and puts it in place only after them.
// Nothing is written when the record equals the last run's.
//
//   RunRecordWriter record(settings, fields, previous, output);
//   record.Start(steps.recordFiles);   // what the run means to record
//   ... write the files; a failed write changes its entry ...
//   record.Finish(steps.recordFiles, failures);
class RunRecordWriter {
 public:
  RunRecordWriter(const ProjectSettings& settings, const FieldList& fields,
                  const RunRecord* previous, std::filesystem::path output);
  ~RunRecordWriter();  // waits for the thread; an unfinished record is not put in place
  RunRecordWriter(const RunRecordWriter&) = delete;
  RunRecordWriter& operator=(const RunRecordWriter&) = delete;

  // Starts writing the record of `files`, which must stay valid until Finish.
  void Start(const RecordedFileViews& files);
  // Waits for the writing and puts the record in place. When `files` no
  // longer hold what was started (a write failed and its entry went back to
  // the last run's), the record of `files` is written instead. A failure is
  // added to `failures`, naming the record file.
  void Finish(const RecordedFileViews& files, std::vector<std::string>& failures);

 private:
  // Writes the record of `files` under its temporary name and waits until it
  // is on the disk; leaves file_ empty when nothing needs writing.
  std::optional<std::string> WriteTemporary(const RecordedFileViews& files);

  const ProjectSettings& settings_;
  const FieldList& fields_;
  const RunRecord* previous_;
  std::filesystem::path path_;
  RecordedFileViews started_;
  std::unique_ptr<AtomicFile> file_;
  std::optional<std::string> error_;
  std::thread thread_;
};

}  // namespace tablesmith
