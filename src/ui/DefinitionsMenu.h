#pragma once

#include <QObject>
#include <functional>

class QMenu;
class QWidget;

namespace tablesmith {
class FieldStore;
}

namespace tablesmith::ui {

// "Import Definitions..." and "Export Definitions..." of the File menu: the
// field list to and from a CSV or JSON file (chosen by the file's extension),
// in the forms of `tablesmith-cli fields list` and `fields import`.
class DefinitionsMenu : public QObject {
  Q_OBJECT

 public:
  // Adds the two commands to `menu`. `store` gives the field store of the
  // moment (a project folder switch opens another); `reload` is called after
  // an import.
  DefinitionsMenu(QMenu* menu, QWidget* window, std::function<FieldStore&()> store,
                  std::function<void()> reload);

  void Import();
  void Export();

 private:
  QWidget* window_;
  std::function<FieldStore&()> store_;
  std::function<void()> reload_;
};

}  // namespace tablesmith::ui
