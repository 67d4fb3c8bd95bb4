/*
 * Shows what a checker finds wrong with a field definition in three word-wrapped labels, placed
 * under the name, description and type entries. Update runs the checker on a record and sorts each
 * finding by the part it concerns. Show writes one label's findings, colours the label red when
 * any finding is an error and amber otherwise, and hides it when empty. Clear empties all three
 * labels.
 */
#include "ui/FieldHints.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>

namespace tablesmith::ui {
namespace {

QLabel* HintLabel(const char* name, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setWordWrap(true);
  // Plain text keeps a finding's detail from being read as markup.
  label->setTextFormat(Qt::PlainText);
  return label;
}

void Show(QLabel* label, const Findings& findings) {
  QStringList lines;
  bool error = false;
  for (const Finding& finding : findings) {
    lines << QString::fromStdString(finding.detail);
    error = error || finding.severity == Severity::Error;
  }
  label->setText(lines.join(QLatin1Char('\n')));
  label->setStyleSheet(error ? QStringLiteral("color: #b00020;")
                             : QStringLiteral("color: #8a5a00;"));
  label->setVisible(!lines.isEmpty());
  // A wrapped text needs a height that the form's layout only learns from the
  // label's width; once the label is laid out, reserve that height, so that
  // the form grows instead of squeezing its other controls.
  label->setMinimumHeight(0);
  // The zero timer runs after the layout has given the label its width. QPointer makes the call do
  // nothing if the label has been destroyed by then.
  QTimer::singleShot(0, label, [label = QPointer<QLabel>(label)] {
    if (label && label->isVisible()) {
      label->setMinimumHeight(label->heightForWidth(label->width()));
    }
  });
}

}  // namespace

FieldHints::FieldHints(FieldChecker checker, QWidget* parent)
    : QObject(parent),
      checker_(std::move(checker)),
      name_(HintLabel("FIELDNAME:HINT", parent)),
      description_(HintLabel("FIELD_DESCRPTION:HINT", parent)),
      type_(HintLabel("FIELDTYPE:HINT", parent)) {}

void FieldHints::Update(const FieldDefinition& record) {
  Findings name, description, type;
  if (checker_) {
    for (Finding& finding : checker_(record)) {
      switch (finding.part) {
        case FieldPart::Description:
          description.push_back(std::move(finding));
          break;
        case FieldPart::Type:
        // Decimals findings appear in the type label.
        case FieldPart::Decimals:
          type.push_back(std::move(finding));
          break;
        case FieldPart::Name:
        // Findings tied to no part of the definition appear under the name entry.
        case FieldPart::None:
          name.push_back(std::move(finding));
          break;
      }
    }
  }
  Show(name_, name);
  Show(description_, description);
  Show(type_, type);
}

void FieldHints::Clear() {
  for (QLabel* label : {name_, description_, type_}) Show(label, {});
}

}  // namespace tablesmith::ui
