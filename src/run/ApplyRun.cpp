#include <algorithm>
#include <set>
#include <system_error>
#include <utility>

#include "data/DataFile.h"
#include "disk/AtomicFile.h"
#include "disk/DataFileReplacement.h"
#include "disk/DurableBatch.h"
#include "disk/FileBytes.h"
#include "disk/InterruptedRunMarker.h"
#include "disk/OutputFolderLock.h"
#include "disk/OutputPathCheck.h"
#include "model/InputText.h"
#include "model/PathText.h"
#include "model/Utf8.h"
#include "regen/FieldHistory.h"
#include "run/ApplySteps.h"
#include "run/GenerateProject.h"
#include "run/IncompleteRunMessage.h"
#include "run/OutputPlan.h"
#include "run/PreparedRun.h"
#include "run/RunRecordWriter.h"

namespace tablesmith {
namespace {

constexpr const char* kLineBreak = "\r\n";

// Creates one folder of the run (and any missing parent). Returns the reason
// when it cannot be created or is not a folder.
std::optional<std::string> CreateFolder(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (!error && !std::filesystem::is_directory(folder, error)) {
    error = std::make_error_code(std::errc::not_a_directory);
  }
  if (error)
    return "The folder " + PathToUtf8(folder) + " could not be created: " + error.message();
  return std::nullopt;
}

RunReport Refused(std::vector<std::string> reasons) {
  RunReport report;
  report.outcome = RunReport::Outcome::Refused;
  report.failures = std::move(reasons);
  report.message = "Nothing was generated:";
  for (const std::string& reason : report.failures) report.message += kLineBreak + reason;
  return report;
}

// The final message: the unchanged one for a run that did all it set out to
// do, else the message of an incomplete run (whose failures also go to
// `report.failures`), which also lists the files that need attention, such as
// merges that left conflicts.
void Finish(const ProjectSettings& settings, RunReport& report) {
  RunShortfall& shortfall = report.shortfall;
  shortfall.attention = report.attention;
  if (!shortfall.rootCause && shortfall.failures.empty() && shortfall.attention.empty()) {
    report.message = FinalMessage(settings);
    return;
  }
  report.outcome = RunReport::Outcome::Incomplete;
  report.message = IncompleteRunMessage(settings.OUTPUTFOLDER, shortfall);
  if (shortfall.rootCause) report.failures.push_back(*shortfall.rootCause);
  report.failures.insert(report.failures.end(), shortfall.failures.begin(),
                         shortfall.failures.end());
}

// How many files a run into an empty folder writes.
std::size_t OutputCount(const ProjectSettings& settings, const std::vector<ExtraOutput>& extras) {
  return kThemeImages.size() + extras.size() + PlanOutputFiles(settings).size();
}

// The folders that the run's writes go to (and that of the run record), so
// that temporary files a killed run left there are removed first.
void RemoveStaleTemporaryFilesOfRun(const std::filesystem::path& output,
                                    const RegenerationSteps& steps) {
  std::vector<std::filesystem::path> folders = {output, RunRecordPath(output).parent_path()};
  for (const FileWrite& write : steps.writes) {
    const std::filesystem::path folder = (output / PathFromUtf8(write.path)).parent_path();
    if (std::find(folders.begin(), folders.end(), folder) == folders.end()) {
      folders.push_back(folder);
    }
  }
  for (const auto& folder : folders) RemoveStaleTemporaryFiles(folder);
}

// Creates the media folders. Returns the relative folder whose files cannot
// be written ("" when all can) and records the reason as the root cause.
std::string CreateMediaFolders(const std::filesystem::path& output, const std::string& theme,
                               RunShortfall& shortfall) {
  if ((shortfall.rootCause = CreateFolder(output / "media"))) return "media/";
  if ((shortfall.rootCause = CreateFolder(output / "media" / PathFromUtf8(theme)))) {
    return "media/" + theme + "/";
  }
  return "";
}

// True when the folder holds, file for file, what the preparation classed:
// every output and stale file as it was read then, every recorded file that
// was gone still gone, and nothing that could not be read.
bool FolderAsPrepared(const std::filesystem::path& output, const RegenerationPlan& plan) {
  if (!plan.failures.empty()) return false;
  std::set<std::string> planned;
  for (const PlannedOutput& entry : plan.entries) {
    planned.insert(AsciiLower(entry.path));
    const FileContent now = ReadFileIfPresent(output / PathFromUtf8(entry.path));
    if (now.error || now.bytes != entry.onDisk) return false;
  }
  if (!plan.record) return true;
  for (const auto& [path, file] : plan.record->files) {
    if (file.isExtra || planned.count(AsciiLower(path))) continue;
    const FileContent now = ReadFileIfPresent(output / PathFromUtf8(path));
    if (now.error || now.bytes) return false;
  }
  return true;
}

// Looks at the folder again now that the lock is held. When another run or
// the user changed it since the preparation (its record, or any file the
// plan read), the run is prepared again, so that the writes follow the folder
// as it is; else the plan stands, once the paths are checked again for links.
void RecheckUnderLock(PreparedRun& run) {
  const std::filesystem::path output = PathFromUtf8(run.input.settings.OUTPUTFOLDER);
  const StoredRecord now = ReadRunRecord(output);
  if (now.record != run.plan.record || now.problem != run.plan.recordProblem ||
      !FolderAsPrepared(output, run.plan)) {
    run = PrepareRun(std::move(run.input), run.environment);
    return;
  }
  std::vector<std::string> paths;
  for (const PlannedOutput& entry : run.plan.entries) paths.push_back(entry.path);
  if (now.record) {
    for (const auto& entry : now.record->files) paths.push_back(entry.first);
  }
  run.refusals = OutputPathProblems(output, paths);
}

// The fields the program was generated with join the folder's field
// history, so that data files written by any generation can still be read;
// the data file the run wrote or converted is noted with them. A history
// that cannot be read is left as it is and named.
void RecordFieldHistory(const std::filesystem::path& output, const RunRecord* previous,
                        const RunInput& input, const std::string* dataFile, const Clock& clock,
                        std::vector<std::string>& failures) {
  StoredFieldHistory stored = ReadFieldHistory(output, previous);
  if (stored.problem) {
    failures.push_back(*stored.problem + "; it was left as it is");
    return;
  }
  FieldHistory& history = stored.history;
  const FieldHistory before = history;
  if (JoinsFieldHistory(history, input.fields)) {
    AddToFieldHistory(history, input.fields, FormatHeaderInstant(clock()));
  }
  if (dataFile) {
    NoteDataFile(history, DataFileRelativePath(input.settings), *dataFile,
                 history.lists.back().number);
  }
  if (stored.onDisk && history == before) return;
  if (auto error = WriteFieldHistory(output, history)) failures.push_back(*error);
}

// The data file as the run leaves it when it holds the run's fields: written
// from the initial records, converted, or said by the user to hold them;
// null when the run leaves no such file.
const std::string* DataFileOfRunFields(const RunInput& input) {
  if (const ExtraOutput* extra = DataFileExtra(input.settings, input.extras)) return &extra->bytes;
  if (!input.dataFile || !input.dataFile->holdsRunFields) return nullptr;
  return input.dataFile->newBytes ? &*input.dataFile->newBytes : &input.dataFile->oldBytes;
}

bool Undecided(const ConflictChoices& made) {
  if (made.policy == ConflictPolicy::Ask) return true;
  for (const auto& [path, policy] : made.perFile) {
    if (policy == ConflictPolicy::Ask) return true;
  }
  return false;
}

}  // namespace

RunReport ApplyRun(PreparedRun prepared, RunObserver* observer, const RunOptions& options) {
  if (prepared.Refused()) return Refused(std::move(prepared.refusals));
  const ProjectSettings& settings = prepared.input.settings;

  // The folder is classed again and written while this run holds its lock,
  // so that no other run changes it between the plan and the writes.
  RunReport report;
  RunShortfall& shortfall = report.shortfall;
  const std::filesystem::path output = PathFromUtf8(settings.OUTPUTFOLDER);
  OutputFolderLock lock;
  shortfall.rootCause = CreateFolder(output);
  if (!shortfall.rootCause) {
    shortfall.rootCause = lock.Acquire(output, prepared.environment.lockWait);
  }
  if (shortfall.rootCause) {
    shortfall.filesNotAttempted = OutputCount(settings, prepared.input.extras);
    Finish(settings, report);
    return report;
  }
  report.previousRunInterrupted = PreviousRunInterrupted(output);

  RecheckUnderLock(prepared);
  const ProjectSettings& current = prepared.input.settings;
  RegenerationPlan& plan = prepared.plan;
  // Every refusal under the lock tells the plan it refused and whether the
  // folder holds an interrupted run's marker.
  const auto refuse = [&](std::vector<std::string> reasons) {
    RunReport refused = Refused(std::move(reasons));
    refused.plan = std::move(plan);
    refused.previousRunInterrupted = report.previousRunInterrupted;
    return refused;
  };
  if (prepared.Refused()) return refuse(std::move(prepared.refusals));
  ConflictChoices choices{options.onConflict, {}};
  if (options.onConflict == ConflictPolicy::Ask) {
    std::optional<ConflictChoices> chosen = ConflictChoices{};  // nothing to decide: keep
    if (plan.NeedsDecision() || plan.HasStale()) {
      RunObserver askNobody;
      chosen = (observer ? observer : &askNobody)->ChooseConflictChoices(plan);
    }
    if (!chosen || Undecided(*chosen)) {
      std::vector<std::string> reasons = plan.DecisionReasons();
      if (reasons.empty()) reasons.push_back("The run was cancelled.");
      return refuse(std::move(reasons));
    }
    choices = *chosen;
  }
  if (std::vector<std::string> reasons = UnresolvedConflicts(plan, choices); !reasons.empty()) {
    return refuse(std::move(reasons));
  }
  RegenerationSteps steps = DecideSteps(plan, choices, output);
  if (!steps.refusals.empty()) return refuse(std::move(steps.refusals));
  std::vector<std::string> beside;  // NAME.new and NAME.orig
  for (const FileWrite& write : steps.writes) {
    if (write.role != FileWrite::Role::Output) beside.push_back(write.path);
  }
  if (auto problems = OutputPathProblems(output, beside); !problems.empty()) {
    return refuse(std::move(problems));
  }

  RemoveStaleTemporaryFilesOfRun(output, steps);
  if (auto error = PlaceRunMarker(output, !HasFileSystemSync())) {
    shortfall.rootCause = "The folder " + PathToUtf8(output) + " cannot be written: " + *error;
    shortfall.filesNotAttempted = steps.writes.size();
    report.plan = std::move(plan);
    Finish(current, report);
    return report;
  }
  const std::string blockedFolder = CreateMediaFolders(output, current.THEME, shortfall);
  for (std::string& failure : prepared.failures) shortfall.failures.push_back(std::move(failure));
  for (const std::string& failure : plan.failures) shortfall.failures.push_back(failure);

  // The record is written beside the files and put in place after them.
  RunRecordWriter record(current, prepared.input.fields, plan.record ? &*plan.record : nullptr,
                         output);
  record.Start(steps.recordFiles);
  ApplySteps(steps, plan, output, blockedFolder, observer, report);
  record.Finish(steps.recordFiles, shortfall.failures);
  const RunInput& input = prepared.input;
  bool dataFileWritten = true;
  if (!shortfall.rootCause && input.dataFile && input.dataFile->newBytes) {
    const Replacement replaced =
        ReplaceKeepingBackup(output / PathFromUtf8(input.dataFile->relativePath),
                             input.dataFile->oldBytes, *input.dataFile->newBytes);
    if (replaced.error) {
      shortfall.failures.push_back(*replaced.error);
      dataFileWritten = false;
    } else {
      report.dataBackup = replaced.backup;
    }
  }
  if (!shortfall.rootCause) {
    const std::string* dataFile = dataFileWritten ? DataFileOfRunFields(input) : nullptr;
    RecordFieldHistory(output, plan.record ? &*plan.record : nullptr, input, dataFile,
                       prepared.environment.clock, shortfall.failures);
  }
  if (auto error = RemoveRunMarker(output, !HasFileSystemSync())) {
    shortfall.failures.push_back("The run marker in " + PathToUtf8(output) +
                                 " could not be removed: " + *error);
  }

  report.counts = std::move(steps.counts);
  report.attention = std::move(steps.attention);
  report.summary = SummaryText(report.counts, report.attention);
  if (plan.recordProblem) {
    report.summary += "\n" + *plan.recordProblem +
                      "; the files were compared without it, and a new record was written.";
  }
  report.plan = std::move(plan);
  Finish(current, report);
  return report;
}

}  // namespace tablesmith
