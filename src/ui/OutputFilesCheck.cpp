/*
 * Runs the output-folder compile check on a one-thread pool and hands the findings back through a
 * queued call to this object. Each Start bumps a request counter and drops queued work, and a
 * result is kept, and finished() emitted, only if its request is still the latest.
 */
#include "ui/OutputFilesCheck.h"

#include "data/DataError.h"
#include "model/PathText.h"
#include "play/OutputFolderCheck.h"

namespace tablesmith::ui {
namespace {

constexpr const char* kSubject = "Output folder: ";

Findings CheckFolder(const std::string& outputFolder) {
  Findings findings;
  // An empty folder text or a folder without a program gives an empty list, which still replaces
  // the old findings when it arrives.
  if (outputFolder.empty()) return findings;
  const std::filesystem::path folder = PathFromUtf8(outputFolder);
  if (!HoldsProgram(folder)) return findings;
  try {
    for (const std::string& sentence : OutputFolderCompileErrors(folder)) {
      findings.push_back(ProjectFinding(Severity::Error, kSubject + sentence));
    }
  } catch (const DataError& error) {
    findings.push_back(ProjectFinding(Severity::Error, kSubject + std::string(error.what())));
  }
  return findings;
}

}  // namespace

OutputFilesCheck::OutputFilesCheck(QObject* parent) : QObject(parent) {
  // With one thread, checks run one after another and never at once.
  pool_.setMaxThreadCount(1);
}

OutputFilesCheck::~OutputFilesCheck() {
  // A running check posts its result to this object: it ends first.
  pool_.clear();
  pool_.waitForDone();
}

void OutputFilesCheck::Start(const std::string& outputFolder) {
  if (outputFolder != folder_) {
    folder_ = outputFolder;
    findings_.clear();  // they were about another folder
  }
  // Example: two Starts give requests 1 and 2; the result of 1 then arrives, 1 != 2, and is
  // dropped.
  const std::uint64_t request = ++latest_;
  pool_.clear();  // a check not started yet is not wanted any more
  pool_.start([this, request, outputFolder] {
    Findings findings = CheckFolder(outputFolder);
    QMetaObject::invokeMethod(
        this,
        [this, request, findings = std::move(findings)]() mutable {
          if (request != latest_) return;
          findings_ = std::move(findings);
          emit finished();
        },
        Qt::QueuedConnection);
  });
}

}  // namespace tablesmith::ui
