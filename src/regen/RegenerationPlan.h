#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "regen/RunRecord.h"

namespace tablesmith {

// How one output of a run stands against the disk and the last run's record.
enum class FileClass {
  Create,     // not on disk
  Identical,  // on disk with the same bytes: not rewritten, its time stamp stays
  Update,     // on disk as the last run wrote it, new bytes differ: replaced
  Edited,     // on disk, but not what the last run wrote (or no record of it)
  Stale,      // written by the last run, not written by this one
};

// "create", "identical", "update", "edited", "stale".
std::string_view FileClassName(FileClass fileClass);

// An output's bytes as this run makes them, before anything reaches the disk.
struct GeneratedOutput {
  std::string path;  // relative to the output folder, '/' between folders
  std::string bytes;
  bool isText = true;      // a generated text file (mergeable); false for an image
  std::string headerTime;  // the instant of its header comment block (see RecordedFile)
  bool isExtra = false;    // handed to the run, not generated (see RecordedFile)
};

struct PlannedOutput {
  std::string path;
  FileClass fileClass = FileClass::Create;
  bool isText = true;
  std::string generated;                // this run's bytes (empty for a stale file)
  std::string headerTime;               // the instant they were made from
  std::optional<std::string> onDisk;    // the file as it is now, when there is one
  std::optional<std::string> recorded;  // what the last run wrote there, when recorded
  std::string recordedHeaderTime;       // the instant the recorded bytes were made from
  bool isExtra = false;

  // An edited file for which this run brings nothing new (it would write what
  // the last run wrote): nothing to decide; the user's version stays unless
  // the policy is to overwrite.
  bool BringsNothingNew() const {
    return fileClass == FileClass::Edited && recorded && *recorded == generated;
  }
  // An edited file that this run would change: the conflict policy decides.
  bool NeedsDecision() const { return fileClass == FileClass::Edited && !BringsNothingNew(); }
  // A stale file that the user changed after the last run wrote it.
  bool IsEditedStale() const { return fileClass == FileClass::Stale && onDisk != recorded; }
};

// Every output of a run, classed, in the order they are written, followed by
// the stale files.
struct RegenerationPlan {
  std::vector<PlannedOutput> entries;
  std::optional<RunRecord> record;           // the last run's record, when there is one
  std::optional<std::string> recordProblem;  // a record that could not be used
  std::vector<std::string> failures;         // existing files that could not be read

  std::size_t Count(FileClass fileClass) const;
  bool NeedsDecision() const;  // some edited file would be changed
  bool HasStale() const;
  // One sentence per edited file that this run would change.
  std::vector<std::string> DecisionReasons() const;
};

// Classes the outputs against the files in the output folder and the record.
// Reads, never writes. A stale file already gone from the disk is left out; a
// stale path that differs only in capitals from an output is the same file on
// some systems and is not stale.
RegenerationPlan PlanRegeneration(const std::filesystem::path& outputFolder,
                                  std::vector<GeneratedOutput> outputs, StoredRecord stored);

// One line per entry: the class, padded, then the path.
std::string FormatPlan(const RegenerationPlan& plan);

}  // namespace tablesmith
