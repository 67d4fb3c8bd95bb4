#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "disk/OutputFolderLock.h"
#include "generator/LineWriter.h"
#include "model/FieldDefinition.h"
#include "model/ProjectSettings.h"
#include "regen/ConflictPolicy.h"
#include "regen/RegenerationPlan.h"
#include "run/ExtraOutput.h"
#include "run/IncompleteRunMessage.h"

namespace tablesmith {

// What a front end learns while a run works. The desktop shows a progress
// window per file; the command line prints a line per file.
class RunObserver {
 public:
  virtual ~RunObserver() = default;
  // A generated file is about to be put on disk; it has `lineCount` lines.
  virtual void FileStarted(const std::string& fileName, std::size_t lineCount) {
    (void)fileName;
    (void)lineCount;
  }
  // `linesWritten` lines of the current file are on disk.
  virtual void LinesWritten(std::size_t linesWritten) { (void)linesWritten; }
  // The current file is done (written or failed).
  virtual void FileFinished(const std::string& fileName) { (void)fileName; }
  // Asked before anything is written, when the policy is Ask and the plan has
  // edited files this run would change or stale files it would remove. Returns
  // the policy for this run, or nothing to cancel it. Without a person to ask,
  // a run with edited files to change is refused; stale files alone go ahead.
  virtual std::optional<ConflictPolicy> ChooseConflictPolicy(const RegenerationPlan& plan) {
    if (plan.NeedsDecision()) return std::nullopt;
    return ConflictPolicy::Keep;
  }
};

struct RunOptions {
  ConflictPolicy onConflict = ConflictPolicy::Ask;
};

// Where a run takes what it does not get from the user.
struct RunEnvironment {
  std::filesystem::path mediaFolder;  // holds one folder of twenty images per theme
  Clock clock = ReadHeaderClock;      // read once per header comment block
  // How long a run waits while another run writes into the same folder.
  std::chrono::milliseconds lockWait = kOutputLockWait;
  // The project's own themes (<project folder>/themes), found beside those of
  // the media folder; empty: none.
  std::filesystem::path ownThemes{};
};

struct RunReport {
  enum class Outcome {
    Done,        // every folder, image and file was written
    Incomplete,  // the run went through, but something could not be written
    Refused,     // the settings would break the output; nothing was written
  };
  Outcome outcome = Outcome::Done;
  // The text of the final message box: FinalMessage for a complete run,
  // IncompleteRunMessage for an incomplete one; a refused run says why.
  std::string message;
  // One sentence per refusal reason, or per failure of an incomplete run
  // (its root cause first); `shortfall` holds the same failures by role.
  std::vector<std::string> failures;
  RunShortfall shortfall;
  std::vector<std::string> filesWritten;  // bare names, in the order written
  RegenerationPlan plan;                  // how each output stood before the run
  RegenerationCounts counts;              // what the run did, once it ran
  std::vector<std::string> attention;     // files written that need the user's look
  // The counts and side files in sentences (SummaryText); empty when refused.
  // Shown after the final message, which stays as it is.
  std::string summary;
  // The folder held the marker of an earlier run that never completed.
  bool previousRunInterrupted = false;
};

// What a run would do, found without writing anything: either the reasons it
// would be refused, or its plan.
struct RunPreview {
  std::vector<std::string> refusals;
  std::vector<std::string> failures;  // theme images that cannot be read
  RegenerationPlan plan;
};
RunPreview PreviewRun(const ProjectSettings& settings, const FieldList& fields,
                      const RunEnvironment& environment,
                      const std::vector<ExtraOutput>& extras = {});

// The final message of a run, before any list of failures.
std::string FinalMessage(const ProjectSettings& settings);

// Writes the complete project into OUTPUTFOLDER: the folders, the images of
// the theme that THEME names (media/<THEME>) and every output file, each by
// its generator. The inputs are checked first and nothing is written when
// they cannot be represented. Every output is made in memory and classed
// against the disk and the folder's run record; then, holding the folder's
// lock and with the folder marked while it writes, only what the plan and the
// policy say is written (as one durable batch), stale files are removed, and
// the run record is written last. The `extras` (such as the data file of
// initial records) are checked with the output names before anything is
// written and classed like the other outputs.
RunReport GenerateProject(const ProjectSettings& settings, const FieldList& fields,
                          const RunEnvironment& environment, RunObserver* observer = nullptr,
                          const std::vector<ExtraOutput>& extras = {},
                          const RunOptions& options = {});

// Puts the lines of one file on disk in the generated-file format, through a
// temporary file, reporting progress per line. Returns the reason on failure.
std::optional<std::string> ExportFile(const std::vector<std::string>& lines,
                                      const std::filesystem::path& target,
                                      RunObserver* observer = nullptr);

// The media folder (one folder per theme) beside the program: next to the
// executable in the build tree, or under share/tablesmith when installed.
std::filesystem::path FindMediaFolder(const std::filesystem::path& executable);

// The path of the running executable (empty when it cannot be told).
std::filesystem::path CurrentExecutable();

}  // namespace tablesmith
