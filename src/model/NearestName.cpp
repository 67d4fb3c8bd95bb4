/*
 * Suggests a known name for a mistyped one. EditDistance counts edits with ASCII case ignored,
 * AllowedEdits sets how far off a slip may be, and NearestName keeps the closest name within that
 * bound, which DidYouMean wraps into a message suffix.
 */
#include "model/NearestName.h"

#include <algorithm>

#include "model/InputText.h"

namespace tablesmith {
namespace {

// Edits that turn one text into the other: insertions, deletions,
// substitutions and swaps of two neighbours, counted without case.
std::size_t EditDistance(std::string_view a, std::string_view b) {
  const std::string x = AsciiLower(a), y = AsciiLower(b);
  std::vector<std::vector<std::size_t>> d(x.size() + 1, std::vector<std::size_t>(y.size() + 1));
  for (std::size_t i = 0; i <= x.size(); ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= y.size(); ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= x.size(); ++i) {
    for (std::size_t j = 1; j <= y.size(); ++j) {
      const std::size_t cost = x[i - 1] == y[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
      // A swap of neighbours costs one edit: "teh" against "the" reaches 1 here instead of the 2
      // that two substitutions would cost.
      if (i > 1 && j > 1 && x[i - 1] == y[j - 2] && x[i - 2] == y[j - 1]) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
  }
  return d[x.size()][y.size()];
}

std::size_t AllowedEdits(std::string_view typed) {
  if (typed.size() <= 4) return 1;
  return typed.size() < 10 ? 2 : 3;
}

}  // namespace

std::optional<std::string> NearestName(std::string_view typed,
                                       const std::vector<std::string>& names) {
  if (typed.empty() || std::find(names.begin(), names.end(), typed) != names.end()) {
    return std::nullopt;
  }
  std::optional<std::string> best;
  // Starting one above the limit means only a name within it is kept. The strict comparison keeps
  // the first of equally near names, and a name that is equal but for case has distance 0, which
  // no other name can beat.
  std::size_t bestDistance = AllowedEdits(typed) + 1;
  for (const std::string& name : names) {
    const std::size_t distance = EditDistance(typed, name);
    if (distance < bestDistance) {
      best = name;
      bestDistance = distance;
    }
  }
  return best;
}

std::string DidYouMean(std::string_view typed, const std::vector<std::string>& names) {
  const auto nearest = NearestName(typed, names);
  return nearest ? " (did you mean " + *nearest + "?)" : std::string();
}

}  // namespace tablesmith
