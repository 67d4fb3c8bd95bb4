#include "model/AgkKeywords.h"

#include <algorithm>

namespace tablesmith {

std::optional<AgkKeyword> FindAgkKeyword(std::string_view word) {
  // The longest keyword is "exitfunction"; a longer word is none, and a
  // shorter one is folded to small letters without an allocation.
  constexpr std::size_t kLongest = 12;
  if (word.empty() || word.size() > kLongest) return std::nullopt;
  char folded[kLongest];
  for (std::size_t i = 0; i < word.size(); ++i) {
    const char c = word[i];
    folded[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  const std::string_view key(folded, word.size());
  const auto found =
      std::lower_bound(kAgkKeywords.begin(), kAgkKeywords.end(), key,
                       [](const AgkKeywordRow& row, std::string_view w) { return row.word < w; });
  if (found == kAgkKeywords.end() || found->word != key) return std::nullopt;
  return found->keyword;
}

}  // namespace tablesmith
