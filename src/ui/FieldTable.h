#pragma once

#include <QGroupBox>

class QPushButton;
class QTableView;

namespace tablesmith::ui {

class FieldListModel;

// The "Database Table" box of the App tab: the field list and its Insert,
// Change and Delete, as buttons, right-click menu entries, keys (Insert,
// Return, Delete) and a double-click for Change.
class FieldTable : public QGroupBox {
  Q_OBJECT

 public:
  explicit FieldTable(QWidget* parent = nullptr);

  QTableView* view() const { return view_; }
  // Shows `model` in place of the earlier one, which is deleted.
  void SetModel(FieldListModel* model);
  // Change and Delete need a selected row.
  void EnableRowButtons(bool enabled);

 signals:
  void insertRequested();
  void changeRequested();
  void deleteRequested();
  // The selected row changed, or the list was reloaded.
  void selectionChanged();
  // The list took (true) or lost (false) the keyboard focus.
  void browsingChanged(bool browsing);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void AddListAction(const QString& text, const char* name, const QKeySequence& key,
                     void (FieldTable::*request)());

  QTableView* view_ = nullptr;
  QPushButton* change_ = nullptr;
  QPushButton* delete_ = nullptr;
};

}  // namespace tablesmith::ui
