/*
 * Keeps program file names inside a folder and reads and writes the files there. CheckFileName
 * checks only the text and produces the `relative` form that Read and Write expect.
 * UnsafePartProblem then checks that same name against the disk through FirstUnsafePart before any
 * read or write. Reads stop at a byte limit, and a write goes through AtomicFile and takes effect
 * only when it is committed.
 */
#include "agk/WriteFolder.h"

#include <system_error>

#include "disk/AtomicFile.h"
#include "disk/OutputPathCheck.h"
#include "model/PathText.h"

namespace tablesmith::agk {
namespace {

std::optional<std::string> UnsafePartProblem(const std::string& relative,
                                             const std::filesystem::path& folder) {
  const std::optional<UnsafePathPart> part = FirstUnsafePart(folder, relative);
  if (!part) return std::nullopt;
  // The message says "it" when the whole name is the unsafe part, and otherwise quotes the unsafe
  // prefix, such as "a" for "a/b.txt".
  const std::string what = part->prefix == relative ? "it" : "\"" + part->prefix + "\"";
  return what + " is " + part->kind + ", which the player never reads or writes through";
}

}  // namespace

ProgramFileName CheckFileName(const std::string& name) {
  ProgramFileName result;
  result.relative = name;
  // Backslashes become slashes first, so that "\\x" counts as absolute and "..\\x" is caught by
  // the `..` check.
  for (char& c : result.relative) {
    if (c == '\\') c = '/';
  }
  const std::string& relative = result.relative;
  if (relative.empty()) {
    result.problem = "the file name is empty";
  } else if (relative.front() == '/') {
    result.problem = "an absolute path is not allowed: the name must be inside the folder";
  } else if (relative.find(':') != std::string::npos) {
    result.problem = "a drive or device (`:`) is not allowed: the name must be inside the folder";
  } else {
    // The first check keeps going past a control character, but any one of them gives the same
    // message.
    for (char c : relative) {
      if (static_cast<unsigned char>(c) < 0x20)
        result.problem = "the name holds a control character";
    }
    std::size_t start = 0;
    // Using `<=` also checks the part after the last slash, even an empty one. Only a part that is
    // exactly ".." is refused, so "a/../b" is refused while "a..b" and "..x" pass.
    while (!result.problem && start <= relative.size()) {
      const std::size_t end = std::min(relative.find('/', start), relative.size());
      if (relative.compare(start, end - start, "..") == 0) {
        result.problem = "a `..` part is not allowed: the name must be inside the folder";
      }
      start = end + 1;
    }
  }
  return result;
}

RegularFileRead ReadInsideFolder(const std::filesystem::path& folder, const std::string& relative,
                                 std::uint64_t limit) {
  if (auto problem = UnsafePartProblem(relative, folder)) {
    return RegularFileRead{false, std::nullopt, std::move(problem)};
  }
  return ReadRegularFile(folder / PathFromUtf8(relative), limit, false);
}

RegularFileRead WriteFolder::Read(const std::string& relative) const {
  // With no folder set, the read comes back with no bytes and no problem instead of an error.
  if (folder_.empty()) return RegularFileRead{true, std::nullopt, std::nullopt};
  return ReadInsideFolder(folder_, relative, kProgramFileLimit);
}

std::optional<std::string> WriteFolder::Write(const std::string& relative,
                                              std::string_view bytes) const {
  if (folder_.empty()) return "there is no write folder";
  if (auto problem = UnsafePartProblem(relative, folder_)) return problem;
  const std::filesystem::path target = folder_ / PathFromUtf8(relative);
  std::error_code error;
  // Missing parent folders are made first; folders that already exist raise no error.
  std::filesystem::create_directories(target.parent_path(), error);
  if (error) return error.message();
  AtomicFile file(target);
  // A failure to open returns its reason before any bytes are written, and Commit's result decides
  // whether Write reports success.
  if (auto problem = file.Open()) return problem;
  file.Write(bytes);
  return file.Commit();
}

}  // namespace tablesmith::agk
