#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tablesmith {

// The known name that the typed one most likely meant, for a "did you mean"
// hint: the one that differs only in capitals, else the nearest by edits
// (one letter added, removed, changed, or two neighbours swapped), when it
// is near enough to be a typing slip: at most one edit for names of up to
// four characters, two for longer ones, three from ten on. Nothing when no
// name is that near, or when the typed text is one of the names already.
std::optional<std::string> NearestName(std::string_view typed,
                                       const std::vector<std::string>& names);

// " (did you mean X?)" for the nearest name, or nothing.
std::string DidYouMean(std::string_view typed, const std::vector<std::string>& names);

}  // namespace tablesmith
