/*
 * Compares two texts line by line with the dtl library, either as a sequence of marked lines or as
 * a unified diff. Both forms go through Compose, which splits at line feeds and drops carriage
 * returns, so line endings are not differences.
 */
#include "regen/TextDiff.h"

#include <dtl/dtl.hpp>
#include <sstream>

namespace tablesmith {
namespace {

// Splits at line feeds; a carriage return before the feed is not part of the
// line, so CR LF and LF files compare by their text.
std::vector<std::string> SplitLines(std::string_view bytes) {
  std::vector<std::string> lines;
  // A final line feed ends the last line without starting another: 'a\nb\n' gives two lines, and
  // an empty text gives none.
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    if (end == std::string_view::npos) break;
    bytes.remove_prefix(end + 1);
  }
  return lines;
}

dtl::Diff<std::string> Compose(std::string_view before, std::string_view after) {
  dtl::Diff<std::string> diff(SplitLines(before), SplitLines(after));
  diff.onHuge();
  diff.compose();
  return diff;
}

}  // namespace

bool LooksLikeText(std::string_view bytes) { return bytes.find('\0') == std::string_view::npos; }

std::vector<DiffLine> CompareLines(std::string_view before, std::string_view after) {
  const auto diff = Compose(before, after);
  std::vector<DiffLine> lines;
  for (const auto& [text, info] : diff.getSes().getSequence()) {
    DiffLine line;
    line.text = text;
    // Any type other than add or delete, the lines both texts share, maps to Same.
    line.kind = info.type == dtl::SES_ADD      ? DiffLine::Kind::Added
                : info.type == dtl::SES_DELETE ? DiffLine::Kind::Removed
                                               : DiffLine::Kind::Same;
    lines.push_back(std::move(line));
  }
  return lines;
}

std::string UnifiedDiff(std::string_view before, std::string_view after,
                        const std::string& beforeLabel, const std::string& afterLabel) {
  // The byte check comes first, so texts that differ only in CR LF against LF get the two header
  // lines but no hunks.
  if (before == after) return {};
  std::ostringstream out;
  out << "--- " << beforeLabel << "\n+++ " << afterLabel << "\n";
  if (!LooksLikeText(before) || !LooksLikeText(after)) {
    out << "Binary files differ\n";
    return out.str();
  }
  auto diff = Compose(before, after);
  diff.composeUnifiedHunks();
  diff.printUnifiedFormat(out);
  return out.str();
}

}  // namespace tablesmith
