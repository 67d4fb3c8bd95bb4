/*
 * Builds the user's text for a run that did not complete, and the notice after an interrupted one.
 * The incomplete-run text joins its parts with CR LF and blank lines between them. It starts with
 * the heading and the folder, then gives the root cause and the files not attempted. After that
 * come the failures and the attention list, each shown only when present.
 */
#include "run/IncompleteRunMessage.h"

namespace tablesmith {
namespace {

constexpr const char* kLineBreak = "\r\n";

std::string Files(std::size_t count) {
  // "1 file was", but "0 files were" and "2 files were".
  return std::to_string(count) + (count == 1 ? " file was" : " files were");
}

}  // namespace

std::string IncompleteRunMessage(const std::string& outputFolder, const RunShortfall& shortfall) {
  std::string text = std::string(kIncompleteRunHeading) + kLineBreak + kLineBreak +
                     "Output folder:" + kLineBreak + outputFolder;
  if (shortfall.rootCause) {
    text += std::string(kLineBreak) + kLineBreak + *shortfall.rootCause;
    // The count of files not attempted is shown only together with a root cause.
    if (shortfall.filesNotAttempted > 0) {
      text += std::string(kLineBreak) + "Therefore " + Files(shortfall.filesNotAttempted) +
              " not written.";
    }
  }
  if (!shortfall.failures.empty()) {
    text += std::string(kLineBreak) + kLineBreak + "These could not be written:";
    for (const std::string& failure : shortfall.failures) text += kLineBreak + failure;
  }
  if (!shortfall.attention.empty()) {
    text += std::string(kLineBreak) + kLineBreak + "These need your attention:";
    for (const std::string& file : shortfall.attention) text += kLineBreak + file;
  }
  return text;
}

std::string InterruptedRunNotice(const std::string& folder) {
  return "The previous run into " + folder +
         " was interrupted before it completed, so the folder may have held a mix of older and "
         "newer "
         "files. This run compared every file again; a file that run had already replaced and "
         "that this run would change counts as edited.";
}

}  // namespace tablesmith
