/*
 * Builds the "Database Table" box: a read-only, row-selecting view over a FieldListModel, plus
 * Insert, Change and Delete. Buttons, list actions, keys and double-clicks all become request
 * signals that the owner handles. SetModel swaps in a model and deletes the old one, sizes the
 * columns from the font and connects the new selection model. An event filter on the view reports
 * focus coming and going as browsingChanged.
 */
#include "ui/FieldTable.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/FieldListModel.h"

namespace tablesmith::ui {
namespace {

// Column widths of the field list, in quarters of the average character width.
constexpr int kColumnQuarters[] = {19, 79, 87, 76};

}  // namespace

FieldTable::FieldTable(QWidget* parent) : QGroupBox(QStringLiteral("Database Table"), parent) {
  setObjectName(QStringLiteral("GROUP4"));
  view_ = new QTableView(this);
  view_->setObjectName(QStringLiteral("LIST"));
  view_->setTabKeyNavigation(false);  // Tab moves on to the next control, not the next cell
  view_->setSelectionBehavior(QAbstractItemView::SelectRows);
  view_->setSelectionMode(QAbstractItemView::ExtendedSelection);  // one Delete for several rows
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view_->setSortingEnabled(false);
  view_->setShowGrid(true);
  view_->setWordWrap(false);
  view_->verticalHeader()->hide();
  view_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  view_->horizontalHeader()->setStretchLastSection(true);
  view_->horizontalHeader()->setHighlightSections(false);
  view_->setStyleSheet(
      QStringLiteral("QTableView::item { padding-left: 2px; padding-right: 2px; }"));
  view_->installEventFilter(this);
  connect(view_, &QTableView::doubleClicked, this, &FieldTable::changeRequested);

  // The list's own ways to the same three requests: right-click menu and keys.
  AddListAction(QStringLiteral("&Insert"), "LIST:INSERT", QKeySequence(Qt::Key_Insert),
                &FieldTable::insertRequested);
  AddListAction(QStringLiteral("&Change"), "LIST:CHANGE", QKeySequence(Qt::Key_Return),
                &FieldTable::changeRequested);
  AddListAction(QStringLiteral("&Delete"), "LIST:DELETE", QKeySequence(QKeySequence::Delete),
                &FieldTable::deleteRequested);
  // The three actions added above make up the right-click menu.
  view_->setContextMenuPolicy(Qt::ActionsContextMenu);

  // Insert keeps no member because EnableRowButtons touches only Change and Delete, so Insert
  // stays enabled.
  auto* insert = new QPushButton(QStringLiteral("&Insert"));
  insert->setObjectName(QStringLiteral("INSERT"));
  change_ = new QPushButton(QStringLiteral("&Change"));
  change_->setObjectName(QStringLiteral("CHANGE"));
  delete_ = new QPushButton(QStringLiteral("&Delete"));
  delete_->setObjectName(QStringLiteral("DELETE"));
  connect(insert, &QPushButton::clicked, this, &FieldTable::insertRequested);
  connect(change_, &QPushButton::clicked, this, &FieldTable::changeRequested);
  connect(delete_, &QPushButton::clicked, this, &FieldTable::deleteRequested);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(insert);
  buttons->addWidget(change_);
  buttons->addWidget(delete_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(view_, 1);
  layout->addLayout(buttons);
}

void FieldTable::AddListAction(const QString& text, const char* name, const QKeySequence& key,
                               void (FieldTable::*request)()) {
  // The action is a child of the view, and WidgetShortcut makes its key fire only while the view
  // has focus, so Delete or Return typed in another control never reaches the field list.
  auto* action = new QAction(text, view_);
  action->setObjectName(QString::fromLatin1(name));
  action->setShortcut(key);
  action->setShortcutContext(Qt::WidgetShortcut);
  connect(action, &QAction::triggered, this, request);
  view_->addAction(action);
}

void FieldTable::SetModel(FieldListModel* model) {
  QAbstractItemModel* old = view_->model();
  view_->setModel(model);
  // The old model is deleted only after the view has let go of it; kColumnCount must not exceed
  // the four entries of kColumnQuarters.
  delete old;
  const int charWidth = std::max(1, view_->fontMetrics().averageCharWidth());
  for (int column = 0; column < FieldListModel::kColumnCount; ++column) {
    // Quarters of a character plus 8 pixels: with an average width of 7 the first column is 19*7/4
    // + 8 = 33 + 8 = 41 pixels; std::max above keeps a zero width from collapsing every column.
    view_->setColumnWidth(column, kColumnQuarters[column] * charWidth / 4 + 8);
  }
  // setModel gives the view a new selection model, so this connection is made again for every
  // model.
  connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &FieldTable::selectionChanged);
  // A reload also reports selectionChanged, so the row buttons are rechecked after a reset.
  connect(model, &QAbstractItemModel::modelReset, this, &FieldTable::selectionChanged);
}

void FieldTable::EnableRowButtons(bool enabled) {
  change_->setEnabled(enabled);
  delete_->setEnabled(enabled);
}

bool FieldTable::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view_) {
    if (event->type() == QEvent::FocusIn) emit browsingChanged(true);
    if (event->type() == QEvent::FocusOut) emit browsingChanged(false);
  }
  // The base call passes the event on, so the view still gets its focus events.
  return QGroupBox::eventFilter(watched, event);
}

}  // namespace tablesmith::ui
