#include "run/GenerateProject.h"

#include <memory>
#include <system_error>

#include "model/PathText.h"
#include "run/AtomicFile.h"
#include "run/DurableBatch.h"
#include "run/InterruptedRunMarker.h"
#include "run/OutputPlan.h"
#include "run/ThemeMedia.h"
#include "run/RunInputCheck.h"

#ifdef _WIN32
#include <windows.h>
#endif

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
  if (error) return "The folder " + PathToUtf8(folder) + " could not be created: " + error.message();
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

// One output of the run on its way into the batch.
struct Output {
  std::string sentence;  // "Image path" or "File path", for failures
  std::string name;      // bare name of a generated file; empty for an image
};

// Adds an opened, written file to the batch, or records why it failed.
void Stage(std::unique_ptr<AtomicFile> file, std::optional<std::string> error, Output output,
           DurableBatch& batch, std::vector<Output>& staged, RunShortfall& shortfall) {
  if (!error) error = batch.Add(std::move(file));
  if (error) {
    shortfall.failures.push_back(output.sentence + ": " + *error);
  } else {
    staged.push_back(std::move(output));
  }
}

void Finish(const ProjectSettings& settings, RunReport& report) {
  RunShortfall& shortfall = report.shortfall;
  if (!shortfall.rootCause && shortfall.failures.empty()) {
    report.message = FinalMessage(settings);
    return;
  }
  report.outcome = RunReport::Outcome::Incomplete;
  report.message = IncompleteRunMessage(settings.OUTPUTFOLDER, shortfall);
  if (shortfall.rootCause) report.failures.push_back(*shortfall.rootCause);
  report.failures.insert(report.failures.end(), shortfall.failures.begin(),
                         shortfall.failures.end());
}

}  // namespace

std::string FinalMessage(const ProjectSettings& settings) {
  return std::string("Congratulatons... ") + kLineBreak + kLineBreak +
         "Please open die Project file in:" + kLineBreak + kLineBreak + settings.OUTPUTFOLDER;
}

std::optional<std::string> ExportFile(const std::vector<std::string>& lines,
                                      const std::filesystem::path& target,
                                      RunObserver* observer) {
  AtomicFile file(target);
  if (auto error = file.Open()) return error;
  WriteLines(lines, file, observer);
  return file.Commit();
}

RunReport GenerateProject(const ProjectSettings& settings, const FieldList& fields,
                          const RunEnvironment& environment, RunObserver* observer,
                          const std::vector<ExtraOutput>& extras) {
  RunReport report;
  const std::vector<PlannedFile> plan = PlanOutputFiles(settings);
  report.failures = CheckRunInputs(settings, fields);
  const std::vector<std::string> nameProblems = CheckOutputPlan(settings, plan);
  report.failures.insert(report.failures.end(), nameProblems.begin(), nameProblems.end());
  for (std::string& problem : CheckExtraOutputs(extras, settings.THEME)) report.failures.push_back(problem);
  if (auto problem = ThemeFolderProblem(settings.THEME, environment.mediaFolder)) {
    report.failures.push_back(*problem);
  }
  if (!report.failures.empty()) {
    report.outcome = RunReport::Outcome::Refused;
    report.message = "Nothing was generated:";
    for (const std::string& reason : report.failures) report.message += kLineBreak + reason;
    return report;
  }

  RunShortfall& shortfall = report.shortfall;
  const std::size_t allFiles = kThemeImages.size() + plan.size() + extras.size();
  const std::filesystem::path output = PathFromUtf8(settings.OUTPUTFOLDER);
  OutputFolderLock lock;
  shortfall.rootCause = CreateFolder(output);
  if (!shortfall.rootCause) shortfall.rootCause = lock.Acquire(output, environment.lockWait);
  if (!shortfall.rootCause) {
    RemoveStaleTemporaryFiles(output);
    report.previousRunInterrupted = PreviousRunInterrupted(output);
    if (auto error = PlaceRunMarker(output, !HasFileSystemSync())) {
      shortfall.rootCause = "The folder " + PathToUtf8(output) + " cannot be written: " + *error;
    }
  }
  if (shortfall.rootCause) {
    shortfall.filesNotAttempted = allFiles;
    Finish(settings, report);
    return report;
  }

  DurableBatch batch(output);
  std::vector<Output> staged;
  const std::filesystem::path themeTarget = output / "media" / PathFromUtf8(settings.THEME);
  const std::filesystem::path themeSource = ThemeFolder(environment.mediaFolder, settings.THEME);
  shortfall.rootCause = CreateFolder(output / "media");
  if (!shortfall.rootCause) shortfall.rootCause = CreateFolder(themeTarget);
  if (shortfall.rootCause) {
    shortfall.filesNotAttempted = kThemeImages.size();
  } else {
    RemoveStaleTemporaryFiles(themeTarget);
    for (std::string_view image : kThemeImages) {
      auto file = std::make_unique<AtomicFile>(themeTarget / image);
      auto error = file->Open();
      if (!error) error = CopyInto(themeSource / image, *file);
      Stage(std::move(file), error, {"Image " + PathToUtf8(themeTarget / image), ""}, batch, staged,
            shortfall);
    }
  }

  LineWriter writer(environment.clock);
  for (const PlannedFile& planned : plan) {
    if (!planned.generator) continue;
    writer.StartFile();
    planned.generator(settings, fields, writer);
    if (observer) observer->FileStarted(planned.name, writer.Lines().size());
    auto file = std::make_unique<AtomicFile>(output / PathFromUtf8(planned.name));
    auto error = file->Open();
    if (!error) WriteLines(writer.Lines(), *file, observer);
    if (observer) observer->FileFinished(planned.name);
    Stage(std::move(file), error, {"File " + PathToUtf8(output / PathFromUtf8(planned.name)), planned.name},
          batch, staged, shortfall);
  }

  const auto outcomes = batch.Commit();
  for (std::size_t i = 0; i < staged.size(); ++i) {
    if (outcomes[i]) {
      shortfall.failures.push_back(staged[i].sentence + ": " + *outcomes[i]);
    } else if (!staged[i].name.empty()) {
      report.filesWritten.push_back(staged[i].name);
    }
  }
  for (const ExtraOutput& extra : extras) {
    RemoveStaleTemporaryFiles((output / extra.relativePath).parent_path());
  }
  for (std::string& failure : WriteExtraOutputs(output, extras, report.filesWritten)) {
    shortfall.failures.push_back(std::move(failure));
  }
  if (auto error = RemoveRunMarker(output, !HasFileSystemSync())) {
    shortfall.failures.push_back("The run marker in " + PathToUtf8(output) +
                                 " could not be removed: " + *error);
  }
  Finish(settings, report);
  return report;
}

std::filesystem::path CurrentExecutable() {
  std::error_code error;
#ifdef _WIN32
  wchar_t buffer[MAX_PATH * 4];
  const DWORD length = GetModuleFileNameW(nullptr, buffer, MAX_PATH * 4);
  return length ? std::filesystem::path(std::wstring(buffer, length)) : std::filesystem::path{};
#else
  auto path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path{} : path;
#endif
}

std::filesystem::path FindMediaFolder(const std::filesystem::path& executable) {
  const std::filesystem::path relative("media");
  const std::filesystem::path besideProgram = executable.parent_path() / relative;
  const std::filesystem::path candidates[] = {
      besideProgram,
      executable.parent_path().parent_path() / "share" / "tablesmith" / relative,
#ifdef TABLESMITH_INSTALL_DATADIR
      std::filesystem::path(TABLESMITH_INSTALL_DATADIR) / relative,
#endif
      relative,
  };
  std::error_code error;
  for (const auto& candidate : candidates) {
    if (std::filesystem::is_directory(candidate, error)) return candidate;
  }
  return besideProgram;
}

}  // namespace tablesmith
