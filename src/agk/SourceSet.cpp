/*
 * Loads the text files of an AGK project and keeps them under a key that ignores ASCII case and
 * treats `\` as `/`, while each file keeps the name it was asked for by. LoadFolder must run first
 * because it records the folder that LoadOnDemand reads from. It reads every `.agk` project file,
 * loads each name listed in its [projectfiles] section, and then requires main.agc. Later includes
 * come in one at a time through LoadOnDemand, and every read goes through ReadInsideFolder with
 * kOutputFileLimit.
 */
#include "agk/SourceSet.h"

#include <sstream>

#include "agk/WriteFolder.h"
#include "model/InputText.h"
#include "model/PathText.h"

namespace tablesmith::agk {
namespace {

// A source file of the project folder by its name there: never through a link
// or from a FIFO or device, and no larger than a generated file may be.
std::optional<std::string> ReadSourceFile(const std::filesystem::path& folder,
                                          const std::string& relative) {
  // Only the bytes come back, or nothing when the read failed or was refused; the reason for a
  // refusal is dropped here.
  return ReadInsideFolder(folder, relative, kOutputFileLimit).bytes;
}

// The names of the [projectfiles] section of a project file (FILE_n=name;...).
std::vector<std::string> ProjectFileNames(const std::string& projectText) {
  std::vector<std::string> names;
  std::istringstream lines(projectText);
  std::string line;
  bool inSection = false;
  while (std::getline(lines, line)) {
    // A CRLF file would otherwise leave a `\r` on the header, so it would not equal
    // "[projectfiles]", and on every name.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line.front() == '[') {
      // Every header resets the state, and only the exact lowercase "[projectfiles]" turns it on,
      // so `FILE_1=` lines in any other section are ignored.
      inSection = line == "[projectfiles]";
      continue;
    }
    const auto equals = line.find('=');
    if (!inSection || equals == std::string::npos) continue;
    std::string value = line.substr(equals + 1);
    // "FILE_1=menu.agc;" gives "menu.agc"; a value without `;` is kept whole, and an empty value
    // is skipped.
    value = value.substr(0, value.find(';'));
    if (!value.empty()) names.push_back(value);
  }
  return names;
}

}  // namespace

// "Src\\Menu.AGC" and "src/menu.agc" both give the key "src/menu.agc".
std::string SourceSet::Key(std::string_view name) {
  std::string key = AsciiLower(name);
  for (char& c : key) {
    if (c == '\\') c = '/';
  }
  return key;
}

void SourceSet::Add(std::string name, std::string text) {
  std::string key = Key(name);
  // A second file with the same key replaces both the stored name and the text of the first.
  files_[key] = File{std::move(name), std::move(text)};
}

const std::string* SourceSet::FindName(std::string_view name) const {
  const auto found = files_.find(Key(name));
  return found == files_.end() ? nullptr : &found->second.name;
}

const std::string* SourceSet::Text(std::string_view name) const {
  const auto found = files_.find(Key(name));
  return found == files_.end() ? nullptr : &found->second.text;
}

std::string SourceSet::Line(std::string_view name, int line) const {
  const std::string* text = Text(name);
  if (!text || line < 1) return {};
  std::size_t start = 0;
  for (int i = 1; i < line; ++i) {
    start = text->find('\n', start);
    if (start == std::string::npos) return {};
    ++start;
  }
  std::size_t end = text->find('\n', start);
  std::string result = text->substr(start, end == std::string::npos ? end : end - start);
  if (!result.empty() && result.back() == '\r') result.pop_back();
  return result;
}

std::optional<std::string> SourceSet::LoadFolder(const std::filesystem::path& folder,
                                                 SourceSet& sources) {
  // This is set before any read, so that the LoadOnDemand calls below can reach the folder.
  sources.folder_ = folder;
  std::error_code error;
  // With the error_code form, a failed iteration ends the loop instead of throwing; the failure is
  // reported after the loop. A project file that cannot be read is skipped without a message.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.path().extension() != ".agk") continue;
    if (auto text = ReadSourceFile(folder, PathToUtf8(entry.path().filename()))) {
      for (const std::string& name : ProjectFileNames(*text)) sources.LoadOnDemand(name);
    }
  }
  if (error) return "cannot read the folder " + folder.string() + ": " + error.message();
  // This returns true at once when a project file already listed main.agc.
  if (!sources.LoadOnDemand(kMainFile)) {
    return "the folder " + folder.string() + " holds no " + std::string(kMainFile);
  }
  return std::nullopt;
}

bool SourceSet::LoadOnDemand(std::string_view name) {
  // A file that is already stored, including one given through Add, is never read from disk again.
  if (Text(name)) return true;
  if (!folder_) return false;
  // Only files inside the project folder: no `..`, absolute path or drive.
  const ProgramFileName checked = CheckFileName(std::string(name));
  if (checked.problem) return false;
  std::string relative = checked.relative;
  // The exact name first, then any file of the folder whose name differs in case only.
  const std::filesystem::path path = *folder_ / PathFromUtf8(relative);
  // Only the last part of the path may differ in case; the folders above it must match exactly.
  // For example, "inc/List.agc" finds "inc/list.AGC" and reads it by that spelling.
  if (!std::filesystem::is_regular_file(path)) {
    std::error_code error;
    const std::string wanted = AsciiLower(PathToUtf8(path.filename()));
    bool found = false;
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path(), error)) {
      const std::string candidate = PathToUtf8(entry.path().filename());
      if (AsciiLower(candidate) == wanted) {
        relative = relative.substr(0, relative.size() - wanted.size()) + candidate;
        found = true;
        break;
      }
    }
    if (!found) return false;
  }
  auto text = ReadSourceFile(*folder_, relative);
  if (!text) return false;
  // The file is stored under the name the program used, not the spelling found on disk.
  Add(std::string(name), std::move(*text));
  return true;
}

}  // namespace tablesmith::agk
