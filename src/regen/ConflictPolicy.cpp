/*
 * Turns a regeneration plan into the steps of a run: which files to write, remove or record, and
 * what to tell the user. DecideSteps walks each planned output by its class and hands edited files
 * to Decide. Under the chosen policy, Decide keeps the user's file and writes the new version
 * beside it, overwrites it after saving the user's version beside it, or merges three ways.
 * FreeBesideName supplies the beside names and never reuses one holding other bytes; when no name
 * is free, the run gets a refusal. steps.recordFiles collects the bytes the run record will keep
 * for each path, and SummaryText renders the counts.
 */
#include "regen/ConflictPolicy.h"

#include <optional>

#include "disk/FileBytes.h"
#include "model/PathText.h"
#include "regen/TextMerge.h"

namespace tablesmith {
namespace {

constexpr const char* kLineBreak = "\n";

// The name a saved or new version goes under: NAME.orig (or NAME.new), or
// NAME.orig.2, .3, ... when a file with other bytes is there already: an
// earlier saved version, or a new version the user may have edited since, is
// never replaced. Something other than a file by a name (a folder, a special
// file) is passed over too. A name that cannot be looked at (too long for the
// file system, a folder that cannot be read) gives no name: the problem.
struct BesideName {
  std::string name;
  std::optional<std::string> problem;
};

BesideName FreeBesideName(const std::filesystem::path& folder, const std::string& path,
                          const std::string& suffix, std::string_view bytes) {
  // kMostVersions bounds the search, so a folder crowded with versions ends in a problem instead
  // of an endless loop.
  constexpr int kMostVersions = 1000;
  // File systems take names of at most 255 characters (bytes on POSIX,
  // UTF-16 units on Windows); some systems report a longer one as missing.
  constexpr std::size_t kLongestFileName = 255;
  for (int n = 1; n <= kMostVersions; ++n) {
    // For "main.agc" and ".new", n = 1 gives "main.agc.new" and n = 2 gives "main.agc.new.2".
    std::string candidate = path + suffix + (n == 1 ? "" : "." + std::to_string(n));
    // native() is in bytes on POSIX and in UTF-16 units on Windows, matching the limit above.
    if (PathFromUtf8(candidate).filename().native().size() > kLongestFileName) {
      return {std::move(candidate), "the name is longer than the " +
                                        std::to_string(kLongestFileName) +
                                        " characters a file name may have"};
    }
    const FileContent existing = ReadFileIfPresent(folder / candidate);
    if (!existing.error) {
      // A name with nothing there, or a file already holding these exact bytes, is taken;
      // rewriting the same bytes changes nothing. A file with other bytes moves the search to the
      // next number.
      if (!existing.bytes || *existing.bytes == bytes) return {std::move(candidate), {}};
      continue;
    }
    // The read failed. When the name exists as something else (a folder, a special file), the loop
    // moves on. When the name cannot be looked at, or nothing is there, the read error becomes the
    // problem.
    std::error_code lookError;
    const auto status = std::filesystem::symlink_status(folder / candidate, lookError);
    if (lookError || status.type() == std::filesystem::file_type::not_found) {
      return {std::move(candidate), *existing.error};
    }
  }
  // All kMostVersions numbers are taken; the plain name is returned only to be shown in the
  // refusal.
  return {path + suffix,
          "every name up to " + path + suffix + "." + std::to_string(kMostVersions) + " is taken"};
}

void WriteOutput(RegenerationSteps& steps, const PlannedOutput& entry, std::string_view bytes,
                 FileWrite::Tally tally, bool needsPrevious) {
  steps.writes.push_back({entry.path, bytes, tally, FileWrite::Role::Output,
                          entry.isText && !entry.isExtra, needsPrevious, entry.isExtra});
}

// Refuses the run when no name is free for a version beside the file.
void RefuseWithout(RegenerationSteps& steps, const std::string& path, std::string_view version,
                   const BesideName& beside) {
  steps.refusals.push_back(path + ": " + std::string(version) + " cannot be written beside it as " +
                           beside.name + ": " + *beside.problem);
}

// Returns the name the new version is written under.
std::string WriteBeside(RegenerationSteps& steps, const PlannedOutput& entry,
                        const std::filesystem::path& outputFolder) {
  // The candidate is compared with the generated bytes, so a run with the same output finds its
  // earlier .new file and takes that name again.
  BesideName beside = FreeBesideName(outputFolder, entry.path, ".new", entry.generated);
  if (beside.problem) {
    RefuseWithout(steps, entry.path, "the new version", beside);
    // After a refusal the name is still returned, for messages, though no write is queued.
    return beside.name;
  }
  steps.writes.push_back({beside.name, entry.generated, FileWrite::Tally::Kept,
                          FileWrite::Role::NewBeside, entry.isText && !entry.isExtra, false,
                          entry.isExtra});
  return beside.name;
}

// Returns the name the user's version is saved under.
std::string SaveOriginal(RegenerationSteps& steps, const PlannedOutput& entry,
                         const std::filesystem::path& outputFolder) {
  // entry.onDisk is dereferenced, so this is called only for an entry with the user's bytes on
  // disk.
  BesideName beside = FreeBesideName(outputFolder, entry.path, ".orig", *entry.onDisk);
  if (beside.problem) {
    RefuseWithout(steps, entry.path, "your version", beside);
    return beside.name;
  }
  steps.writes.push_back({beside.name, *entry.onDisk, FileWrite::Tally::None,
                          FileWrite::Role::SavedOriginal, false, false, entry.isExtra});
  return beside.name;
}

void Decide(RegenerationSteps& steps, const PlannedOutput& entry, ConflictPolicy policy,
            const std::filesystem::path& outputFolder) {
  // Under Merge, a file that is not text is handled as under Keep, plus a note that it cannot be
  // merged.
  if (policy == ConflictPolicy::Merge && !entry.isText) {
    const std::string beside = WriteBeside(steps, entry, outputFolder);
    steps.attention.push_back(entry.path + ": an image cannot be merged; yours is kept and the " +
                              "new one is in " + beside);
    return;
  }
  if (policy == ConflictPolicy::Keep) {
    // The record keeps the version the user's edits started from.
    WriteBeside(steps, entry, outputFolder);
    return;
  }
  // Overwrite and a merge that succeeds record the generated bytes, the base for the next run's
  // comparison.
  steps.recordFiles[entry.path] = {entry.generated, entry.headerTime, entry.isExtra};
  if (policy == ConflictPolicy::Overwrite) {
    // The user's version is saved beside the file before the overwrite is queued.
    SaveOriginal(steps, entry, outputFolder);
    WriteOutput(steps, entry, entry.generated, FileWrite::Tally::Updated, true);
    return;
  }
  // The recorded version is the common base; with none recorded, the merge runs against an empty
  // base.
  const MergeResult merge =
      MergeThreeWays(entry.recorded.value_or(""), *entry.onDisk, entry.generated, entry.path);
  if (merge.error) {
    // The user's file is left alone on a failed merge, so the record goes back to the recorded
    // version, or to none, as under Keep.
    steps.recordFiles.erase(entry.path);
    if (entry.recorded)
      steps.recordFiles[entry.path] = {*entry.recorded, entry.recordedHeaderTime, entry.isExtra};
    const std::string beside = WriteBeside(steps, entry, outputFolder);
    steps.attention.push_back(entry.path + ": could not be merged (" + *merge.error +
                              "); yours is kept and the new version is in " + beside);
  } else if (merge.clean) {
    if (merge.bytes == *entry.onDisk) {
      // Counted as merged without a write.
      ++steps.counts.merged;  // the user's file already holds this run's changes
    } else {
      // The merged text is stored in steps, and the write takes it from there.
      steps.merged.push_back(merge.bytes);
      WriteOutput(steps, entry, steps.merged.back(), FileWrite::Tally::Merged, false);
    }
  } else {
    // With conflicts, the user's version is saved first, then the text with conflict regions is
    // written over the file.
    const std::string saved = SaveOriginal(steps, entry, outputFolder);
    steps.merged.push_back(merge.bytes);
    WriteOutput(steps, entry, steps.merged.back(), FileWrite::Tally::Conflicted, true);
    steps.attention.push_back(entry.path +
                              ": the merge has conflicts; resolve the regions "
                              "between <<<<<<< and >>>>>>> (yours is saved as " +
                              saved + ")");
  }
}

}  // namespace

std::vector<std::string> UnresolvedConflicts(const RegenerationPlan& plan,
                                             const ConflictChoices& choices) {
  std::vector<std::string> reasons;
  for (const PlannedOutput& entry : plan.entries) {
    // Only text entries that need a decision, exist on disk and fall under Merge are checked;
    // their markers would otherwise go into a new merge.
    if (!entry.NeedsDecision() || !entry.isText || !entry.onDisk) continue;
    if (choices.For(entry.path) != ConflictPolicy::Merge) continue;
    if (!HoldsConflictMarkers(*entry.onDisk)) continue;
    reasons.push_back(entry.path +
                      " still holds conflict markers (<<<<<<< ... >>>>>>>) from an earlier "
                      "merge; resolve them first, or choose keep or overwrite for it");
  }
  return reasons;
}

std::string_view ConflictPolicyName(ConflictPolicy policy) {
  switch (policy) {
    case ConflictPolicy::Ask:
      return "ask";
    case ConflictPolicy::Keep:
      return "keep";
    case ConflictPolicy::Overwrite:
      return "overwrite";
    case ConflictPolicy::Merge:
      return "merge";
  }
  // Reached only for a value outside the four named policies.
  return "";
}

std::optional<ConflictPolicy> ParseConflictPolicy(std::string_view name) {
  // Names must match exactly: "Keep" and "keep " give no policy.
  for (ConflictPolicy policy : {ConflictPolicy::Ask, ConflictPolicy::Keep,
                                ConflictPolicy::Overwrite, ConflictPolicy::Merge}) {
    if (ConflictPolicyName(policy) == name) return policy;
  }
  return std::nullopt;
}

ConflictPolicy ConflictChoices::For(const std::string& path) const {
  const auto found = perFile.find(path);
  // A per-file choice overrides the default policy.
  return found == perFile.end() ? policy : found->second;
}

RegenerationSteps DecideSteps(const RegenerationPlan& plan, ConflictPolicy policy,
                              const std::filesystem::path& outputFolder) {
  // The single policy applies to every file, with no per-file choices.
  return DecideSteps(plan, ConflictChoices{policy, {}}, outputFolder);
}

RegenerationSteps DecideSteps(const RegenerationPlan& plan, const ConflictChoices& choices,
                              const std::filesystem::path& outputFolder) {
  RegenerationSteps steps;
  // A data file handed to an earlier run stays known while runs are not
  // handed one.
  if (plan.record) {
    // Only extra files carry over from the earlier record; the entries below set every other path.
    for (const auto& [path, file] : plan.record->files) {
      if (file.isExtra) steps.recordFiles[path] = {file.bytes, file.headerTime, true};
    }
  }
  for (const PlannedOutput& entry : plan.entries) {
    switch (entry.fileClass) {
      case FileClass::Create:
        steps.recordFiles[entry.path] = {entry.generated, entry.headerTime, entry.isExtra};
        WriteOutput(steps, entry, entry.generated, FileWrite::Tally::Created, false);
        break;
      case FileClass::Update:
        steps.recordFiles[entry.path] = {entry.generated, entry.headerTime, entry.isExtra};
        WriteOutput(steps, entry, entry.generated, FileWrite::Tally::Updated, false);
        break;
      case FileClass::Identical:
        steps.recordFiles[entry.path] = {entry.generated, entry.headerTime, entry.isExtra};
        ++steps.counts.identical;
        break;
      case FileClass::Edited: {
        const ConflictPolicy policy = choices.For(entry.path);
        if (entry.recorded)
          steps.recordFiles[entry.path] = {*entry.recorded, entry.recordedHeaderTime,
                                           entry.isExtra};
        // With nothing new, no version is written and the file counts as kept; Overwrite still
        // goes on to Decide.
        if (entry.BringsNothingNew() && policy != ConflictPolicy::Overwrite) {
          ++steps.counts.kept;  // nothing new to write beside it or merge into it
        } else {
          Decide(steps, entry, policy, outputFolder);
        }
        break;
      }
      case FileClass::Stale:
        // An edited stale file stays on disk and in the record and is listed for the user; an
        // unedited one is removed.
        if (entry.IsEditedStale()) {
          steps.recordFiles[entry.path] = {*entry.recorded, entry.recordedHeaderTime,
                                           entry.isExtra};
          ++steps.counts.kept;
          steps.counts.staleKept.push_back(entry.path);
        } else {
          steps.removals.push_back(entry.path);
        }
        break;
    }
  }
  return steps;
}

std::string SummaryText(const RegenerationCounts& counts,
                        const std::vector<std::string>& attention) {
  // The merged count includes conflicted files: 3 clean merges and 2 with conflicts read "merged 5
  // (2 with conflicts)".
  std::string text =
      "Created " + std::to_string(counts.created) + ", updated " + std::to_string(counts.updated) +
      ", left identical " + std::to_string(counts.identical) + ", kept " +
      std::to_string(counts.kept) + ", merged " +
      std::to_string(counts.merged + counts.conflicted) +
      (counts.conflicted ? " (" + std::to_string(counts.conflicted) + " with conflicts)"
                         : std::string()) +
      ", removed " + std::to_string(counts.removed) + ".";
  // A heading appears only when its list has paths, and each path follows on its own line,
  // indented two spaces.
  auto list = [&text](const char* heading, const std::vector<std::string>& paths) {
    if (paths.empty()) return;
    text += std::string(kLineBreak) + heading;
    for (const std::string& path : paths) text += std::string(kLineBreak) + "  " + path;
  };
  list("New versions written beside your edited files:", counts.newFiles);
  list("Your versions saved as:", counts.origFiles);
  list("Kept because you edited them, though this run no longer writes them:", counts.staleKept);
  list("Needs your attention:", attention);
  return text;
}

}  // namespace tablesmith
