#pragma once

#include <cstdint>

namespace tablesmith {

// The upper bound of the generated program's record array (`max_records`) and
// of its list entries (`listq`), as the globals include declares them.
inline constexpr std::int32_t kRecordArrayBound = 100000;

// The most records a data file may hold for the generated program to load it:
// records sit at indexes 1 to N, and loading clears the list entry after the
// last record (N + 1), which must still lie within the bound.
inline constexpr std::int32_t kMaxLoadableRecords = kRecordArrayBound - 1;

}  // namespace tablesmith
