#pragma once

namespace tablesmith {

// What tablesmith-cli's exit code says.
inline constexpr int kExitDone = 0;
inline constexpr int kExitNotWritten = 1;  // the work could not be done
inline constexpr int kExitUsage = 2;       // a usage or input error; nothing written

}  // namespace tablesmith
