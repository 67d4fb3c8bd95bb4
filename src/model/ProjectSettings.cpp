/*
 * Describes every project setting in one table, and reads, checks, writes and explains values
 * through it. Each SettingInfo row names a member of ProjectSettings, a length limit and optional
 * bounds. AssignSetting and SettingValueText reach the member through a std::visit over the member
 * pointer, so text and numeric members each take their own branch. NumberRange, IsSwitch and
 * SettingAllowedText derive the rules that a message states from the same row, and FindSetting is
 * how a name reaches its row.
 */
#include "model/ProjectSettings.h"

#include <charconv>
#include <cstdlib>
#include <limits>
#include <type_traits>

#include "model/InputText.h"
#include "model/Utf8.h"

namespace tablesmith {

// HOME is read on every system, but the Windows branch of DefaultOutputFolderFor ignores it.
std::string DefaultOutputFolder() { return DefaultOutputFolderFor(std::getenv("HOME")); }

std::string DefaultOutputFolderFor([[maybe_unused]] const char* home) {
#ifdef _WIN32
  return "c:\\Tablesmith_output";
#else
  // Without a home the folder is relative to the working folder, "./Tablesmith_output"; a home of
  // "/home/a/" gets no second slash.
  std::string folder = (home && *home) ? home : ".";
  if (folder.back() != '/') folder += '/';
  return folder + "Tablesmith_output";
#endif
}

namespace {

using S = ProjectSettings;
// Length limits for the numeric entries; a row's third value is its limit, so a short entry
// accepts up to seven characters, counting a minus sign.
constexpr std::size_t kShortEntry = 7;
constexpr std::size_t kLongEntry = 14;

// AllSettings hands out the rows in this order. A row's own minimum and maximum apply only when
// one of them is non-zero, as with KEYBOARD's 0 to 1; other numeric rows take their member type's
// range. The last row is fixed, so it can only be set to the value it already holds.
const std::vector<SettingInfo> kSettings = {
    {"OUTPUTFOLDER", &S::OUTPUTFOLDER, 254, "Output Folder:", "App Defaults",
     "Folder that receives the generated project; missing folders are created."},
    {"FHEADER", &S::FHEADER, 49, "Project Title", "App Defaults",
     "Title of the generated program: its window title and the text at the top of its screen."},
    {"PROJECTNAME", &S::PROJECTNAME, 254, "AGK Project Name:", "App Defaults",
     "Name of the AGK project file; \".agk\" is appended when missing."},
    {"AGKVERSION", &S::AGKVERSION, 19, "AGK Version Files Export", "App Defaults",
     "Target AGK edition, \"AGK Classic\" or \"AGK Studio\"; chooses startup.inc or "
     "startup.scene."},
    {"PROGRAMPREFIX", &S::PROGRAMPREFIX, 19, "Program Prefix :", "App Defaults",
     "Prefix of the program-wide identifiers and of the globals and file-utilities include files."},
    {"TABLENAME", &S::TABLENAME, 19, "Database Name", "App Defaults",
     "Name of the data file in which the generated program keeps its records."},
    {"THEME", &S::THEME, 19, "Theme:", "App Defaults",
     "Theme whose twenty images the project gets in its media folder of that name, where the "
     "program loads them; Tablesmith ships Theme1 (light) and Theme2 (dark)."},
    {"TEXTSOZE", &S::TEXTSOZE, kShortEntry, "Textsize:", "App Defaults",
     "Text size of the list rows and of the form's labels; the headers use it plus 4."},
    {"SCROLLBARWIDTH", &S::SCROLLBARWIDTH, kShortEntry, "Scrollbarwidth:", "App Defaults",
     "Width of the list's scroll bar and height of the header, footer and button bars."},
    {"LISTX1", &S::LISTX1, kLongEntry, "Start X:", "List Defaults, ListBox Size",
     "Left edge of the list view on the 1280 x 720 screen."},
    {"LISTY1", &S::LISTY1, kLongEntry, "Start Y;", "List Defaults, ListBox Size",
     "Top edge of the list view on the 1280 x 720 screen."},
    {"LISTW", &S::LISTW, kLongEntry, "Width:", "List Defaults, ListBox Size",
     "Width of the list view."},
    {"LISTH", &S::LISTH, kLongEntry, "Height:", "List Defaults, ListBox Size",
     "Height of the list view's rows, header and footer; the button row goes below."},
    {"LISTPREFIX", &S::LISTPREFIX, 19, "List Prefix:", "List Defaults",
     "Prefix of the list view's identifiers and of its two include files."},
    {"LISTMAXRECORDS", &S::LISTMAXRECORDS, kShortEntry, "Max Records to Display in List:",
     "List Defaults", "Number of rows the list view shows at once."},
    {"KEYBOARD", &S::KEYBOARD, 1, "Keyboard control", "List Defaults",
     "1: the program answers keys too: arrows, Page Up/Down, Home and End select a row, Enter, "
     "Insert and Delete act as Change, Insert and Delete, Tab and Shift+Tab move between the "
     "form's edit boxes, Enter is OK and Escape Cancel; 0: Up and Down only scroll the list.",
     false, 0, 1},
    {"FORMPREFIX", &S::FORMPREFIX, 19, "Form Prefix:", "Form Defaults",
     "Prefix of the record form's identifiers and of its two include files."},
    {"FORMW", &S::FORMW, kShortEntry, "Width:", "Form Defaults, Form Size",
     "Width of the record form."},
    {"FORMH", &S::FORMH, kShortEntry, "Height;", "Form Defaults, Form Size",
     "Height of the record form before it is fitted to its edit boxes."},
    {"FORMX1", &S::FORMX1, kShortEntry, "Start X:", "Form Defaults, Form Size",
     "Left edge of the record form on the screen."},
    {"FORMY1", &S::FORMY1, kShortEntry, "Start Y:", "Form Defaults, Form Size",
     "Top edge of the record form on the screen."},
    {"EDITBOXTEXTSIZE", &S::EDITBOXTEXTSIZE, kShortEntry, "Editbox Text Size:", "Form Defaults",
     "Text size inside the form's edit boxes."},
    {"EDITBOXHEIGHT", &S::EDITBOXHEIGHT, kShortEntry, "Editbox Height:", "Form Defaults",
     "Height of each edit box; the boxes stack 5 pixels apart."},
    {"EDITBOXOFFSET", &S::EDITBOXOFFSET, kShortEntry, "Editbox Offset:", "Form Defaults",
     "Distance from the form's left edge to its edit boxes: room for the labels."},
    {"MESSAGEPREFIX", &S::MESSAGEPREFIX, 19, "Message Prefix:", "MessageBox Defaults",
     "Prefix of the delete popup's identifiers and of its two include files."},
    {"MBOXX", &S::MBOXX, kShortEntry, "Start X:", "MessageBox Defaults, Message Box Size",
     "Left edge of the delete popup on the screen."},
    {"MBOXY", &S::MBOXY, kShortEntry, "Start Y:", "MessageBox Defaults, Message Box Size",
     "Top edge of the delete popup on the screen."},
    {"MBOXW", &S::MBOXW, kShortEntry, "Width:", "MessageBox Defaults, Message Box Size",
     "Width of the delete popup."},
    {"MBOXH", &S::MBOXH, kShortEntry, "Height:", "MessageBox Defaults, Message Box Size",
     "Height of the delete popup."},
    {"MESSAGETEXTSIZE", &S::MESSAGETEXTSIZE, kShortEntry, "Text Size:", "MessageBox Defaults",
     "Text size of the popup's question \"Are you sure ?\"."},
    {"MESSAGEHEADERTEXTSIZE", &S::MESSAGEHEADERTEXTSIZE, kShortEntry, "", "",
     "Text size of the popup's title; fixed, no control changes it.", true},
};

// Length, digits and range are checked together, so a text that is too long, holds a non-digit or
// lies out of range gets one message naming the range and the limit; a switch gets the shorter 0
// or 1 wording.
template <typename Int>
std::optional<std::string> AssignNumber(Int& target, const SettingInfo& info,
                                        std::string_view value, bool fixed) {
  const auto [min, max] = NumberRange(info);
  const auto number = ParseSettingNumber(value, info.maxLength, min, max);
  const std::string name(info.name);
  if (!number && IsSwitch(info)) {
    return name + ": " + QuotedExcerpt(value) + " is not 0 (off) or 1 (on)";
  }
  if (!number) {
    return name + ": " + QuotedExcerpt(value) + " is not a whole number from " +
           std::to_string(min) + " to " + std::to_string(max) + " (at most " +
           std::to_string(info.maxLength) + " characters)";
  }
  // A fixed setting accepts only the value its member already holds, so loading that same value
  // again succeeds and any other value is refused.
  if (fixed && *number != target) {
    return name + ": the value is fixed at " + std::to_string(target) + " and cannot be set to " +
           std::string(value);
  }
  // The number lies within NumberRange, which for a row without its own bounds is the member
  // type's range.
  target = static_cast<Int>(*number);
  return std::nullopt;
}

}  // namespace

bool IsEdition(const ProjectSettings& settings, std::string_view edition) {
  // Trailing spaces are dropped before the comparison, so "AGK Studio  " matches "AGK Studio".
  return WithoutTrailingSpaces(settings.AGKVERSION) == edition;
}

// A slash, backslash or colon, or the name "." or "..", could lead outside the folder the name is
// joined to.
bool IsPlainTableName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("/\\:") == std::string_view::npos;
}

std::optional<std::string> ProblemWithTableName(std::string_view name) {
  // An empty name passes here; only a non-empty name that is not plain is reported.
  if (name.empty() || IsPlainTableName(name)) return std::nullopt;
  return QuotedExcerpt(name) +
         " is not a plain file name: the generated program keeps its records in its media "
         "folder under this name, and this one leads out of it; use a name such as file.db";
}

const std::vector<SettingInfo>& AllSettings() { return kSettings; }

std::pair<std::int64_t, std::int64_t> NumberRange(const SettingInfo& info) {
  // A row gives its own bounds only when one of them is non-zero; 0 and 0 stand for none.
  if (info.min != 0 || info.max != 0) return {info.min, info.max};
  return std::visit(
      [](auto member) -> std::pair<std::int64_t, std::int64_t> {
        using Value = std::decay_t<decltype(ProjectSettings{}.*member)>;
        if constexpr (std::is_same_v<Value, std::string>) {
          return {0, 0};
        } else {
          // Without row bounds, a numeric member accepts any value its type can hold.
          return {std::numeric_limits<Value>::min(), std::numeric_limits<Value>::max()};
        }
      },
      info.member);
}

bool IsSwitch(const SettingInfo& info) {
  // A switch is a numeric setting bounded to exactly 0 and 1; its messages say off and on instead
  // of giving a range.
  return !info.IsText() && NumberRange(info) == std::pair<std::int64_t, std::int64_t>{0, 1};
}

const SettingInfo* FindSetting(std::string_view name) {
  for (const auto& info : kSettings) {
    if (info.name == name) return &info;
  }
  return nullptr;
}

std::string SettingValueText(const ProjectSettings& settings, const SettingInfo& info) {
  return std::visit(
      [&](auto member) -> std::string {
        const auto& value = settings.*member;
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::string>) {
          return value;
        } else {
          return std::to_string(value);
        }
      },
      info.member);
}

std::optional<std::int64_t> ParseSettingNumber(std::string_view text, std::size_t maxLength,
                                               std::int64_t min, std::int64_t max) {
  // Only an optional minus and ASCII digits are taken, so "+5", " 5" and "5.0" are refused. The
  // limit counts the minus: with a limit of 7, "-999999" passes and "-9999999" does not.
  if (text.empty() || text.size() > maxLength) return std::nullopt;
  const bool negative = text.front() == '-';
  const std::string_view digits = negative ? text.substr(1) : text;
  if (digits.empty()) return std::nullopt;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // A digit string too long for 64 bits fails here instead of wrapping.
  if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
  // The sign is applied to the parsed digits before the bounds check, so "-0" gives 0.
  if (negative) value = -value;
  if (value < min || value > max) return std::nullopt;
  return value;
}

std::optional<std::string> AssignSetting(ProjectSettings& settings, const SettingInfo& info,
                                         std::string_view value) {
  return std::visit(
      [&](auto member) -> std::optional<std::string> {
        auto& target = settings.*member;
        if constexpr (std::is_same_v<std::decay_t<decltype(target)>, std::string>) {
          // Bad UTF-8 and controls are checked before the length, and the length counts
          // characters, so a limit of 19 admits 19 accented letters of two bytes each.
          if (auto problem = ProblemWithText(value)) {
            return std::string(info.name) + ": the value " + QuotedExcerpt(value) + " " + *problem;
          }
          const std::size_t length = Utf8Length(value);
          if (length > info.maxLength) {
            return std::string(info.name) + ": the value is " + std::to_string(length) +
                   " characters long; at most " + std::to_string(info.maxLength) + " are allowed";
          }
          target = std::string(value);
          return std::nullopt;
        } else {
          return AssignNumber(target, info, value, info.fixed);
        }
      },
      info.member);
}

std::string SettingAllowedText(const SettingInfo& info) {
  // A fixed setting's allowed text names the value that a default ProjectSettings holds.
  if (info.fixed) return "fixed at " + SettingValueText(ProjectSettings{}, info);
  if (info.IsText()) return "text of at most " + std::to_string(info.maxLength) + " characters";
  if (IsSwitch(info)) return "0 (off) or 1 (on)";
  const auto [min, max] = NumberRange(info);
  return "whole number from " + std::to_string(min) + " to " + std::to_string(max);
}

}  // namespace tablesmith
