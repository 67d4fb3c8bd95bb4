/*
 * Classes each output of a run against the file now in the output folder and the last run's
 * record, then adds the files that record lists but this run no longer writes. PlanRegeneration
 * reads each file once and keeps the generated, on-disk and recorded bytes in a PlannedOutput. The
 * plan's queries and FormatPlan then work from memory without touching the disk again. Files that
 * cannot be read go to failures instead of entries.
 */
#include "regen/RegenerationPlan.h"

#include <algorithm>
#include <set>

#include "disk/FileBytes.h"
#include "model/InputText.h"
#include "model/PathText.h"
#include "regen/TextDiff.h"

namespace tablesmith {

std::string_view FileClassName(FileClass fileClass) {
  switch (fileClass) {
    case FileClass::Create:
      return "create";
    case FileClass::Identical:
      return "identical";
    case FileClass::Update:
      return "update";
    case FileClass::Edited:
      return "edited";
    case FileClass::Stale:
      return "stale";
  }
  // Reached only for a value outside the enumerators, which the switch leaves without a case.
  return "";
}

std::size_t RegenerationPlan::Count(FileClass fileClass) const {
  return static_cast<std::size_t>(std::count_if(
      entries.begin(), entries.end(), [&](const auto& e) { return e.fileClass == fileClass; }));
}

bool RegenerationPlan::NeedsDecision() const {
  return std::any_of(entries.begin(), entries.end(),
                     [](const auto& e) { return e.NeedsDecision(); });
}

bool RegenerationPlan::HasStale() const { return Count(FileClass::Stale) > 0; }

std::vector<std::string> RegenerationPlan::DecisionReasons() const {
  std::vector<std::string> reasons;
  for (const PlannedOutput& entry : entries) {
    if (!entry.NeedsDecision()) continue;
    // An edited entry with recorded bytes was written by the last run and changed since; without
    // them the file on disk was never recorded, so only its difference from this run is known.
    reasons.push_back(entry.recorded ? entry.path + " was edited since the last run wrote it"
                                     : entry.path +
                                           " differs from what this run writes, and no run record "
                                           "says Tablesmith wrote it");
  }
  return reasons;
}

RegenerationPlan PlanRegeneration(const std::filesystem::path& outputFolder,
                                  std::vector<GeneratedOutput> outputs, StoredRecord stored) {
  RegenerationPlan plan;
  plan.record = std::move(stored.record);
  plan.recordProblem = std::move(stored.problem);
  std::set<std::string> outputNames;
  for (GeneratedOutput& output : outputs) {
    // Names are kept lower-cased in ASCII so that the stale pass below skips a recorded path
    // differing only in capitals, e.g. Index.html against index.html.
    outputNames.insert(AsciiLower(output.path));
    FileContent disk = ReadFileIfPresent(outputFolder / PathFromUtf8(output.path));
    // An unreadable file is neither classed nor planned; the run sees it only among the failures.
    if (disk.error) {
      plan.failures.push_back("File " + PathToUtf8(outputFolder / PathFromUtf8(output.path)) +
                              ": cannot be read to compare: " + *disk.error);
      continue;
    }
    PlannedOutput entry;
    entry.path = std::move(output.path);
    entry.isText = output.isText;
    entry.generated = std::move(output.bytes);
    entry.headerTime = std::move(output.headerTime);
    entry.isExtra = output.isExtra;
    entry.onDisk = std::move(disk.bytes);
    if (plan.record) {
      if (const RecordedFile* recorded = plan.record->Find(entry.path)) {
        entry.recorded = recorded->bytes;
        entry.recordedHeaderTime = recorded->headerTime;
      }
    }
    // The checks go in order: a file matching this run's bytes is Identical even when it also
    // differs from the record, and with no matching record any other difference is Edited.
    if (!entry.onDisk) {
      entry.fileClass = FileClass::Create;
    } else if (*entry.onDisk == entry.generated) {
      entry.fileClass = FileClass::Identical;
    } else if (entry.recorded && *entry.recorded == *entry.onDisk) {
      entry.fileClass = FileClass::Update;
    } else {
      entry.fileClass = FileClass::Edited;
    }
    plan.entries.push_back(std::move(entry));
  }
  // Without a record no file can be stale.
  if (!plan.record) return plan;
  for (const auto& [path, file] : plan.record->files) {
    if (outputNames.count(AsciiLower(path)) || file.isExtra) continue;
    FileContent disk = ReadFileIfPresent(outputFolder / PathFromUtf8(path));
    if (disk.error) {
      plan.failures.push_back("File " + PathToUtf8(outputFolder / PathFromUtf8(path)) +
                              ": cannot be read to compare: " + *disk.error);
      continue;
    }
    if (!disk.bytes) continue;  // already gone
    PlannedOutput entry;
    entry.path = path;
    entry.fileClass = FileClass::Stale;
    // A stale file has no generated bytes, so whether it is text is judged from the disk copy by
    // the NUL test.
    entry.isText = LooksLikeText(*disk.bytes);
    entry.onDisk = std::move(disk.bytes);
    entry.recorded = file.bytes;
    entry.recordedHeaderTime = file.headerTime;
    plan.entries.push_back(std::move(entry));
  }
  return plan;
}

std::string FormatPlan(const RegenerationPlan& plan) {
  std::string text;
  for (const PlannedOutput& entry : plan.entries) {
    std::string name(FileClassName(entry.fileClass));
    // The longest name, identical, has nine letters, so padding to ten always leaves a space
    // before the path.
    name.resize(10, ' ');
    text += name + entry.path;
    if (entry.BringsNothingNew()) text += "  (this run brings nothing new to it)";
    if (entry.IsEditedStale()) text += "  (edited: kept)";
    text += '\n';
  }
  return text;
}

}  // namespace tablesmith
