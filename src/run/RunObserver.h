#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "regen/ConflictPolicy.h"
#include "regen/RegenerationPlan.h"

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
  // The same question, for a front end that lets the user choose file by
  // file; by default the one policy of ChooseConflictPolicy for every file.
  virtual std::optional<ConflictChoices> ChooseConflictChoices(const RegenerationPlan& plan) {
    const std::optional<ConflictPolicy> policy = ChooseConflictPolicy(plan);
    if (!policy) return std::nullopt;
    return ConflictChoices{*policy, {}};
  }
};

}  // namespace tablesmith
