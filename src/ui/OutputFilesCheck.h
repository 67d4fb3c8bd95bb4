#pragma once

#include <QObject>
#include <QThreadPool>
#include <cstdint>
#include <string>

#include "check/Finding.h"

namespace tablesmith::ui {

// Compiles the program in the output folder as its files are on disk, away
// from the UI thread, so that the problems list shows what an edit of a
// generated file broke. A folder that holds no program gives no findings.
class OutputFilesCheck : public QObject {
  Q_OBJECT

 public:
  explicit OutputFilesCheck(QObject* parent = nullptr);
  ~OutputFilesCheck() override;

  // Checks the folder (OUTPUTFOLDER's text) again. A check still running
  // for an earlier request finishes unseen.
  void Start(const std::string& outputFolder);

  // One error per compile error of the last finished check, each naming the
  // file, line and column.
  const Findings& findings() const { return findings_; }

 signals:
  void finished();

 private:
  QThreadPool pool_;
  std::uint64_t latest_ = 0;  // the request whose result counts
  std::string folder_;
  Findings findings_;
};

}  // namespace tablesmith::ui
