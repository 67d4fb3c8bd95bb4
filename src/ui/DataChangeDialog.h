#pragma once

#include <QDialog>

#include "data/DataFieldChange.h"

namespace tablesmith::ui {

// Asked before a run that changes the fields of a project whose output
// folder holds a data file: lists each field change and offers to migrate
// the data file's records to the new fields, to keep the old data file as it
// is, or to cancel the run. When the file reads both with the new fields and
// an older recorded list, it asks which it holds: the new fields, or the old
// ones (then Migrate converts from those).
class DataChangeDialog : public QDialog {
  Q_OBJECT

 public:
  enum class Choice { Migrate, Keep, HoldsRunFields, Cancel };
  explicit DataChangeDialog(const DataFieldChange& change, QWidget* parent = nullptr);

  Choice choice() const { return choice_; }

 private:
  Choice choice_ = Choice::Cancel;
};

}  // namespace tablesmith::ui
