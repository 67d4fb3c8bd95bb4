#include "run/RunOutputs.h"

#include <algorithm>
#include <ctime>
#include <iterator>
#include <mutex>
#include <optional>

#include "disk/FileBytes.h"
#include "disk/OutputPathCheck.h"
#include "generator/DeclaredNames.h"
#include "model/PathText.h"
#include "regen/TextDiff.h"
#include "run/GenerateProject.h"
#include "run/ParallelWork.h"
#include "run/ThemeMedia.h"

namespace tablesmith {

namespace {

// Runs one file's generator and keeps the instant its header was made from.
// With `names`, the declarations of its lines are read into them as the
// lines are made.
GeneratedOutput Generate(const ProjectSettings& settings, const FieldList& fields,
                         const PlannedFile& file, const Clock& clock,
                         std::vector<DeclaredName>* names, std::size_t expectedSize) {
  GeneratedOutput output{file.name, {}, true, {}};
  std::optional<DeclarationReader> reader;
  if (names) reader.emplace(*names);
  output.bytes = GenerateFileBytes(
      file.generator, settings, fields,
      [&] {
        const std::tm now = clock();
        output.headerTime = FormatHeaderInstant(now);
        return now;
      },
      [&reader](std::string_view line) {
        if (reader) reader->Read(line);
      },
      expectedSize);
  return output;
}

// Below this many fields a project's files are made one after the other,
// each grown as it is made: starting threads, and estimating sizes, would
// cost more than they save.
constexpr std::size_t kFieldsWorthThreads = 64;

// What a file's generator is expected to make for a large project.
struct FileEstimate {
  std::size_t bytes = 0;    // about how many, with room to spare
  bool readsClock = false;  // whether it has a header, made from the clock
};

// The file made for none and for the first few fields, the difference spread
// over them all. A string of tens of megabytes grown step by step is copied
// and fresh memory touched at each step; one reservation spares both.
FileEstimate Estimate(const ProjectSettings& settings, const FieldList& fields,
                      const PlannedFile& file) {
  constexpr std::size_t kSample = 16;
  FileEstimate estimate;
  const Clock noticeHeader = [&estimate] {
    estimate.readsClock = true;
    return std::tm{};
  };
  const auto sizeFor = [&](const FieldList& some) {
    return GenerateFileBytes(file.generator, settings, some, noticeHeader).size();
  };
  const std::size_t none = sizeFor({});
  const std::size_t sample =
      sizeFor(FieldList(fields.begin(), fields.begin() + std::min(kSample, fields.size())));
  const std::size_t perField = (sample > none ? sample - none : 0) / kSample + 1;
  // Later fields may have longer names than the first ones: a quarter more.
  estimate.bytes = none + perField * fields.size() / 4 * 5;
  return estimate;
}

// One planned file on its way to becoming an output.
struct FileWork {
  FileEstimate estimate;
  const RecordedFile* recorded = nullptr;  // the last run's, when its header instant is known
  std::tm recordedInstant{};
  std::optional<std::tm> instant;  // the clock's reading for its header, read in advance
  bool readsNames = false;
  std::vector<DeclaredName> names;
  std::optional<GeneratedOutput> output;
};

// The order in which the files are made: with one thread, the plan's (the
// clock is read as the files ask for it); with more, the largest first, so
// that threads taking the next file as they become free end together.
std::vector<std::size_t> WorkOrder(const std::vector<FileWork>& work, std::size_t workers) {
  std::vector<std::size_t> order(work.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  if (workers > 1) {
    std::stable_sort(order.begin(), order.end(), [&work](std::size_t a, std::size_t b) {
      return work[a].estimate.bytes > work[b].estimate.bytes;
    });
  }
  return order;
}

// Makes the planned files into run.outputs (in the plan's order) and reads
// the names they declare into run.declaredNames, when every declaring file
// is among them. A large project's files are made on several threads; the
// clock is then read in advance, on this thread and in the plan's order, for
// each file that has a header and is not kept from the last run, so that the
// headers are those one thread would make.
void MakeGeneratedFiles(const ProjectSettings& settings, const FieldList& fields,
                        const RunEnvironment& environment, const std::vector<PlannedFile>& plan,
                        const RunRecord* previous, RunOutputs& run) {
  if (HoldsEveryDeclaringFile(plan)) run.declaredNames.emplace();
  const bool large = fields.size() > kFieldsWorthThreads;
  const std::size_t workers = large ? RunWorkerCount() : 1;
  std::vector<FileWork> work(plan.size());
  for (std::size_t i = 0; i < plan.size(); ++i) {
    FileWork& file = work[i];
    file.readsNames = run.declaredNames && plan[i].declaresNames;
    if (large) file.estimate = Estimate(settings, fields, plan[i]);
    const RecordedFile* recorded =
        previous && !environment.headerInstantPinned ? previous->Find(plan[i].name) : nullptr;
    if (recorded) file.estimate.bytes = recorded->bytes.size();
    if (recorded && !recorded->headerTime.empty()) {
      if (const auto instant = ParseHeaderInstant(recorded->headerTime)) {
        file.recorded = recorded;
        file.recordedInstant = *instant;
      }
    }
  }
  const std::vector<std::size_t> order = WorkOrder(work, workers);
  std::mutex clockLock;  // the clock may be read by more than one thread
  const Clock clock = [&] {
    const std::lock_guard<std::mutex> hold(clockLock);
    return environment.clock();
  };
  const auto make = [&](std::size_t i, const Clock& headerClock) {
    FileWork& file = work[i];
    GeneratedOutput made = Generate(settings, fields, plan[i], headerClock,
                                    file.readsNames ? &file.names : nullptr, file.estimate.bytes);
    file.readsNames = false;  // read once; the header's instant declares nothing
    return made;
  };
  // A file the last run recorded is first made from that run's instant.
  RunInParallel(order, workers, [&](std::size_t i) {
    FileWork& file = work[i];
    if (!file.recorded) return;
    GeneratedOutput again = make(i, [&file] { return file.recordedInstant; });
    if (again.bytes == file.recorded->bytes) file.output = std::move(again);
  });
  if (workers > 1) {
    for (FileWork& file : work) {
      if (!file.output && file.estimate.readsClock) file.instant = environment.clock();
    }
  }
  RunInParallel(order, workers, [&](std::size_t i) {
    FileWork& file = work[i];
    if (file.output) return;
    file.output = file.instant ? make(i, [&file] { return *file.instant; }) : make(i, clock);
  });
  std::size_t nameCount = 0;
  for (const FileWork& file : work) nameCount += file.names.size();
  if (run.declaredNames) run.declaredNames->reserve(nameCount);
  for (FileWork& file : work) {
    run.outputs.push_back(std::move(*file.output));
    if (run.declaredNames) {
      run.declaredNames->insert(run.declaredNames->end(),
                                std::make_move_iterator(file.names.begin()),
                                std::make_move_iterator(file.names.end()));
    }
  }
}

}  // namespace

RunOutputs MakeRunOutputs(const ProjectSettings& settings, const FieldList& fields,
                          const RunEnvironment& environment, const std::vector<PlannedFile>& plan,
                          const std::vector<ExtraOutput>& extras, const RunRecord* previous) {
  RunOutputs run;
  const std::filesystem::path output = PathFromUtf8(settings.OUTPUTFOLDER);
  const std::filesystem::path themeFolder =
      ThemeFolder(environment.mediaFolder, settings.THEME, environment.ownThemes);
  for (std::string_view image : kThemeImages) {
    const std::string path = "media/" + settings.THEME + "/" + std::string(image);
    const std::filesystem::path source = themeFolder / image;
    // The installed theme folder may hold links (a packaged tree); they are followed.
    RegularFileRead content = ReadRegularFile(source, kOutputFileLimit);
    if (!content.bytes) {
      run.failures.push_back("Image " + PathToUtf8(output / PathFromUtf8(path)) + ": cannot read " +
                             PathToUtf8(source) + ": " +
                             content.error.value_or("No such file or directory"));
      continue;
    }
    run.outputs.push_back({path, std::move(*content.bytes), false, {}});
  }
  MakeGeneratedFiles(settings, fields, environment, plan, previous, run);
  for (const ExtraOutput& extra : extras) {
    run.outputs.push_back(
        {extra.relativePath.generic_string(), extra.bytes, LooksLikeText(extra.bytes), {}, true});
  }
  return run;
}

std::vector<std::string> OutputsPathProblems(const std::filesystem::path& output,
                                             const std::vector<GeneratedOutput>& outputs,
                                             const StoredRecord& stored) {
  // Every path the plan reads, writes or removes: the outputs and what the
  // last run's record holds (the stale files to remove among them).
  std::vector<std::string> paths;
  paths.reserve(outputs.size());
  for (const GeneratedOutput& generated : outputs) paths.push_back(generated.path);
  if (stored.record) {
    for (const auto& entry : stored.record->files) paths.push_back(entry.first);
  }
  return OutputPathProblems(output, paths);
}

}  // namespace tablesmith
