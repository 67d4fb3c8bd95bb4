#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "regen/RegenerationPlan.h"

namespace tablesmith {

// What a run does with an edited file that it would change.
enum class ConflictPolicy {
  Ask,        // the front end asks before anything is written
  Keep,       // leave the user's file; write the new version beside it as NAME.new
  Overwrite,  // replace it; keep the user's version as NAME.orig
  Merge,      // merge three ways; on conflicts keep the user's version as NAME.orig
};

// A policy per edited file: the files named in `perFile` take theirs, every
// other edited file takes `policy`.
struct ConflictChoices {
  ConflictPolicy policy = ConflictPolicy::Keep;
  std::map<std::string, ConflictPolicy> perFile;

  ConflictPolicy For(const std::string& path) const;
};

// "ask", "keep", "overwrite", "merge".
std::string_view ConflictPolicyName(ConflictPolicy policy);
std::optional<ConflictPolicy> ParseConflictPolicy(std::string_view name);

// One file the run puts on disk.
struct FileWrite {
  enum class Tally { None, Created, Updated, Kept, Merged, Conflicted };
  enum class Role { Output, NewBeside, SavedOriginal };
  std::string path;           // relative to the output folder
  std::string_view bytes;     // held by the plan, or by the steps for a merge
  Tally tally = Tally::None;  // what the summary counts once it is written
  Role role = Role::Output;
  bool showsProgress = false;  // a generated text: progress is reported per line
  bool needsPrevious = false;  // skipped when the write before it failed (.orig first)
  bool isExtra = false;        // a file handed to the run, such as the records' data file
};

// What a run did, in counts, with the files written beside the user's.
struct RegenerationCounts {
  std::size_t created = 0, updated = 0, identical = 0, kept = 0, merged = 0, conflicted = 0,
              removed = 0;
  std::vector<std::string> newFiles;   // NAME.new written beside a kept file
  std::vector<std::string> origFiles;  // NAME.orig holding the user's version
  std::vector<std::string> staleKept;  // no longer generated, but edited: left in place
};

// Every step of a run after the plan, in order, decided by the policy.
struct RegenerationSteps {
  std::vector<FileWrite> writes;
  std::vector<std::string> removals;  // stale files exactly as the last run wrote them
  // What the record holds for each path once every step succeeded; a failed
  // step puts back the last run's entry for its path.
  RecordedFileViews recordFiles;
  RegenerationCounts counts;           // the parts known before writing (no writes counted)
  std::vector<std::string> attention;  // sentences on files that need the user's look
  std::deque<std::string> merged;      // the merged texts that writes refer to
  // Why the run must not write at all: a version that has no name to go
  // under beside its file. One sentence each.
  std::vector<std::string> refusals;
};

// Decides the steps for a plan under a policy other than Ask. The steps refer
// to the plan's bytes: the plan must outlive them. Merges are made
// here, in memory. `outputFolder` is read to find a free NAME.orig name, so
// that an older saved version is never replaced.
RegenerationSteps DecideSteps(const RegenerationPlan& plan, ConflictPolicy policy,
                              const std::filesystem::path& outputFolder);
// The same with a policy chosen per edited file.
RegenerationSteps DecideSteps(const RegenerationPlan& plan, const ConflictChoices& choices,
                              const std::filesystem::path& outputFolder);

// The edited files that a merge would have to change although they still
// hold the conflict markers of an earlier merge, one sentence each naming the
// file: a run that would merge such a file is refused, as merging again would
// nest the markers.
std::vector<std::string> UnresolvedConflicts(const RegenerationPlan& plan,
                                             const ConflictChoices& choices);

// The counts as sentences for the end of a run: one line of counts, then the
// files that were written beside the user's or left in place. Lines end in
// a line feed.
std::string SummaryText(const RegenerationCounts& counts,
                        const std::vector<std::string>& attention);

}  // namespace tablesmith
