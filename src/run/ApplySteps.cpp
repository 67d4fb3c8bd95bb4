/*
 * Puts a regeneration's writes and removals on disk and records per write, by its index in
 * `steps.writes`, whether it was blocked or why it failed. Each batch stages its writes through
 * AtomicFile into a DurableBatch and commits them together. It then maps the commit results back
 * to the staged indices. A second pass over the indices turns these outcomes into record repairs,
 * shortfall entries, counts and the written list. Only after that are stale files removed, each
 * success pruning emptied folders upward.
 */
#include "run/ApplySteps.h"

#include <memory>
#include <system_error>

#include "disk/AtomicFile.h"
#include "disk/DurableBatch.h"
#include "model/PathText.h"
#include "run/RunOutputs.h"

namespace tablesmith {
namespace {

// Writes the bytes into an opened file. Generated text reports its progress
// line by line (a line ends in CR LF); the bytes go to the file in chunks.
void WriteBytes(AtomicFile& file, std::string_view bytes, RunObserver* observer) {
  // Without an observer nothing counts lines, so the bytes go out in one write.
  if (!observer) {
    file.Write(bytes);
    return;
  }
  // Chunks end only at a line end, after at least 64 KiB, so one chunk can pass that size by one
  // line.
  constexpr std::size_t kChunk = 64 * 1024;
  std::size_t written = 0, chunkStart = 0, at = 0;
  while ((at = bytes.find("\r\n", at)) != std::string_view::npos) {
    at += 2;
    observer->LinesWritten(++written);
    if (at - chunkStart >= kChunk) {
      file.Write(bytes.substr(chunkStart, at - chunkStart));
      chunkStart = at;
    }
  }
  // The tail after the last CR LF is written but reported as no line; for "a\r\nb" LinesWritten(1)
  // is the only report and "b" goes out here.
  file.Write(bytes.substr(chunkStart));
}

// Counts CR LF pairs, resuming after each one, so "\r\n\r\n" is 2 and a last line without CR LF is
// not counted.
std::size_t CountLines(std::string_view bytes) {
  std::size_t lines = 0;
  for (std::size_t at = bytes.find("\r\n"); at != std::string_view::npos;
       at = bytes.find("\r\n", at + 2)) {
    ++lines;
  }
  return lines;
}

// Tally None bumps no counter; the role lists are filled apart from the tally.
void Tally(RegenerationCounts& counts, const FileWrite& write) {
  switch (write.tally) {
    case FileWrite::Tally::Created:
      ++counts.created;
      break;
    case FileWrite::Tally::Updated:
      ++counts.updated;
      break;
    case FileWrite::Tally::Kept:
      ++counts.kept;
      break;
    case FileWrite::Tally::Merged:
      ++counts.merged;
      break;
    case FileWrite::Tally::Conflicted:
      ++counts.conflicted;
      break;
    case FileWrite::Tally::None:
      break;
  }
  if (write.role == FileWrite::Role::NewBeside) counts.newFiles.push_back(write.path);
  if (write.role == FileWrite::Role::SavedOriginal) counts.origFiles.push_back(write.path);
}

// The record entry of a path whose step failed is the last run's again.
void PutBackRecorded(const RegenerationPlan& plan, const std::string& path,
                     RecordedFileViews& files) {
  // With no recorded entry, or no record at all, the path is dropped from the files.
  const RecordedFile* recorded = plan.record ? plan.record->Find(path) : nullptr;
  if (recorded) {
    files[path] = {recorded->bytes, recorded->headerTime, recorded->isExtra};
  } else {
    files.erase(path);
  }
}

// Writes one file under its temporary name and hands it to the batch.
std::optional<std::string> Stage(const FileWrite& write, const std::filesystem::path& output,
                                 RunObserver* observer, DurableBatch& batch) {
  // Writes that do not show progress get no observer, so neither file events nor line counts are
  // reported for them.
  RunObserver* progress = write.showsProgress ? observer : nullptr;
  // The total line count is given before writing, so the observer can set progress against it.
  if (progress) progress->FileStarted(write.path, CountLines(write.bytes));
  auto file = std::make_unique<AtomicFile>(output / PathFromUtf8(write.path));
  auto error = file->Open();
  if (!error) WriteBytes(*file, write.bytes, progress);
  // Called even when Open failed, so every FileStarted has its FileFinished.
  if (progress) progress->FileFinished(write.path);
  if (error) return error;
  // The batch takes the open file; its commit result arrives later through Commit.
  return batch.Add(std::move(file));
}

// Removes the folder of a removed file when that left it empty, and so on up
// to the output folder, so that a theme no longer used leaves no empty
// media/<THEME> folder behind. A folder that still holds anything stays.
void RemoveEmptiedFolders(const std::filesystem::path& output, std::filesystem::path folder) {
  // Walks up the relative folder; "media/BLUE" tries media/BLUE, then media, then stops at the
  // empty path, so the output folder itself is never removed.
  for (; !folder.empty(); folder = folder.parent_path()) {
    std::error_code error;
    const std::filesystem::path full = output / folder;
    // symlink_status keeps a link to a folder from counting as a folder; any error stops the walk.
    if (!std::filesystem::is_directory(std::filesystem::symlink_status(full, error)) ||
        !std::filesystem::is_empty(full, error) || error) {
      return;
    }
    if (!std::filesystem::remove(full, error)) return;
  }
}

}  // namespace

void ApplySteps(RegenerationSteps& steps, const RegenerationPlan& plan,
                const std::filesystem::path& output, const std::string& blockedFolder,
                RunObserver* observer, RunReport& report) {
  const std::vector<FileWrite>& writes = steps.writes;
  // Parallel to writes: blocked marks paths under blockedFolder, and an empty outcome means
  // committed or never tried.
  std::vector<bool> blocked(writes.size(), false);
  std::vector<std::optional<std::string>> outcomes(writes.size());
  // One call takes only the SavedOriginal writes, the other all the rest.
  const auto applyBatch = [&](bool savedOriginals) {
    DurableBatch batch(output);
    std::vector<std::size_t> staged;
    for (std::size_t i = 0; i < writes.size(); ++i) {
      const FileWrite& write = writes[i];
      if ((write.role == FileWrite::Role::SavedOriginal) != savedOriginals) continue;
      // Prefix test: rfind from position 0 matches only at the start.
      if (!blockedFolder.empty() && write.path.rfind(blockedFolder, 0) == 0) {
        blocked[i] = true;
      } else if (write.needsPrevious && i > 0 && (outcomes[i - 1] || blocked[i - 1])) {
        outcomes[i] = "not replaced, because your version could not be saved first";
      } else if (auto error = Stage(write, output, observer, batch)) {
        outcomes[i] = std::move(error);
      } else {
        staged.push_back(i);
      }
    }
    const auto committed = batch.Commit();
    // The commit results are taken in the order files were added, which is the order of `staged`.
    for (std::size_t k = 0; k < staged.size(); ++k) outcomes[staged[k]] = committed[k];
  };
  applyBatch(true);  // the user's versions are safe on disk before any is replaced
  applyBatch(false);

  for (std::size_t i = 0; i < writes.size(); ++i) {
    const FileWrite& write = writes[i];
    if (blocked[i] || outcomes[i]) {
      // Only Output writes have record entries to restore.
      if (write.role == FileWrite::Role::Output) {
        PutBackRecorded(plan, write.path, steps.recordFiles);
      }
      // Blocked writes are counted only, not listed one by one.
      if (blocked[i]) {
        ++report.shortfall.filesNotAttempted;
        continue;
      }
      // A path under media/ that is not an extra is shown as an image.
      const bool isImage = write.path.rfind("media/", 0) == 0 && !write.isExtra;
      report.shortfall.failures.push_back((isImage ? "Image " : "File ") +
                                          PathToUtf8(output / PathFromUtf8(write.path)) + ": " +
                                          *outcomes[i]);
      continue;
    }
    Tally(steps.counts, write);
    // Only Output writes that show progress or are extras go to the written list.
    if (write.role == FileWrite::Role::Output && (write.showsProgress || write.isExtra)) {
      report.filesWritten.push_back(write.path);
    }
  }
  // Runs after both batches; a removal that fails restores the recorded entry for its path.
  for (const std::string& path : steps.removals) {
    std::error_code error;
    std::filesystem::remove(output / PathFromUtf8(path), error);
    if (error) {
      report.shortfall.failures.push_back("File " + PathToUtf8(output / PathFromUtf8(path)) +
                                          ": could not be removed: " + error.message());
      PutBackRecorded(plan, path, steps.recordFiles);
    } else {
      ++steps.counts.removed;
      RemoveEmptiedFolders(output, PathFromUtf8(path).parent_path());
    }
  }
}

}  // namespace tablesmith
