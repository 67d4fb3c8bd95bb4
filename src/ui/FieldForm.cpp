/*
 * A modal dialog edits one field definition, plus the updatefields entry point, which routes
 * insert, change and delete requests to the store. The form is primed with a record. Record()
 * rebuilds a definition from the entries on top of that primed copy, and Changed() compares the
 * two. accept() writes to the store and remembers the result in the shared FieldHistory, which
 * Ctrl+H later reads through the event filter. When a checker is given, FieldHints labels sit in
 * the grid rows left free between the entries and are refreshed on every edit.
 */
#include "ui/FieldForm.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <array>

#include "model/FieldOptions.h"
#include "model/FieldStore.h"
#include "model/Utf8.h"
#include "ui/AppName.h"
#include "ui/EntryValidators.h"
#include "ui/Platform.h"

namespace tablesmith::ui {
namespace {

// Labels for the entry-type radios; their button ids start at 1, while the field-type radios start
// at 0.
constexpr std::array<const char*, 5> kEntryTypes = {"EditBox", "Radio", "CheckBox", "SelectList",
                                                    "DropDown"};

// Delete falls through to the general title, because updatefields never opens the form for a
// delete.
QString TitleFor(FieldRequest request) {
  switch (request) {
    case FieldRequest::Insert:
      return QStringLiteral("Record Will Be Added");
    case FieldRequest::Change:
      return QStringLiteral("Record Will Be Changed");
    case FieldRequest::Delete:
      break;
  }
  return QStringLiteral("Table Updates");
}

QString MissingDefinition(std::int32_t id) {
  return QStringLiteral(
             "Field definition %1 is no longer in the field store. "
             "The list shows the store as it is now.")
      .arg(id);
}

}  // namespace

// typeText_ starts as the record's raw FIELDTYPE, so a type text that no radio matches is kept
// until the user clicks a radio.
FieldForm::FieldForm(FieldStore& store, FieldRequest request, const FieldDefinition& record,
                     FieldHistory& history, QWidget* parent, const FieldChecker& checker)
    : QDialog(parent),
      store_(store),
      request_(request),
      primed_(record),
      history_(history),
      typeText_(record.FIELDTYPE) {
  setObjectName(QStringLiteral("updatefields"));
  setWindowTitle(QStringLiteral("Table Updates"));
  setModal(true);

  auto* sheet = new QTabWidget(this);
  sheet->setObjectName(QStringLiteral("CURRENTTAB"));
  auto* page = new QWidget(sheet);
  sheet->addTab(page, QStringLiteral("DB Table Fields"));

  auto* descriptionPrompt = new QLabel(QStringLiteral("Field Descrption:"), page);
  descriptionPrompt->setObjectName(QStringLiteral("FIELD_DESCRPTION:PROMPT"));
  description_ = new QLineEdit(QString::fromStdString(record.FIELD_DESCRPTION), page);
  description_->setObjectName(QStringLiteral("FIELD_DESCRPTION"));
  LimitText(description_, kDescriptionMaxLength);
  descriptionPrompt->setBuddy(description_);

  auto* namePrompt = new QLabel(QStringLiteral("Variable Name:"), page);
  namePrompt->setObjectName(QStringLiteral("FIELDNAME:PROMPT"));
  name_ = new QLineEdit(QString::fromStdString(record.FIELDNAME), page);
  name_->setObjectName(QStringLiteral("FIELDNAME"));
  LimitText(name_, kFieldNameMaxLength);
  namePrompt->setBuddy(name_);

  auto* note =
      new QLabel(QStringLiteral("Variable Names: NOTE: NO SPACES / LOWERCASE ONLY!!!"), page);
  note->setObjectName(QStringLiteral("STRING1"));

  auto* typeBox = new QGroupBox(QStringLiteral("Field Type:"), page);
  typeBox->setObjectName(QStringLiteral("FIELDTYPE"));
  auto* typeLayout = new QHBoxLayout(typeBox);
  type_ = new QButtonGroup(this);
  // One choice per type, in the table's order; its button id is its row.
  for (std::size_t i = 0; i < std::size(kFieldTypes); ++i) {
    const FieldTypeInfo& info = kFieldTypes[i];
    const QString word = QString::fromUtf8(info.word.data(), info.word.size());
    auto* radio = new QRadioButton(word, typeBox);
    radio->setObjectName(QStringLiteral("FIELDTYPE:RADIO%1").arg(i + 1));
    // A radio is checked only when the record's type matches its row; an unknown type leaves every
    // radio unchecked.
    radio->setChecked(TypeOf(record) == info.type);
    radio->installEventFilter(this);
    type_->addButton(radio, static_cast<int>(i));
    typeLayout->addWidget(radio);
  }
  typeLayout->addStretch();
  // The button id is the row in kFieldTypes, so a click stores that row's type word, then clears
  // the decimals if the new type does not take them.
  connect(type_, &QButtonGroup::idClicked, this, [this](int id) {
    typeText_ = std::string(kFieldTypes[static_cast<std::size_t>(id)].word);
    LeaveDecimalsToFloats();
  });

  // Only a Float takes decimals: choosing another type sets them to None and
  // disables the entry. A stored value on another type (from an imported
  // file) stays shown and can be set to None.
  auto* decimalsPrompt = new QLabel(QStringLiteral("&Decimals:"), page);
  decimalsPrompt->setObjectName(QStringLiteral("DECIMALS:PROMPT"));
  decimals_ = new QComboBox(page);
  decimals_->setObjectName(QStringLiteral("DECIMALS"));
  decimals_->setToolTip(
      QStringLiteral("Digits after the point with which the generated list and form show a "
                     "Float; None shows six"));
  // "None" carries no item data; ChosenDecimals relies on this to report no value.
  decimals_->addItem(QStringLiteral("None"));
  for (std::int32_t n = kDecimalsOption.least; n <= kDecimalsOption.most; ++n) {
    // Each number is stored as item data, so findData in ShowDecimals can locate it.
    decimals_->addItem(QString::number(n), n);
  }
  decimalsPrompt->setBuddy(decimals_);
  // The stored value is shown before the entry is enabled, because enabling depends on the chosen
  // value. The change signal is connected afterwards, so priming the form does not trigger it.
  ShowDecimals(record.DECIMALS);
  EnableDecimals();
  connect(decimals_, &QComboBox::currentIndexChanged, this, &FieldForm::EnableDecimals);

  auto* entryBox = new QGroupBox(QStringLiteral("NOT WORKING YET"), page);
  entryBox->setObjectName(QStringLiteral("ENTRYTYPE"));
  auto* entryLayout = new QHBoxLayout(entryBox);
  auto* entryGroup = new QButtonGroup(this);
  for (std::size_t i = 0; i < kEntryTypes.size(); ++i) {
    auto* radio = new QRadioButton(QString::fromLatin1(kEntryTypes[i]), entryBox);
    radio->setObjectName(QStringLiteral("ENTRYTYPE:RADIO%1").arg(i + 1));
    entryGroup->addButton(radio, static_cast<int>(i) + 1);
    entryLayout->addWidget(radio);
  }
  entryLayout->addStretch();

  // Rows 1, 3 and 6 stay empty unless hint labels are added below.
  auto* grid = new QGridLayout(page);
  grid->addWidget(descriptionPrompt, 0, 0);
  grid->addWidget(description_, 0, 1);
  grid->addWidget(namePrompt, 2, 0);
  grid->addWidget(name_, 2, 1);
  grid->addWidget(note, 4, 1);
  grid->addWidget(typeBox, 5, 0, 1, 2);
  grid->addWidget(entryBox, 7, 0, 1, 2);
  auto* decimalsRow = new QHBoxLayout;
  decimalsRow->addWidget(decimals_);
  decimalsRow->addStretch();
  grid->addWidget(decimalsPrompt, 8, 0);
  grid->addLayout(decimalsRow, 8, 1);
  grid->setRowStretch(9, 1);
  grid->setColumnStretch(1, 1);
  // With no checker, hints_ stays null and UpdateHints does nothing.
  if (checker) {
    hints_ = new FieldHints(checker, page);
    grid->addWidget(hints_->descriptionHint(), 1, 1);
    grid->addWidget(hints_->nameHint(), 3, 1);
    grid->addWidget(hints_->typeHint(), 6, 0, 1, 2);
    connect(description_, &QLineEdit::textChanged, this, &FieldForm::UpdateHints);
    connect(name_, &QLineEdit::textChanged, this, &FieldForm::UpdateHints);
    connect(type_, &QButtonGroup::idClicked, this, &FieldForm::UpdateHints);
    connect(decimals_, &QComboBox::currentIndexChanged, this, &FieldForm::UpdateHints);
    // The first call clears the hints for an untouched insert, or shows the findings for the
    // record being changed.
    UpdateHints();
  }

  auto* ok = new QPushButton(QStringLiteral("&OK"), this);
  ok->setObjectName(QStringLiteral("OK"));
  ok->setToolTip(QStringLiteral("Accept data and close the window"));
  auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
  cancel->setObjectName(QStringLiteral("CANCEL"));
  cancel->setToolTip(QStringLiteral("Cancel operation"));
  connect(ok, &QPushButton::clicked, this, &FieldForm::accept);
  connect(cancel, &QPushButton::clicked, this, &FieldForm::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(sheet);
  layout->addLayout(buttons);

  // The filters let Ctrl+H reach Recall; the type radios got theirs in the loop above.
  description_->installEventFilter(this);
  name_->installEventFilter(this);
  decimals_->installEventFilter(this);

  // As the default button, OK is pressed by Enter in a line edit.
  ok->setDefault(true);

  setWindowTitle(TitleFor(request_));
  // Keeps the layout's own size but makes the form at least 520 pixels wide.
  resize(sizeHint().expandedTo(QSize(520, 0)));
  description_->setFocus();
}

// Starting from primed_ keeps the ID and every member the form does not show.
FieldDefinition FieldForm::Record() const {
  FieldDefinition record = primed_;
  record.FIELD_DESCRPTION = description_->text().toStdString();
  record.FIELDNAME = name_->text().toStdString();
  record.FIELDTYPE = typeText_;
  record.DECIMALS = ChosenDecimals();
  return record;
}

// A stored value outside the choices (from an imported file) is shown as it
// is, so that opening the form changes nothing by itself.
void FieldForm::ShowDecimals(std::optional<std::int32_t> decimals) {
  if (!decimals) {
    decimals_->setCurrentIndex(0);
    return;
  }
  // A value outside the list, for example 9, is appended as a new item "9" and selected.
  int index = decimals_->findData(*decimals);
  if (index < 0) {
    decimals_->addItem(QString::number(*decimals), *decimals);
    index = decimals_->count() - 1;
  }
  decimals_->setCurrentIndex(index);
}

std::optional<std::int32_t> FieldForm::ChosenDecimals() const {
  const QVariant chosen = decimals_->currentData();
  // Only the "None" item has invalid data.
  if (!chosen.isValid()) return std::nullopt;
  return chosen.toInt();
}

bool FieldForm::TypeTakesDecimals() const {
  // Trailing spaces in the type text are ignored when it is matched to a type.
  return TypeNamed(WithoutTrailingSpaces(typeText_)) == kDecimalsOption.onlyFor;
}

void FieldForm::EnableDecimals() {
  // The entry stays enabled on another type while it holds a value, so that value can be set to
  // None. Choosing None then disables the entry through the change signal.
  decimals_->setEnabled(TypeTakesDecimals() || ChosenDecimals().has_value());
}

void FieldForm::LeaveDecimalsToFloats() {
  if (!TypeTakesDecimals()) ShowDecimals(std::nullopt);
  EnableDecimals();
}

// A shown stored value reads back unchanged, so opening and closing the form counts as no change.
bool FieldForm::Changed() const { return Record() != primed_; }

void FieldForm::accept() {
  // The form stores what the user typed: no check on spaces, capitals,
  // empty texts, a missing type or a name that another field already uses.
  FieldDefinition record = Record();
  try {
    if (request_ == FieldRequest::Insert) {
      // The store numbers the new definition, and the ID is copied into record so StoredId and the
      // history see it.
      record.ID = store_.Insert(record);
    } else if (!store_.Change(record)) {
      MessageBox::warning(this, kAppName, MissingDefinition(record.ID));
      QDialog::reject();
      return;
    }
  } catch (const FieldStoreError& error) {
    // The typed values stay in the form, so the user can try again.
    MessageBox::critical(this, kAppName, QString::fromStdString(error.what()));
    // The dialog stays open.
    return;
  }
  storedId_ = record.ID;
  // The history is updated only after the store accepted the record.
  history_.last = record;
  QDialog::accept();
}

void FieldForm::reject() {
  // The form asks only when something was changed; any answer but Yes keeps it open.
  if (Changed() && MessageBox::question(this, QStringLiteral("Changes will be lost!"),
                                        QStringLiteral("Are you sure you want to cancel?")) !=
                       QMessageBox::Yes) {
    return;
  }
  QDialog::reject();
}

bool FieldForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Only Ctrl alone counts; Ctrl+Shift+H and similar combinations pass through.
    if (key->key() == Qt::Key_H && key->modifiers() == Qt::ControlModifier) {
      Recall(watched);
      // Returning true consumes the key, so the entry does not receive it.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void FieldForm::Recall(QObject* field) {
  // Until something has been stored since the start, Ctrl+H does nothing.
  if (!history_.last) return;
  const FieldDefinition& last = *history_.last;
  if (field == description_) {
    description_->setText(QString::fromStdString(last.FIELD_DESCRPTION));
  } else if (field == name_) {
    name_->setText(QString::fromStdString(last.FIELDNAME));
  } else if (type_->buttons().contains(field)) {
    typeText_ = last.FIELDTYPE;
    // Exclusivity is switched off because an exclusive group will not uncheck its checked button.
    // This lets every radio be unchecked when the recalled type matches none of them.
    type_->setExclusive(false);
    for (std::size_t i = 0; i < std::size(kFieldTypes); ++i) {
      type_->button(static_cast<int>(i))->setChecked(TypeOf(last) == kFieldTypes[i].type);
    }
    type_->setExclusive(true);
    // The recalled type may not take decimals, so the decimals follow it as after a click.
    LeaveDecimalsToFloats();
  } else if (field == decimals_) {
    ShowDecimals(last.DECIMALS);
  }
  UpdateHints();
}

void FieldForm::UpdateHints() {
  if (!hints_) return;
  // A new definition is judged once the user has typed or chosen something.
  if (request_ == FieldRequest::Insert && !Changed()) {
    hints_->Clear();
  } else {
    hints_->Update(Record());
  }
}

FieldResponse updatefields(QWidget* parent, FieldStore& store, FieldRequest request,
                           std::int32_t id, FieldHistory& history, std::int32_t* storedId,
                           const FieldChecker& checker) {
  try {
    // A delete only asks for confirmation; a false return from the store means the ID no longer
    // exists.
    if (request == FieldRequest::Delete) {
      if (MessageBox::question(parent, QStringLiteral("Confirm Delete"),
                               QStringLiteral("Are you sure you want to delete the highlighted "
                                              "record?")) != QMessageBox::Yes) {
        return FieldResponse::Cancelled;
      }
      if (!store.Delete(id)) {
        MessageBox::warning(parent, kAppName, MissingDefinition(id));
        return FieldResponse::Cancelled;
      }
      return FieldResponse::Completed;
    }

    FieldDefinition record;
    // An insert starts from a default-constructed record; a change loads the current definition
    // from the store.
    if (request != FieldRequest::Insert) {
      const auto found = store.Find(id);
      if (!found) {
        MessageBox::warning(parent, kAppName, MissingDefinition(id));
        return FieldResponse::Cancelled;
      }
      record = *found;
    }
    FieldForm form(store, request, record, history, parent, checker);
    // exec blocks until OK or Cancel. Store errors raised inside accept are handled there, so the
    // form stays open.
    if (form.exec() != QDialog::Accepted) return FieldResponse::Cancelled;
    // storedId may be null when the caller does not need the ID.
    if (storedId) *storedId = form.StoredId();
    return FieldResponse::Completed;
  } catch (const FieldStoreError& error) {
    MessageBox::critical(parent, kAppName, QString::fromStdString(error.what()));
    return FieldResponse::Cancelled;
  }
}

}  // namespace tablesmith::ui
