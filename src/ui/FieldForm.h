#pragma once

#include <QDialog>
#include <cstdint>
#include <optional>
#include <string>

#include "model/FieldDefinition.h"
#include "ui/FieldHints.h"

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace tablesmith {
class FieldStore;
}

namespace tablesmith::ui {

enum class FieldRequest { Insert, Change, Delete };
enum class FieldResponse { Completed, Cancelled };

// The last definition stored through the field form since the program
// started; Ctrl+H in a field of the form recalls that field's value from it.
struct FieldHistory {
  std::optional<FieldDefinition> last;
};

// The "Table Updates" form: one field definition, for an insert or a change.
// A delete never shows the form (see updatefields).
class FieldForm : public QDialog {
  Q_OBJECT

 public:
  // `record` is the definition to change; for an insert it is the
  // cleared record that the store will number.
  // `checker`, when given, shows under the entries what the project check
  // finds wrong with the definition as it is typed.
  FieldForm(FieldStore& store, FieldRequest request, const FieldDefinition& record,
            FieldHistory& history, QWidget* parent, const FieldChecker& checker = {});

  // The record as the entries hold it now.
  FieldDefinition Record() const;
  // The ID the store gave or kept, once the form completed.
  std::int32_t StoredId() const { return storedId_; }

  void accept() override;  // OK
  void reject() override;  // Cancel, Esc and the close box

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Recall(QObject* field);
  bool Changed() const;
  void UpdateHints();
  void ShowDecimals(std::optional<std::int32_t> decimals);
  std::optional<std::int32_t> ChosenDecimals() const;
  bool TypeTakesDecimals() const;
  void EnableDecimals();
  void LeaveDecimalsToFloats();

  FieldStore& store_;
  FieldRequest request_;
  FieldDefinition primed_;
  FieldHistory& history_;
  std::string typeText_;  // FIELDTYPE as the radios or Ctrl+H left it
  std::int32_t storedId_ = 0;

  QLineEdit* description_ = nullptr;
  QLineEdit* name_ = nullptr;
  QButtonGroup* type_ = nullptr;
  QComboBox* decimals_ = nullptr;  // "None", then 0 to 6 (and a stored value outside them)
  FieldHints* hints_ = nullptr;
};

// Runs one request on the field store: opens the form for an insert or a
// change of the definition `id`, or asks before deleting it. Store errors
// are shown in a message box that names the store file.
FieldResponse updatefields(QWidget* parent, FieldStore& store, FieldRequest request,
                           std::int32_t id, FieldHistory& history, std::int32_t* storedId = nullptr,
                           const FieldChecker& checker = {});

}  // namespace tablesmith::ui
