/*
 * Renders diff text as HTML for Qt's rich-text views, escaping every line before it is inserted.
 * UnifiedHtml walks a unified diff line by line and colours each line by its first character,
 * showing the "--- " and "+++ " file headers in bold. SideBySideHtml builds a two-column table
 * from DiffLine records, where each unchanged line fills both columns. Each run of changed lines
 * is split into its removed and added lines, which are then paired row by row.
 */
#include "ui/DiffHtml.h"

#include <algorithm>

namespace tablesmith::ui {
namespace {

QString Escaped(const std::string& text) { return QString::fromStdString(text).toHtmlEscaped(); }

constexpr const char* kRemovedColour = "#ffe0e0";
constexpr const char* kAddedColour = "#e0ffe0";
constexpr const char* kHunkColour = "#e0e8ff";

}  // namespace

QString UnifiedHtml(const std::string& diff) {
  QString html = QStringLiteral("<pre style=\"margin:0\">");
  std::size_t start = 0;
  while (start < diff.size()) {
    // find returns npos when no newline follows, and the min clamps it to the end, so a last line
    // without a newline is still taken whole. For "a\nb" the lines are "a" and "b"; for "a\n" the
    // loop ends after "a", with no empty line added.
    const std::size_t end = std::min(diff.find('\n', start), diff.size());
    const std::string line = diff.substr(start, end - start);
    // An empty line counts as context and gets no colour.
    const char first = line.empty() ? ' ' : line.front();
    // The file headers are tested before the first character; otherwise "--- " would be coloured
    // as a removed line and "+++ " as an added one.
    const bool header = line.rfind("--- ", 0) == 0 || line.rfind("+++ ", 0) == 0;
    const char* colour = header         ? nullptr
                         : first == '-' ? kRemovedColour
                         : first == '+' ? kAddedColour
                         : first == '@' ? kHunkColour
                                        : nullptr;
    html +=
        colour
            ? QStringLiteral("<span style=\"background:%1\">%2</span>\n")
                  .arg(QLatin1String(colour), Escaped(line))
            : (header ? QStringLiteral("<b>%1</b>\n") : QStringLiteral("%1\n")).arg(Escaped(line));
    // Skips the newline; after the last line, end equals size, so start passes size and the loop
    // ends.
    start = end + 1;
  }
  return html + QStringLiteral("</pre>");
}

QString SideBySideHtml(const std::vector<DiffLine>& lines, const QString& leftTitle,
                       const QString& rightTitle) {
  QString html = QStringLiteral(
                     "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"1\" "
                     "style=\"font-family:monospace\"><tr><th align=\"left\">%1</th>"
                     "<th align=\"left\">%2</th></tr>")
                     .arg(leftTitle.toHtmlEscaped(), rightTitle.toHtmlEscaped());
  auto cell = [](const std::string* text, const char* colour) {
    // A null text stands for the side that has no line in this row: an empty cell without colour.
    if (!text) return QStringLiteral("<td></td>");
    // HTML collapses runs of spaces, so each space becomes &nbsp; to keep indentation in the cell.
    const QString body = Escaped(*text).replace(QLatin1Char(' '), QStringLiteral("&nbsp;"));
    return colour ? QStringLiteral("<td style=\"background:%1\">%2</td>")
                        .arg(QLatin1String(colour), body)
                  : QStringLiteral("<td>%1</td>").arg(body);
  };
  std::size_t i = 0;
  while (i < lines.size()) {
    if (lines[i].kind == DiffLine::Kind::Same) {
      html += QStringLiteral("<tr>") + cell(&lines[i].text, nullptr) +
              cell(&lines[i].text, nullptr) + QStringLiteral("</tr>");
      ++i;
      continue;
    }
    std::vector<const std::string*> removed, added;
    // Gathers every changed line up to the next unchanged one, whatever the order of removed and
    // added lines within the run.
    for (; i < lines.size() && lines[i].kind != DiffLine::Kind::Same; ++i) {
      (lines[i].kind == DiffLine::Kind::Removed ? removed : added).push_back(&lines[i].text);
    }
    // There are as many rows as the longer side. For example, 3 removed lines and 1 added line
    // give row 0 as a pair, and rows 1 and 2 have an empty right cell.
    for (std::size_t row = 0; row < std::max(removed.size(), added.size()); ++row) {
      html += QStringLiteral("<tr>") +
              cell(row < removed.size() ? removed[row] : nullptr, kRemovedColour) +
              cell(row < added.size() ? added[row] : nullptr, kAddedColour) +
              QStringLiteral("</tr>");
    }
  }
  return html + QStringLiteral("</table>");
}

}  // namespace tablesmith::ui
