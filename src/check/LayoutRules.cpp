/*
 * Checks that each generated window's buttons lie on the fixed screen, using button sizes from the
 * project's theme, and that the list's rows fit its panel. For each window whose prefix is set, a
 * layout function gives the button boxes. CheckButtons grades each box as on screen, partly off or
 * wholly off and writes at most one finding per window. That finding names every misplaced button
 * and blames the X or Y setting according to the worst one.
 */
#include <vector>

#include "check/Rules.h"

namespace tablesmith::rules {
namespace {

struct Button {
  const char* name;
  Box box;
};

// Where a window's buttons lie: every one on the screen, some partly off, or
// at least one wholly off (which no pointer can reach).
enum class Reach { OnScreen, PartlyOff, Off };

// The first test means wholly inside, where edges may touch the border; the second means no
// overlap at all, e.g. any box at x 1280 is off; anything else crosses an edge.
Reach ReachOf(const Box& b) {
  if (b.x >= 0 && b.y >= 0 && b.x + b.w <= kScreenWidth && b.y + b.h <= kScreenHeight) {
    return Reach::OnScreen;
  }
  if (b.x + b.w <= 0 || b.x >= kScreenWidth || b.y + b.h <= 0 || b.y >= kScreenHeight) {
    return Reach::Off;
  }
  return Reach::PartlyOff;
}

std::string Where(const Box& b) {
  return "x " + std::to_string(static_cast<int>(b.x)) + " to " +
         std::to_string(static_cast<int>(b.x + b.w)) + ", y " +
         std::to_string(static_cast<int>(b.y)) + " to " +
         std::to_string(static_cast<int>(b.y + b.h));
}

struct Window {
  const char* name;      // "the list", ...
  const char* xSetting;  // reported when a button is off to a side
  const char* ySetting;  // reported when a button is off above or below
  std::string hint;      // how to bring the buttons back
};

void CheckButtons(const Window& window, std::initializer_list<Button> buttons, Findings& out) {
  Reach worst = Reach::OnScreen;
  const Button* first = nullptr;
  std::vector<const char*> names;
  for (const Button& button : buttons) {
    const Reach reach = ReachOf(button.box);
    if (reach == Reach::OnScreen) continue;
    // first holds the first button of the worst grade seen so far: a later button replaces it only
    // when its grade is strictly worse.
    if (!first || reach > worst) first = &button;
    worst = std::max(worst, reach);
    names.push_back(button.name);
  }
  if (!first) return;
  std::string which;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Joins the names as "A", "A and B" or "A, B and C".
    which += i == 0 ? "" : i + 1 == names.size() ? " and " : ", ";
    which += names[i];
  }
  const Box& b = first->box;
  // The worst button decides which setting is blamed: out above or below points to the Y setting,
  // otherwise to the X one.
  const bool offVertically = b.y < 0 || b.y + b.h > kScreenHeight;
  const std::string detail =
      std::string(window.name) + "'s " + which +
      (names.size() > 1 ? " buttons lie" : " button lies") +
      (worst == Reach::Off ? " off" : " partly off") +
      " the generated program's 1280 x 720 screen (" + first->name + " at " + Where(b) + ")" +
      (worst == Reach::Off ? ", so its user cannot leave " + std::string(window.name)
                           : ", so they are hard to hit") +
      "; " + window.hint + ".";
  // Wholly off is an error because the user cannot leave the window; partly off is only a warning.
  out.push_back(SettingFinding(worst == Reach::Off ? Severity::Error : Severity::Warning,
                               offVertically ? window.ySetting : window.xSetting, detail));
}

// Picks the project's theme, else the default theme, else any theme; the result is null only when
// themes is empty.
const ButtonShapes* ShapesFor(const ProjectSettings& settings, const ThemeShapes& themes) {
  const auto theme = themes.find(settings.THEME);
  if (theme != themes.end()) return &theme->second;
  const auto fallback = themes.find(std::string(kDefaultTheme));
  if (fallback != themes.end()) return &fallback->second;
  return themes.empty() ? nullptr : &themes.begin()->second;
}

}  // namespace

void CheckScreenLayout(const ProjectSettings& settings, const FieldList& fields,
                       const ThemeShapes& themes, Findings& out) {
  // Without a theme there are no button images to measure; the theme's own
  // finding says so. An empty window prefix breaks the layout arithmetic,
  // which that prefix's finding reports.
  const ButtonShapes* shapes = ShapesFor(settings, themes);
  if (!shapes) return;

  if (!settings.LISTPREFIX.empty()) {
    const ListLayout list = LayOutList(settings, *shapes, {});
    CheckButtons({"the list", "LISTX1", "LISTY1",
                  "the buttons sit under the list's right edge; lower LISTY1 or LISTH, or move "
                  "the list with LISTX1 and LISTW"},
                 {{"Insert", list.insert},
                  {"Change", list.change},
                  {"Delete", list.remove},
                  {"Close", list.close}},
                 out);
    const int rows = settings.LISTMAXRECORDS, size = settings.TEXTSOZE;
    // Rows outside 1 to 50 or a text size of zero or less skip the check; e.g. 20 rows at size 24
    // need 480 pixels and warn when the panel is lower.
    if (rows >= 1 && rows <= 50 && size > 0 && rows * size > list.panel.h) {
      out.push_back(SettingFinding(
          Severity::Warning, "LISTMAXRECORDS",
          std::to_string(rows) + " rows of text size " + std::to_string(size) + " need " +
              std::to_string(rows * size) + " pixels, but the list shows " +
              std::to_string(static_cast<int>(list.panel.h)) +
              ", so the last rows run past the list; lower LISTMAXRECORDS or TEXTSOZE, or "
              "raise LISTH."));
    }
  }
  if (!settings.FORMPREFIX.empty()) {
    // The form's OK and Cancel move down with the number of fields, so the fields are passed to
    // its layout.
    const FormLayout form = LayOutForm(settings, fields, *shapes, "");
    CheckButtons({"the form", "FORMX1", "FORMY1",
                  "OK and Cancel come below the last of the " + std::to_string(fields.size()) +
                      " fields; lower FORMY1 or EDITBOXHEIGHT, or move the form with FORMX1 "
                      "and FORMW"},
                 {{"OK", form.ok}, {"Cancel", form.cancel}}, out);
  }
  if (!settings.MESSAGEPREFIX.empty()) {
    // The message box layout depends on the settings and button shapes only.
    const PopupLayout popup = LayOutPopup(settings, *shapes);
    CheckButtons({"the message box", "MBOXX", "MBOXY",
                  "move or shrink it with MBOXX, MBOXY, MBOXW and MBOXH"},
                 {{"OK", popup.ok}, {"Cancel", popup.cancel}}, out);
  }
}

}  // namespace tablesmith::rules
