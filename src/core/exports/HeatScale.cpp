/*
 * Maps a similarity ratio to a colour by straight interpolation between the two neighbouring stops
 * of kHeatStops, and writes colours as #rrggbb for SVG.
 */
#include "exports/HeatScale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tarnwick {

Rgb HeatColour(double ratio) {
    if (std::isnan(ratio))
        return kNoClassColour;
    const double position = std::clamp(ratio, 0.0, 1.0) * static_cast<double>(kHeatStops.size() - 1);
    // The min keeps a ratio of exactly 1 in the last segment: 1 gives position 4, low 3 and t 1,
    // so the last stop comes out unblended.
    const auto low = std::min(static_cast<std::size_t>(position), kHeatStops.size() - 2);
    const double t = position - static_cast<double>(low);
    auto mix = [&](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * t)); };
    const Rgb& from = kHeatStops[low];
    const Rgb& to = kHeatStops[low + 1];
    return {mix(from.red, to.red), mix(from.green, to.green), mix(from.blue, to.blue)};
}

std::string HexColour(Rgb colour) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.red, colour.green, colour.blue);
    return text;
}

} // namespace tarnwick
