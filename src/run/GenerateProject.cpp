#include "run/GenerateProject.h"

#include "disk/AtomicFile.h"
#include "model/PathText.h"
#include "run/PreparedRun.h"

namespace tablesmith {
namespace {

constexpr const char* kLineBreak = "\r\n";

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

}  // namespace

std::string FinalMessage(const ProjectSettings& settings) {
  // "Congratulatons" and "die Project file" are spelled as the product has
  // always shown them; users and scripts know this text, so it stays as it is.
  return std::string("Congratulatons... ") + kLineBreak + kLineBreak +
         "Please open die Project file in:" + kLineBreak + kLineBreak + settings.OUTPUTFOLDER;
}

std::optional<std::string> ExportFile(const std::vector<std::string>& lines,
                                      const std::filesystem::path& target, RunObserver* observer) {
  AtomicFile file(target);
  if (auto error = file.Open()) return error;
  WriteLines(lines, file, observer);
  return file.Commit();
}

RunReport GenerateProject(const ProjectSettings& settings, const FieldList& fields,
                          const RunEnvironment& environment, RunObserver* observer,
                          const std::vector<ExtraOutput>& extras, const RunOptions& options) {
  return ApplyRun(PrepareRun({settings, fields, extras}, environment), observer, options);
}

}  // namespace tablesmith
