// GeneratedTables: feature charts and inventories made up for measurements.
#pragma once

#include "base/Tables.h"

namespace tarnwick::bench {

// A chart of `features` features over `phones` segments, and an inventory of
// all of them. Like a real chart, a feature does not apply to about a third
// of the segments (value 0) and the rest split between + and -; the values
// come from a fixed seed, so every run measures the same tables.
Tables GeneratedTables(int features, int phones, unsigned seed = 1);

// A dense chart: every value drawn uniformly from +, - and 0, segment by
// segment, as Python's random.Random(seed).choices(["+", "-", "0"], k=features)
// draws them; segments s0, s1, ... and an inventory of all of them. A chart
// written from Python with the same seed is the same chart, so both measure
// one case. With seed 1: 24x100 has 23,832 classes, 30x150 106,697, 34x200
// 319,078 and 38x250 837,627.
Tables DenseTables(int features, int phones, unsigned seed = 1);

} // namespace tarnwick::bench
