#pragma once

#include <QObject>
#include <functional>

#include "check/Finding.h"
#include "model/FieldDefinition.h"

class QLabel;
class QWidget;

namespace tablesmith::ui {

// The project check for one definition as the field form holds it: the
// findings about that field, were it stored now.
using FieldChecker = std::function<Findings(const FieldDefinition&)>;

// Lines under the entries of the field form that say what is wrong with the
// definition as it is typed, in the form's own space: one under the variable
// name, one under the description and one under the type choice.
class FieldHints : public QObject {
  Q_OBJECT

 public:
  FieldHints(FieldChecker checker, QWidget* parent);

  QLabel* nameHint() const { return name_; }
  QLabel* descriptionHint() const { return description_; }
  QLabel* typeHint() const { return type_; }

  void Update(const FieldDefinition& record);
  void Clear();

 private:
  FieldChecker checker_;
  QLabel* name_ = nullptr;
  QLabel* description_ = nullptr;
  QLabel* type_ = nullptr;
};

}  // namespace tablesmith::ui
