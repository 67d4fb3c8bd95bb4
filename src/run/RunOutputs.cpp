#include "run/RunOutputs.h"

#include "disk/FileBytes.h"
#include "disk/OutputPathCheck.h"
#include "model/PathText.h"
#include "regen/TextDiff.h"
#include "run/GenerateProject.h"
#include "run/ThemeMedia.h"

namespace tablesmith {

namespace {

// Runs one file's generator and keeps the instant its header was made from.
GeneratedOutput Generate(const ProjectSettings& settings, const FieldList& fields,
                         const PlannedFile& file, const Clock& clock) {
  GeneratedOutput output{file.name, {}, true, {}};
  LineWriter writer(
      [&] {
        const std::tm now = clock();
        output.headerTime = FormatHeaderInstant(now);
        return now;
      },
      [&output](std::string_view line) { AppendLineForDisk(output.bytes, line); });
  file.generator(settings, fields, writer);
  return output;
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
  for (const PlannedFile& file : plan) {
    const RecordedFile* recorded =
        previous && !environment.headerInstantPinned ? previous->Find(file.name) : nullptr;
    if (recorded && !recorded->headerTime.empty()) {
      if (const auto instant = ParseHeaderInstant(recorded->headerTime)) {
        GeneratedOutput again = Generate(settings, fields, file, [&] { return *instant; });
        if (again.bytes == recorded->bytes) {
          run.outputs.push_back(std::move(again));
          continue;
        }
      }
    }
    run.outputs.push_back(Generate(settings, fields, file, environment.clock));
  }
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
