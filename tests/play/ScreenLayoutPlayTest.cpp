// The shared screen layout, which the wizard's previews and the project check
// rely on, against what the generated program itself computes: for a table
// of settings the program runs in the player and every window sprite (and
// edit box) it placed must stand where, and be as large as, the layout says.
#include <gtest/gtest.h>

#include "PlayTestSupport.h"
#include "generator/ScreenLayout.h"
#include "run/ThemeMedia.h"
#include "support/TestSupport.h"

namespace tablesmith::test {
namespace {

struct LayoutCase {
  std::string name;
  ProjectSettings settings;
};

std::ostream& operator<<(std::ostream& out, const LayoutCase& c) { return out << c.name; }

std::vector<LayoutCase> Cases() {
  std::vector<LayoutCase> cases;
  cases.push_back({"Default", ProjectSettings{}});
  ProjectSettings classic;
  classic.AGKVERSION = "AGK Classic";
  classic.LISTPREFIX = "lv_";
  classic.FORMPREFIX = "fm_";
  classic.MESSAGEPREFIX = "mb_";
  cases.push_back({"ClassicEdition", classic});
  ProjectSettings moved;
  moved.LISTX1 = 410;
  moved.LISTY1 = 95;
  cases.push_back({"ListMoved", moved});
  ProjectSettings resized;
  resized.LISTW = 820;
  resized.LISTH = 380;
  cases.push_back({"ListResized", resized});
  // The screen is always 1280 x 720 (the program sets no other virtual
  // resolution), so the other sizes that scale the windows are varied.
  ProjectSettings bars;
  bars.SCROLLBARWIDTH = 42;
  bars.TEXTSOZE = 26;
  bars.EDITBOXHEIGHT = 36;
  bars.EDITBOXOFFSET = 170;
  cases.push_back({"WiderBarsAndBoxes", bars});
  ProjectSettings windows;
  windows.FORMX1 = 70;
  windows.FORMY1 = 45;
  windows.FORMW = 640;
  windows.FORMH = 300;
  windows.MBOXX = 120;
  windows.MBOXY = 410;
  windows.MBOXW = 360;
  windows.MBOXH = 240;
  cases.push_back({"FormAndPopupMoved", windows});
  return cases;
}

FieldList Fields() {
  FieldList fields{F("id", "Integer"), F("name", "String", "Name"), F("price", "Float", "Price")};
  for (std::size_t i = 0; i < fields.size(); ++i) fields[i].ID = static_cast<std::int32_t>(i + 1);
  return fields;
}

constexpr double kTolerance = 0.01;  // the player keeps positions as floats

void ExpectAt(const Box& box, float x, float y, float w, float h, const std::string& what) {
  EXPECT_NEAR(x, box.x, kTolerance) << what << " x";
  EXPECT_NEAR(y, box.y, kTolerance) << what << " y";
  EXPECT_NEAR(w, box.w, kTolerance) << what << " width";
  EXPECT_NEAR(h, box.h, kTolerance) << what << " height";
}

class ScreenLayoutPlayTest : public ::testing::TestWithParam<LayoutCase> {
 protected:
  const ProjectSettings& Settings() const { return GetParam().settings; }
  ButtonShapes Shapes() const {
    return ReadButtonShapes(std::filesystem::path(TABLESMITH_MEDIA_FOLDER) / Settings().THEME);
  }

  // Compares the sprites the globals `prefix + name` hold with the boxes.
  void ExpectSprites(const ProgramRun& run, const std::string& prefix,
                     const std::vector<std::pair<const char*, Box>>& expected) const {
    for (const auto& [name, box] : expected) {
      const agk::Sprite& sprite = run.SpriteOf(prefix + name);
      ExpectAt(box, sprite.x, sprite.y, sprite.width, sprite.height, prefix + name);
    }
  }
};

TEST_P(ScreenLayoutPlayTest, ListWindowIsWhereTheLayoutPutsIt) {
  TempDir folder;
  ProgramRun run(Settings(), Fields(), folder.path());
  const ListLayout list = LayOutList(Settings(), Shapes(), {});
  ExpectSprites(run, Settings().LISTPREFIX,
                {{"border_img_ID", list.frame},
                 {"header_img_ID", list.header},
                 {"winbg_img_ID", list.panel},
                 {"scrollbg_img_ID", list.scrollBackground},
                 {"scrollup_img_ID", list.scrollUp},
                 {"scrolldown_img_ID", list.scrollDown},
                 {"footer_img_ID", list.footer},
                 {"insert_img_id", list.insert},
                 {"change_img_id", list.change},
                 {"delete_img_id", list.remove},
                 {"closebtn_img_id", list.close}});
  // The thumb's size is fixed; its place follows the records shown.
  const agk::Sprite& thumb = run.SpriteOf(Settings().LISTPREFIX + "thumb_img_ID");
  EXPECT_NEAR(thumb.width, list.thumb.w, kTolerance);
  EXPECT_NEAR(thumb.height, list.thumb.h, kTolerance);
}

TEST_P(ScreenLayoutPlayTest, FormAndPopupAreWhereTheLayoutPutsThem) {
  const ProjectSettings& s = Settings();
  const FieldList fields = Fields();
  TempDir folder;
  ProgramRun run(s, fields, folder.path());
  run.Do({ClickSprite(s.LISTPREFIX + "insert_img_id")});
  const FormLayout form = LayOutForm(s, fields, Shapes(), "");
  ExpectSprites(run, s.FORMPREFIX,
                {{"border_img_ID", form.border},
                 {"header_img_ID", form.header},
                 {"winbg_img_ID", form.background},
                 {"okbtn_img_ID", form.ok},
                 {"cancelbtn_img_ID", form.cancel}});
  ASSERT_EQ(form.editBoxes.size(), fields.size());
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const std::string global = s.FORMPREFIX + fields[i].FIELDNAME + "_edit_ID";
    const agk::EditBox& box = run.Engine().editBoxes.at(run.GlobalInteger(global));
    ExpectAt(form.editBoxes[i], box.x, box.y, box.width, box.height, global);
  }

  // A record to delete, so that the delete button opens the popup.
  run.Do({TypeInto(s.FORMPREFIX + "name_edit_ID", "a"), ClickSprite(s.FORMPREFIX + "okbtn_img_ID"),
          ClickRow(1), ClickSprite(s.LISTPREFIX + "delete_img_id")});
  const PopupLayout popup = LayOutPopup(s, Shapes());
  ExpectSprites(run, s.MESSAGEPREFIX,
                {{"border_img_ID", popup.border},
                 {"header_img_ID", popup.header},
                 {"winbg_img_ID", popup.background},
                 {"okbtn_img_ID", popup.ok},
                 {"cancelbtn_img_ID", popup.cancel}});
}

INSTANTIATE_TEST_SUITE_P(Settings, ScreenLayoutPlayTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<LayoutCase>& c) {
                           return c.param.name;
                         });

}  // namespace
}  // namespace tablesmith::test
