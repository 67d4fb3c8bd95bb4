/*
 * Inspects a generated output folder. It loads the folder as a playable project to turn its
 * compile errors into sentences, and it tests whether the folder holds the main source file.
 */
#include "play/OutputFolderCheck.h"

#include <algorithm>
#include <string_view>

#include "agk/SourceSet.h"
#include "model/InputText.h"
#include "play/PlayableProject.h"

namespace tablesmith {

std::vector<std::string> OutputFolderCompileErrors(const std::filesystem::path& folder) {
  const PlayableProject project = LoadOutputFolder(folder);
  std::vector<std::string> sentences;
  for (const agk::CompileError& error : project.program->errors) {
    std::string line = error.lineText;
    // A line of only blanks gives npos here, which erases the whole line, so no quote is added.
    line.erase(0, line.find_first_not_of(" \t"));
    // Each error becomes "file:line:column: message (the line reads ...)", with the line's leading
    // blanks and tabs removed first.
    sentences.push_back(error.file + ":" + std::to_string(error.line) + ":" +
                        std::to_string(error.column) + ": " + error.message +
                        (line.empty() ? "" : " (the line reads " + QuotedExcerpt(line, 80) + ")"));
  }
  return sentences;
}

bool HoldsProgram(const std::filesystem::path& folder) {
  // The compiler finds main.agc whatever its capitals, and so does this.
  std::error_code error;
  // With an error code, an unreadable folder ends the loop at once, and the function returns false
  // instead of throwing.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::filesystem::path file = entry.path().filename();
    const auto& name = file.native();
    constexpr std::string_view kMain = agk::SourceSet::kMainFile;
    const bool named = name.size() == kMain.size() &&
                       std::equal(name.begin(), name.end(), kMain.begin(), [](auto a, char b) {
                         // Only the entry name's ASCII capitals are lowered; kMain is compared as
                         // it stands.
                         return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b;
                       });
    if (named && entry.is_regular_file(error)) return true;
  }
  return false;
}

}  // namespace tablesmith
