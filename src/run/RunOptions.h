#pragma once

#include "regen/ConflictPolicy.h"

namespace tablesmith {

// The choices a user makes for one run.
struct RunOptions {
  ConflictPolicy onConflict = ConflictPolicy::Ask;
};

}  // namespace tablesmith
