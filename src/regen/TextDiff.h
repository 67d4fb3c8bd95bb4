#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tablesmith {

// One line of a comparison of two texts, line ending not included.
struct DiffLine {
  enum class Kind { Same, Removed, Added };
  Kind kind = Kind::Same;
  std::string text;
};

// The lines of `before` and `after` in order, each marked same, removed or
// added (a shortest edit script, computed by the dtl library).
std::vector<DiffLine> CompareLines(std::string_view before, std::string_view after);

// A unified diff of two texts with three lines of context, headed by
// "--- beforeLabel" and "+++ afterLabel"; empty when the texts are equal.
// Texts that hold NUL bytes are not compared line by line: one line says the
// binary files differ.
std::string UnifiedDiff(std::string_view before, std::string_view after,
                        const std::string& beforeLabel, const std::string& afterLabel);

// True when the bytes look like text rather than an image (no NUL byte).
bool LooksLikeText(std::string_view bytes);

}  // namespace tablesmith
