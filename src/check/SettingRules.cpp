/*
 * Checks the project settings and appends an Error or Warning finding for each value that would
 * keep the generated AGK program from compiling or from being usable. CheckSettingValues is the
 * only entry point. It runs six private groups in a fixed order, so the findings in `out` come in
 * that order. Each group only reads the settings and appends to `out`. Two tables of pointers to
 * ProjectSettings members let the quote check and the prefix check loop over their settings
 * instead of repeating code for each one.
 */
#include <algorithm>

#include "check/AgkNames.h"
#include "check/Rules.h"
#include "model/NearestName.h"
#include "model/Utf8.h"

namespace tablesmith::rules {
namespace {

using S = ProjectSettings;

// The text settings that the generated code puts inside a string literal.
struct LiteralSetting {
  // The setting's name as the finding reports it.
  const char* name;
  // Read as settings.*member, so one loop body serves every listed setting.
  std::string S::*member;
};
// Only these three settings are scanned for a double quote. An entry added here must point at a
// std::string member of ProjectSettings.
constexpr LiteralSetting kLiteralSettings[] = {
    {"FHEADER", &S::FHEADER}, {"TABLENAME", &S::TABLENAME}, {"THEME", &S::THEME}};

// name is the reported setting and member is the value read. window is the word used in the
// empty-prefix message, and example is the prefix suggested in both of CheckPrefixes' messages.
struct WindowPrefix {
  const char* name;
  std::string S::*member;
  const char* window;
  const char* example;
};
// PROGRAMPREFIX is the one entry that CheckPrefixes lets be empty; for the other three an empty
// value is an error.
constexpr WindowPrefix kPrefixes[] = {
    {"PROGRAMPREFIX", &S::PROGRAMPREFIX, "program", "prg_"},
    {"LISTPREFIX", &S::LISTPREFIX, "list", "list_"},
    {"FORMPREFIX", &S::FORMPREFIX, "form", "form_"},
    {"MESSAGEPREFIX", &S::MESSAGEPREFIX, "message box", "mespopup_"},
};

// A prefix starts names: letters, digits and "_", not a digit first.
bool IsPrefixSafe(const std::string& prefix) {
  // An empty prefix passes here, so CheckPrefixes can give it its own message. The "x" in front
  // means IsAgkName always sees a letter first. Because that "x" hides a leading digit, the digit
  // is tested separately: "2nd_" fails and "nd2_" passes.
  return prefix.empty() || (IsAgkName("x" + prefix) && !(prefix[0] >= '0' && prefix[0] <= '9'));
}

// Names come in the map's iteration order, separated by ", ". CheckTheme calls this only when at
// least one theme is installed.
std::string JoinThemes(const ThemeShapes& themes) {
  std::string text;
  for (const auto& [name, shapes] : themes) {
    if (!text.empty()) text += ", ";
    text += name;
  }
  return text;
}

// The installed theme the value most likely meant ("theme2": "Theme2"), else the first.
std::string NearestTheme(const std::string& value, const ThemeShapes& themes) {
  // NearestName works on a list of names, so the theme map's keys are copied out first.
  std::vector<std::string> names;
  for (const auto& [name, shapes] : themes) names.push_back(name);
  // names.front() needs at least one theme; CheckTheme only calls this when the map is not empty.
  // The first theme is the suggestion when NearestName finds no match.
  return NearestName(value, names).value_or(names.front());
}

void CheckEdition(const ProjectSettings& settings, Findings& out) {
  // Any value other than the two edition names is an error. No other check depends on the edition,
  // so the remaining groups still run.
  if (IsEdition(settings, kAgkClassic) || IsEdition(settings, kAgkStudio)) return;
  out.push_back(SettingFinding(Severity::Error, "AGKVERSION",
                               Quote(settings.AGKVERSION) +
                                   " names no AGK edition, so no project file can be written "
                                   "for it; use " +
                                   Quote(kAgkClassic) + " or " + Quote(kAgkStudio) +
                                   " (capitals count)."));
}

// The startup screen shows the title from a fixed place at a fixed size; a
// longer title runs past the screen's right edge.
void CheckTitleWidth(const ProjectSettings& settings, Findings& out) {
  // The title's place and size come from the same layout code that positions it on the generated
  // startup screen, so this check and the real screen agree.
  const TextItem title = LayOutTitle(settings);
  const double room = kScreenWidth - title.x;
  // The title is counted with Utf8Length, so a character written in several UTF-8 bytes counts as
  // one. Each character is taken as half the text size wide. For example, at size 40 that is 20
  // units per character, and if 600 units remain to the right of the title's start, a 31-character
  // title (620 units) is reported.
  const double width =
      static_cast<double>(Utf8Length(settings.FHEADER)) * title.size * kCharacterWidthPerSize;
  if (width <= room) return;
  // The cast truncates: 600 / 20 gives 30, and a remainder of, say, 610 / 20 = 30.5 also gives 30
  // in the message.
  const auto fits = static_cast<int>(room / (title.size * kCharacterWidthPerSize));
  out.push_back(SettingFinding(Severity::Warning, "FHEADER",
                               "the title is " + std::to_string(Utf8Length(settings.FHEADER)) +
                                   " characters long, but about " + std::to_string(fits) +
                                   " fit on the startup screen from where it starts, so its "
                                   "end is cut off; shorten it."));
}

void CheckPrefixes(const ProjectSettings& settings, Findings& out) {
  for (const WindowPrefix& prefix : kPrefixes) {
    // A reference to the setting itself, so nothing is copied per prefix.
    const std::string& value = settings.*prefix.member;
    // An unsafe prefix gets only this error. The empty-prefix branch cannot also fire, because an
    // empty value always passes IsPrefixSafe.
    if (!IsPrefixSafe(value)) {
      out.push_back(SettingFinding(
          Severity::Error, prefix.name,
          Quote(value) + " cannot start AGK names (use letters, digits and _, not a digit " +
              "first), so the names made from it will not compile; use e.g. " +
              Quote(SuggestAgkName(value, prefix.example) + "_") + "."));
    } else if (value.empty() && prefix.member != &S::PROGRAMPREFIX) {
      const std::string what =
          prefix.member == &S::MESSAGEPREFIX
              ? "the message box's width becomes the plain global W, which the list's and the "
                "form's code overwrite with their own w"
              : std::string("the ") + prefix.window +
                    "'s width becomes the plain global W, which its own code overwrites with "
                    "a local w";
      out.push_back(SettingFinding(Severity::Error, prefix.name,
                                   "empty, so " + what +
                                       "; the window moves or shrinks so that its buttons "
                                       "cannot be reached. Use e.g. " +
                                       Quote(prefix.example) + "."));
    }
  }
}

void CheckLiterals(const ProjectSettings& settings, Findings& out) {
  for (const LiteralSetting& literal : kLiteralSettings) {
    // One finding per setting, however many quotes the value holds.
    if ((settings.*literal.member).find('"') == std::string::npos) continue;
    out.push_back(SettingFinding(
        Severity::Error, literal.name,
        "the value holds a double quote (\"), which ends the AGK string it is written into "
        "(AGK strings have no escape), so the project will not compile; use single quotes."));
  }
}

void CheckTheme(const ProjectSettings& settings, const ThemeShapes& themes, Findings& out) {
  // This relies on CheckLiterals, which runs earlier and covers THEME.
  if (settings.THEME.find('"') != std::string::npos) return;  // reported as a quote already
  // This is an exact key lookup, so a value that differs from an installed theme only in capitals
  // is not found and gets NearestTheme's suggestion.
  if (themes.find(settings.THEME) != themes.end()) return;
  const std::string present = themes.empty()
                                  ? "no theme is installed beside Tablesmith"
                                  : "installed: " + JoinThemes(themes) + "; capitals count";
  out.push_back(SettingFinding(
      Severity::Error, "THEME",
      Quote(settings.THEME) + " is not a theme whose images a run copies (" + present +
          "), so the generated program loads images that are not there and stops; choose " +
          (themes.empty() ? std::string("an installed theme")
                          : Quote(NearestTheme(settings.THEME, themes))) +
          "."));
}

void CheckSizes(const ProjectSettings& settings, Findings& out) {
  const auto number = [](auto value) { return std::to_string(value); };
  // std::all_of is true for an empty range, so both an empty TABLENAME and one made only of spaces
  // land here. ProblemWithTableName runs independently afterwards and may add a second finding for
  // the same value.
  if (std::all_of(settings.TABLENAME.begin(), settings.TABLENAME.end(),
                  [](char c) { return c == ' '; })) {
    out.push_back(SettingFinding(
        Severity::Error, "TABLENAME",
        "no file name, so the generated program cannot open its data file and calls itself "
        "again and again until it stops; enter a file name such as 'file.db'."));
  }
  if (auto problem = ProblemWithTableName(settings.TABLENAME)) {
    out.push_back(SettingFinding(Severity::Error, "TABLENAME", *problem + "."));
  }
  // Zero and negative sizes are refused. There is no upper bound here, so a large size only
  // matters through the layout checks.
  if (settings.TEXTSOZE <= 0) {
    out.push_back(SettingFinding(Severity::Error, "TEXTSOZE",
                                 number(settings.TEXTSOZE) +
                                     " leaves the list's rows and every label without a size, "
                                     "so nothing can be read; use e.g. 20."));
  }
  // Every value below 8 is refused, including 1 to 7, not just zero and negatives.
  if (settings.SCROLLBARWIDTH < 8) {
    out.push_back(SettingFinding(
        Severity::Error, "SCROLLBARWIDTH",
        number(settings.SCROLLBARWIDTH) +
            " also sizes the scroll bar and every button, which become too small to use "
            "(0 gives 0 x 0 buttons and a program that cannot be closed); use 8 or more, "
            "e.g. 30."));
  }
  // The two branches never both fire, and 1 to 50 passes both. For example, 51 reports the row
  // table and 0 or -5 reports an empty list.
  if (settings.LISTMAXRECORDS > 50) {
    out.push_back(SettingFinding(
        Severity::Error, "LISTMAXRECORDS",
        number(settings.LISTMAXRECORDS) +
            " rows, but the list's row table has 50 entries, so row 51 stops the program "
            "(array index out of bounds); use 1 to 50."));
  } else if (settings.LISTMAXRECORDS <= 0) {
    out.push_back(SettingFinding(
        Severity::Error, "LISTMAXRECORDS",
        number(settings.LISTMAXRECORDS) + " rows: the list shows no records at all; use 1 to 50."));
  }
  if (settings.FORMW <= 0) {
    out.push_back(SettingFinding(Severity::Error, "FORMW",
                                 number(settings.FORMW) +
                                     " gives the form no width, so its edit boxes and buttons "
                                     "cannot be seen or used; use e.g. 570."));
  }
  if (settings.EDITBOXTEXTSIZE <= 0) {
    out.push_back(SettingFinding(Severity::Error, "EDITBOXTEXTSIZE",
                                 number(settings.EDITBOXTEXTSIZE) +
                                     " leaves the form's edit boxes without a text size, so "
                                     "what is typed cannot be read; use e.g. 30."));
  }
  if (settings.MESSAGETEXTSIZE <= 0) {
    out.push_back(SettingFinding(Severity::Error, "MESSAGETEXTSIZE",
                                 number(settings.MESSAGETEXTSIZE) +
                                     " leaves the message box's question without a size, so "
                                     "it cannot be read; use e.g. 40."));
  }
  if (settings.EDITBOXHEIGHT <= 0) {
    out.push_back(SettingFinding(Severity::Error, "EDITBOXHEIGHT",
                                 number(settings.EDITBOXHEIGHT) +
                                     " gives edit boxes without height, which cannot be used; "
                                     "use e.g. 30."));
  }
}

}  // namespace

// Because of this order, CheckLiterals runs before CheckTheme. CheckTheme depends on that to skip
// a THEME that contains a quote.
void CheckSettingValues(const ProjectSettings& settings, const ThemeShapes& themes, Findings& out) {
  CheckEdition(settings, out);
  CheckLiterals(settings, out);
  CheckTitleWidth(settings, out);
  CheckPrefixes(settings, out);
  CheckTheme(settings, themes, out);
  CheckSizes(settings, out);
}

}  // namespace tablesmith::rules
