#include "run/GenerateProject.h"

#include <algorithm>
#include <memory>
#include <system_error>

#include "disk/AtomicFile.h"
#include "disk/DurableBatch.h"
#include "disk/InterruptedRunMarker.h"
#include "disk/OutputFolderLock.h"
#include "disk/OutputPathCheck.h"
#include "model/PathText.h"
#include "model/Utf8.h"
#include "run/ApplySteps.h"
#include "run/OutputPlan.h"
#include "run/RunInputCheck.h"
#include "run/RunOutputs.h"
#include "run/ThemeMedia.h"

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

// Writes lines in the generated-file format into an opened file, reporting
// progress per line; the bytes go to the file in chunks.
void WriteLines(const std::vector<std::string>& lines, AtomicFile& file, RunObserver* observer) {
  constexpr std::size_t kChunk = 64 * 1024;
  std::string chunk;
  chunk.reserve(kChunk + 2048);
  std::size_t written = 0;
  for (const std::string& line : lines) {
    AppendLineForDisk(chunk, line);
    if (chunk.size() >= kChunk) {
      file.Write(chunk);
      chunk.clear();
    }
    if (observer) observer->LinesWritten(++written);
  }
  file.Write(chunk);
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

// Why a run must not write at all, found from its inputs alone.
std::vector<std::string> RunRefusals(const ProjectSettings& settings, const FieldList& fields,
                                     const RunEnvironment& environment,
                                     const std::vector<PlannedFile>& files,
                                     const std::vector<ExtraOutput>& extras) {
  std::vector<std::string> refusals = CheckRunInputs(settings, fields);
  for (std::string& problem : CheckOutputPlan(settings, files)) refusals.push_back(problem);
  for (std::string& problem : CheckExtraOutputs(extras, settings.THEME)) {
    refusals.push_back(problem);
  }
  if (auto problem =
          ThemeFolderProblem(settings.THEME, environment.mediaFolder, environment.ownThemes)) {
    refusals.push_back(*problem);
  }
  // The tool's own files and the folders every run writes into, looked at
  // before the lock is taken or the record read through them.
  const std::string record = std::string(kRecordFolderName) + "/" + std::string(kRecordFileName);
  for (std::string& problem :
       OutputPathProblems(PathFromUtf8(settings.OUTPUTFOLDER),
                          {kOutputLockFile, kRunMarkerFile, record, "media/" + settings.THEME})) {
    refusals.push_back(std::move(problem));
  }
  for (const ExtraOutput& extra : extras) {
    if (!extra.relativePath.empty() &&
        SameIgnoringCase(extra.relativePath.begin()->string(), kRecordFolderName)) {
      refusals.push_back(extra.namedBy + " would place " + extra.relativePath.generic_string() +
                         " in " + std::string(kRecordFolderName) +
                         ", the folder of the run record; choose another name");
    }
  }
  return refusals;
}

// Makes every output in memory and classes it against the folder and its
// run record. Reads, never writes.
RunPreview PlanRun(const ProjectSettings& settings, const FieldList& fields,
                   const RunEnvironment& environment, const std::vector<PlannedFile>& files,
                   const std::vector<ExtraOutput>& extras) {
  RunPreview preview;
  const std::filesystem::path output = PathFromUtf8(settings.OUTPUTFOLDER);
  StoredRecord stored = ReadRunRecord(output);
  RunOutputs outputs = MakeRunOutputs(settings, fields, environment, files, extras,
                                      stored.record ? &*stored.record : nullptr);
  preview.failures = std::move(outputs.failures);
  // Every path the plan reads, writes or removes: the outputs and what the
  // last run's record holds (the stale files to remove among them).
  std::vector<std::string> paths;
  paths.reserve(outputs.outputs.size());
  for (const GeneratedOutput& generated : outputs.outputs) paths.push_back(generated.path);
  if (stored.record) {
    for (const auto& entry : stored.record->files) paths.push_back(entry.first);
  }
  preview.refusals = OutputPathProblems(output, paths);
  preview.plan = PlanRegeneration(output, std::move(outputs.outputs), std::move(stored));
  return preview;
}

// How many files a run into an empty folder writes.
std::size_t OutputCount(const std::vector<PlannedFile>& files,
                        const std::vector<ExtraOutput>& extras) {
  return kThemeImages.size() + extras.size() + files.size();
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

}  // namespace

std::string FinalMessage(const ProjectSettings& settings) {
  // "Congratulatons" and "die Project file" are spelled as the product has
  // always shown them; users and scripts know this text, so it stays as it is.
  return std::string("Congratulatons... ") + kLineBreak + kLineBreak +
         "Please open die Project file in:" + kLineBreak + kLineBreak + settings.OUTPUTFOLDER;
}

std::optional<std::string> ExportFile(const std::vector<std::string>& lines,
                                      const std::filesystem::path& target, RunObserver* observer) {
  AtomicFile file(target);
  if (auto error = file.Open()) return error;
  WriteLines(lines, file, observer);
  return file.Commit();
}

RunPreview PreviewRun(const ProjectSettings& settings, const FieldList& fields,
                      const RunEnvironment& environment, const std::vector<ExtraOutput>& extras) {
  const std::vector<PlannedFile> files = PlanOutputFiles(settings);
  RunPreview preview;
  preview.refusals = RunRefusals(settings, fields, environment, files, extras);
  if (!preview.refusals.empty()) return preview;
  preview = PlanRun(settings, fields, environment, files, extras);
  preview.previousRunInterrupted = PreviousRunInterrupted(PathFromUtf8(settings.OUTPUTFOLDER));
  return preview;
}

RunReport GenerateProject(const ProjectSettings& settings, const FieldList& fields,
                          const RunEnvironment& environment, RunObserver* observer,
                          const std::vector<ExtraOutput>& extras, const RunOptions& options) {
  const std::vector<PlannedFile> files = PlanOutputFiles(settings);
  std::vector<std::string> refusals = RunRefusals(settings, fields, environment, files, extras);
  if (!refusals.empty()) return Refused(std::move(refusals));

  // The folder is planned and written while this run holds its lock, so that
  // no other run changes it between the plan and the writes.
  RunReport report;
  RunShortfall& shortfall = report.shortfall;
  const std::filesystem::path output = PathFromUtf8(settings.OUTPUTFOLDER);
  OutputFolderLock lock;
  shortfall.rootCause = CreateFolder(output);
  if (!shortfall.rootCause) shortfall.rootCause = lock.Acquire(output, environment.lockWait);
  if (shortfall.rootCause) {
    shortfall.filesNotAttempted = OutputCount(files, extras);
    Finish(settings, report);
    return report;
  }
  report.previousRunInterrupted = PreviousRunInterrupted(output);

  RunPreview preview = PlanRun(settings, fields, environment, files, extras);
  if (!preview.refusals.empty()) return Refused(std::move(preview.refusals));
  RegenerationPlan& plan = preview.plan;
  ConflictChoices choices{options.onConflict, {}};
  if (options.onConflict == ConflictPolicy::Ask) {
    std::optional<ConflictChoices> chosen = ConflictChoices{};  // nothing to decide: keep
    if (plan.NeedsDecision() || plan.HasStale()) {
      RunObserver askNobody;
      chosen = (observer ? observer : &askNobody)->ChooseConflictChoices(plan);
    }
    const auto undecided = [](const ConflictChoices& made) {
      if (made.policy == ConflictPolicy::Ask) return true;
      for (const auto& [path, policy] : made.perFile) {
        if (policy == ConflictPolicy::Ask) return true;
      }
      return false;
    };
    if (!chosen || undecided(*chosen)) {
      std::vector<std::string> reasons = plan.DecisionReasons();
      if (reasons.empty()) reasons.push_back("The run was cancelled.");
      RunReport refused = Refused(std::move(reasons));
      refused.plan = std::move(plan);
      refused.previousRunInterrupted = report.previousRunInterrupted;
      return refused;
    }
    choices = *chosen;
  }
  if (std::vector<std::string> reasons = UnresolvedConflicts(plan, choices); !reasons.empty()) {
    RunReport refused = Refused(std::move(reasons));
    refused.plan = std::move(plan);
    refused.previousRunInterrupted = report.previousRunInterrupted;
    return refused;
  }
  RegenerationSteps steps = DecideSteps(plan, choices, output);
  std::vector<std::string> beside;  // NAME.new and NAME.orig
  for (const FileWrite& write : steps.writes) {
    if (write.role != FileWrite::Role::Output) beside.push_back(write.path);
  }
  if (auto problems = OutputPathProblems(output, beside); !problems.empty()) {
    return Refused(std::move(problems));
  }

  RemoveStaleTemporaryFilesOfRun(output, steps);
  if (auto error = PlaceRunMarker(output, !HasFileSystemSync())) {
    shortfall.rootCause = "The folder " + PathToUtf8(output) + " cannot be written: " + *error;
    shortfall.filesNotAttempted = steps.writes.size();
    report.plan = std::move(plan);
    Finish(settings, report);
    return report;
  }
  const std::string blockedFolder = CreateMediaFolders(output, settings.THEME, shortfall);
  for (std::string& failure : preview.failures) shortfall.failures.push_back(std::move(failure));
  for (const std::string& failure : plan.failures) shortfall.failures.push_back(failure);

  ApplySteps(steps, plan, output, blockedFolder, observer, report);
  WriteRunRecord(settings, fields, steps.recordFiles, plan.record ? &*plan.record : nullptr, output,
                 shortfall.failures);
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
  Finish(settings, report);
  return report;
}

}  // namespace tablesmith
