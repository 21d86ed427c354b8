#include "exports/HeatScale.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarnwick {
namespace {

TEST(HeatColour, RunsFromPaleToDarkWithGreyForNaN) {
    EXPECT_EQ(HexColour(HeatColour(0.0)), "#ffffcc");
    EXPECT_EQ(HexColour(HeatColour(1.0)), "#540054");
    EXPECT_EQ(HexColour(HeatColour(std::nan(""))), "#bebebe");
    int previous = 3 * 256;
    for (double r = 0.0; r <= 1.0; r += 0.05) { // darker as the ratio grows
        const Rgb c = HeatColour(r);
        EXPECT_LE(c.red + c.green + c.blue, previous) << r;
        previous = c.red + c.green + c.blue;
    }
}

// A picture's gradient through the stops draws the same scale only if the
// colour at each stop's place is that stop's.
TEST(HeatColour, IsEachStopsColourAtItsPlace) {
    EXPECT_EQ(HeatStopAt(0), 0.0);
    EXPECT_EQ(HeatStopAt(kHeatStops.size() - 1), 1.0);
    for (std::size_t s = 0; s < kHeatStops.size(); ++s)
        EXPECT_EQ(HexColour(HeatColour(HeatStopAt(s))), HexColour(kHeatStops[s])) << "stop " << s;
}

TEST(HeatColour, RatiosOutsideTheScaleTakeItsEnds) {
    EXPECT_EQ(HexColour(HeatColour(-0.5)), HexColour(kHeatStops.front()));
    EXPECT_EQ(HexColour(HeatColour(1.5)), HexColour(kHeatStops.back()));
}

} // namespace
} // namespace tarnwick
