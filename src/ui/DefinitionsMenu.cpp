/*
 * Adds the Import and Export Definitions actions to a menu and runs them against the field store.
 * The store is reached through store_ on each use rather than held. After an import changes the
 * store, reload_ is called so the window shows the new list. Import parses the whole file before
 * touching the store; Export reads the whole store and writes it to the chosen file.
 */
#include "ui/DefinitionsMenu.h"

#include <QAction>
#include <QMenu>

#include "data/DataError.h"
#include "data/DefinitionsFile.h"
#include "data/InitialRecords.h"
#include "model/FieldStore.h"
#include "ui/AppName.h"
#include "ui/FileDialog.h"
#include "ui/Platform.h"
#include "ui/QtPath.h"

namespace tablesmith::ui {
namespace {

const QString kFilter = QStringLiteral("Definitions (*.csv *.json);;All files (*)");

}  // namespace

DefinitionsMenu::DefinitionsMenu(QMenu* menu, QWidget* window, std::function<FieldStore&()> store,
                                 std::function<void()> reload)
    : QObject(menu), window_(window), store_(std::move(store)), reload_(std::move(reload)) {
  QAction* import = menu->addAction(QStringLiteral("&Import Definitions..."));
  import->setObjectName(QStringLiteral("IMPORTDEFINITIONS"));
  connect(import, &QAction::triggered, this, &DefinitionsMenu::Import);
  QAction* exportAction = menu->addAction(QStringLiteral("&Export Definitions..."));
  exportAction->setObjectName(QStringLiteral("EXPORTDEFINITIONS"));
  connect(exportAction, &QAction::triggered, this, &DefinitionsMenu::Export);
}

void DefinitionsMenu::Import() {
  const QString chosen = FileDialog::getOpenFileName(window_, QStringLiteral("Import Definitions"),
                                                     QString(), kFilter);
  if (chosen.isEmpty()) return;
  const std::filesystem::path file = PathFromQString(chosen);
  FieldList fields;
  try {
    const std::string text = ReadFileBytes(file);
    // The format is picked from the chosen name. A read or parse error returns before the store is
    // touched.
    fields = ReadFields(text, DefinitionsFormatOf(chosen.toStdString()));
  } catch (const DataError& error) {
    MessageBox::warning(window_, kAppName,
                        QStringFromPath(file) + QStringLiteral(":\n") +
                            QString::fromStdString(error.what()) +
                            QStringLiteral("\n\nNothing was imported."));
    return;
  }
  bool replace = false;
  try {
    // With definitions in the list already, the user says whether the file's
    // take their place or come after them.
    const std::size_t present = store_().All().size();
    if (present > 0) {
      const QString listed = present == 1 ? QStringLiteral("1 field definition")
                                          : QStringLiteral("%1 field definitions").arg(present);
      const auto answer = MessageBox::choose(
          window_, QStringLiteral("Import Definitions"),
          QStringLiteral("The field list holds %1 already.\n\nReplace them with the %2 of "
                         "%3, or add these after them?")
              .arg(listed)
              .arg(fields.size())
              .arg(QStringFromPath(file)),
          QStringLiteral("&Replace"), QStringLiteral("&Add"));
      // MessageBox::choose returns Yes for Replace, No for Add, and Cancel to drop the import.
      // With an empty list, the file's fields are simply added.
      if (answer == QMessageBox::Cancel) return;
      replace = answer == QMessageBox::Yes;
    }
    // InsertAll can throw FieldStoreError; the catch then skips both reload_ and the success
    // message.
    store_().InsertAll(fields, replace);
  } catch (const FieldStoreError& error) {
    MessageBox::critical(window_, kAppName, QString::fromStdString(error.what()));
    return;
  }
  // Called only after a successful insert, so the window redraws from the updated store.
  reload_();
  const QString count = fields.size() == 1
                            ? QStringLiteral("1 field definition was")
                            : QStringLiteral("%1 field definitions were").arg(fields.size());
  const QString how = replace ? QStringLiteral(" imported from %1 in place of the earlier ones.")
                              : QStringLiteral(" added from %1.");
  MessageBox::information(window_, kAppName, count + how.arg(QStringFromPath(file)));
}

void DefinitionsMenu::Export() {
  const QString chosen = FileDialog::getSaveFileName(window_, QStringLiteral("Export Definitions"),
                                                     QStringLiteral("definitions.csv"), kFilter);
  if (chosen.isEmpty()) return;
  const std::filesystem::path file = PathFromQString(chosen);
  FieldList fields;
  try {
    fields = store_().All();
  } catch (const FieldStoreError& error) {
    MessageBox::critical(window_, kAppName, QString::fromStdString(error.what()));
    return;
  }
  // WriteDefinitionsFile returns an error text only on failure; a successful export shows no
  // message.
  if (auto error = WriteDefinitionsFile(file, fields)) {
    MessageBox::critical(window_, kAppName, QString::fromStdString(*error));
  }
}

}  // namespace tablesmith::ui
