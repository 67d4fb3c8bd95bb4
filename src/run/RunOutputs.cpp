#include "run/RunOutputs.h"

#include <optional>

#include "disk/FileBytes.h"
#include "disk/OutputPathCheck.h"
#include "generator/DeclaredNames.h"
#include "model/PathText.h"
#include "regen/TextDiff.h"
#include "run/GenerateProject.h"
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

// About how many bytes the file takes for `fields`, with room to spare: the
// file made for none and for the first few fields, the difference spread
// over them all. A string of tens of megabytes grown step by step is copied
// and fresh memory touched at each step; one reservation spares both.
// Below a few dozen fields growing costs less than measuring.
std::size_t ExpectedSize(const ProjectSettings& settings, const FieldList& fields,
                         const PlannedFile& file) {
  constexpr std::size_t kSample = 16;
  if (fields.size() <= 4 * kSample) return 0;
  const auto sizeFor = [&](const FieldList& some) {
    return GenerateFileBytes(file.generator, settings, some, [] { return std::tm{}; }).size();
  };
  const std::size_t none = sizeFor({});
  const std::size_t sample = sizeFor(FieldList(fields.begin(), fields.begin() + kSample));
  const std::size_t perField = (sample > none ? sample - none : 0) / kSample + 1;
  // Later fields may have longer names than the first ones: a quarter more.
  return none + perField * fields.size() / 4 * 5;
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
  // The names the files declare are read while they are made, for the
  // check; only when every declaring file is among them.
  if (HoldsEveryDeclaringFile(plan)) run.declaredNames.emplace();
  for (const PlannedFile& file : plan) {
    std::vector<DeclaredName>* names =
        run.declaredNames && file.declaresNames ? &*run.declaredNames : nullptr;
    const RecordedFile* recorded =
        previous && !environment.headerInstantPinned ? previous->Find(file.name) : nullptr;
    const std::size_t expectedSize =
        recorded ? recorded->bytes.size() : ExpectedSize(settings, fields, file);
    if (recorded && !recorded->headerTime.empty()) {
      if (const auto instant = ParseHeaderInstant(recorded->headerTime)) {
        GeneratedOutput again = Generate(
            settings, fields, file, [&] { return *instant; }, names, expectedSize);
        names = nullptr;  // read once; the header's instant declares nothing
        if (again.bytes == recorded->bytes) {
          run.outputs.push_back(std::move(again));
          continue;
        }
      }
    }
    run.outputs.push_back(Generate(settings, fields, file, environment.clock, names, expectedSize));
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
