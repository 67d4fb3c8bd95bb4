/*
 * Writes the run record on a thread of its own while the run writes its files, and puts it in
 * place from Finish. Start copies the entry views and runs WriteTemporary in the background.
 * Finish joins that thread, writes the record again when the entries changed since Start, then
 * publishes the temporary file and syncs its folder. The thread and Finish share error_ and file_,
 * and the join in Finish comes before either is read.
 */
#include "run/RunRecordWriter.h"

#include <system_error>
#include <utility>

#include "model/PathText.h"

namespace tablesmith {
namespace {

// True when both hold the same entries, each seeing the very same bytes: a
// write that failed puts back the last run's bytes, held elsewhere.
bool SameEntries(const RecordedFileViews& a, const RecordedFileViews& b) {
  // The bytes are compared by address, not by content. An entry that went back to the last run's
  // bytes points at other memory, so it counts as changed even when its text is the same.
  if (a.size() != b.size()) return false;
  for (auto x = a.begin(), y = b.begin(); x != a.end(); ++x, ++y) {
    const RecordedFileView& one = x->second;
    const RecordedFileView& other = y->second;
    if (x->first != y->first || one.bytes.data() != other.bytes.data() ||
        one.bytes.size() != other.bytes.size() || one.headerTime != other.headerTime ||
        one.isExtra != other.isExtra) {
      return false;
    }
  }
  return true;
}

}  // namespace

RunRecordWriter::RunRecordWriter(const ProjectSettings& settings, const FieldList& fields,
                                 const RunRecord* previous, std::filesystem::path output)
    : settings_(settings), fields_(fields), previous_(previous), path_(RunRecordPath(output)) {}

RunRecordWriter::~RunRecordWriter() {
  if (thread_.joinable()) thread_.join();
}

void RunRecordWriter::Start(const RecordedFileViews& files) {
  started_ = files;
  // If std::thread cannot be created, it throws std::system_error. The record is then written on
  // this thread, and thread_ stays unjoinable, so Finish and the destructor skip the join.
  try {
    thread_ = std::thread([this] { error_ = WriteTemporary(started_); });
  } catch (const std::system_error&) {
    error_ = WriteTemporary(started_);  // no thread to be had: written here
  }
}

void RunRecordWriter::Finish(const RecordedFileViews& files, std::vector<std::string>& failures) {
  if (thread_.joinable()) thread_.join();
  if (!SameEntries(files, started_)) error_ = WriteTemporary(files);
  // An empty file_ means the record equals the last run's, or that writing stopped before the file
  // was made. In either case there is nothing to publish.
  if (!error_ && file_) {
    error_ = file_->Publish();
    if (!error_) error_ = SyncFolder(path_.parent_path());
  }
  if (error_) failures.push_back("Run record " + PathToUtf8(path_) + ": " + *error_);
}

std::optional<std::string> RunRecordWriter::WriteTemporary(const RecordedFileViews& files) {
  file_.reset();
  // The record is skipped when it equals the last run's, which leaves file_ empty.
  if (previous_ && RecordEquals(*previous_, settings_, fields_, files)) return std::nullopt;
  std::error_code folderError;
  std::filesystem::create_directories(path_.parent_path(), folderError);
  if (folderError) return folderError.message();
  file_ = std::make_unique<AtomicFile>(path_);
  if (auto error = file_->Open()) return error;
  FormatRunRecord(settings_, fields_, files,
                  [this](std::string_view piece) { file_->Write(piece); });
  return file_->Close(true);
}

}  // namespace tablesmith
