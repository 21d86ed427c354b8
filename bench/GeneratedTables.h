// GeneratedTables: feature charts and inventories made up for measurements.
#pragma once

#include "Tables.h"

namespace tarnwick::bench {

// A chart of `features` features over `phones` segments, and an inventory of
// all of them. Like a real chart, a feature does not apply to about a third
// of the segments (value 0) and the rest split between + and -; the values
// come from a fixed seed, so every run measures the same tables.
Tables GeneratedTables(int features, int phones, unsigned seed = 1);

} // namespace tarnwick::bench
