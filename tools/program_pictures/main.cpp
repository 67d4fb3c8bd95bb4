// Renders the generated program of a small inventory project, run by the
// player, to PNG files: program-list.png (the list with a few records),
// program-form.png (the form filled in for a new record) and
// program-delete.png (the delete popup over the list).
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <cstdio>
#include <filesystem>

#include "agk/Player.h"
#include "data/DataFile.h"
#include "play/PlayableProject.h"
#include "play/ScriptedPlay.h"
#include "ui/PlayerRenderer.h"
#include "ui/QtPath.h"

namespace {

using namespace tablesmith;

// The pictures are drawn at this width (the program's window is 1280 wide):
// small files that still read well on the README's page.
constexpr int kPictureWidth = 960;

FieldList InventoryFields() {
  return {{1, "Item number", "id", "Integer"},
          {2, "Item name", "name", "String"},
          {3, "Quantity", "quantity", "Integer"},
          {4, "Unit price", "price", "Float"},
          {5, "Shelf", "shelf", "String"}};
}

// The records the program finds in its data file when it starts.
std::string InventoryData(const FieldList& fields) {
  RecordTable table{fields, {}};
  table.records = {
      {std::int32_t{1}, std::string("Hex bolts M6"), std::int32_t{240}, 0.15f, std::string("A1")},
      {std::int32_t{2}, std::string("Wood screws 4x40"), std::int32_t{500}, 0.04f,
       std::string("A2")},
      {std::int32_t{3}, std::string("Wall plugs 8 mm"), std::int32_t{320}, 0.06f,
       std::string("A3")},
      {std::int32_t{4}, std::string("Hinges 60 mm"), std::int32_t{36}, 2.4f, std::string("B1")}};
  return WriteDataFile(table);
}

ScriptAction Action(ScriptAction::Kind kind, std::string name, std::string text = {},
                    int number = 0) {
  ScriptAction action;
  action.kind = kind;
  action.after = kind == ScriptAction::Kind::TypeInto ? 0 : 2;
  action.name = std::move(name);
  action.text = std::move(text);
  action.number = number;
  return action;
}

ScriptAction Click(std::string global) {
  return Action(ScriptAction::Kind::ClickSprite, std::move(global));
}

ScriptAction Type(std::string global, std::string text) {
  return Action(ScriptAction::Kind::TypeInto, std::move(global), std::move(text));
}

bool Save(ui::PlayerRenderer& renderer, const agk::Engine& engine, const QDir& into,
          const char* name) {
  const QImage frame =
      renderer.Render(engine).scaledToWidth(kPictureWidth, Qt::SmoothTransformation);
  const QString file = into.filePath(QString::fromLatin1(name));
  // Quality 0 asks for the strongest compression; PNG stays lossless.
  if (!frame.save(file, "PNG", 0)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
    return false;
  }
  std::printf("%s\n", qPrintable(QDir::toNativeSeparators(file)));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: program_pictures FOLDER\n");
    return 2;
  }
  const QDir into(QString::fromLocal8Bit(argv[1]));
  QTemporaryDir writeFolder;
  if (!writeFolder.isValid() || !into.exists()) {
    std::fprintf(stderr, "no folder %s\n", argv[1]);
    return 1;
  }
  ProjectSettings settings;
  settings.FHEADER = "Inventory";
  settings.PROJECTNAME = "Inventory";
  const FieldList fields = InventoryFields();
  const PlayableProject project = GenerateInMemory(settings, fields, TABLESMITH_MEDIA_FOLDER,
                                                   {{settings.TABLENAME, InventoryData(fields)}});
  for (const agk::CompileError& error : project.program->errors) {
    std::fprintf(stderr, "%s\n", error.Describe().c_str());
  }
  if (!project.program->errors.empty()) return 1;

  agk::Player player(project.program, project.readMedia, ui::PathFromQString(writeFolder.path()));
  ScriptedPlay play(player, project);
  ui::PlayerRenderer renderer;
  const std::string& list = settings.LISTPREFIX;
  const std::string& form = settings.FORMPREFIX;
  const auto step = [&](std::vector<ScriptAction> actions) {
    play.Run(actions);
    play.Idle(3);
    if (player.Error()) {
      std::fprintf(stderr, "%s\n", player.Error()->Describe().c_str());
      return false;
    }
    return play.Running();
  };

  bool saved = step({});
  // A fifth record through the form, then the form opened on a new one.
  saved = saved && step({Click(list + "insert_img_id"), Type(form + "name_edit_ID", "Door handles"),
                         Type(form + "quantity_edit_ID", "12"), Type(form + "price_edit_ID", "8.5"),
                         Type(form + "shelf_edit_ID", "B2"), Click(form + "okbtn_img_ID"),
                         Action(ScriptAction::Kind::ClickTextRow, {}, {}, 2)});
  saved = saved && Save(renderer, player.GetEngine(), into, "program-list.png");
  saved =
      saved && step({Click(list + "insert_img_id"), Type(form + "name_edit_ID", "Shelf brackets"),
                     Type(form + "quantity_edit_ID", "40"), Type(form + "price_edit_ID", "1.2"),
                     Type(form + "shelf_edit_ID", "C1")});
  saved = saved && Save(renderer, player.GetEngine(), into, "program-form.png");
  saved = saved && step({Click(form + "cancelbtn_img_ID"),
                         Action(ScriptAction::Kind::ClickTextRow, {}, {}, 3),
                         Click(list + "delete_img_id")});
  saved = saved && Save(renderer, player.GetEngine(), into, "program-delete.png");
  return saved ? 0 : 1;
}
