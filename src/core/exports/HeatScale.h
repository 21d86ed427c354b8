// HeatScale: the colours of similarities, for the SVG heat map and the
// desktop program's picture alike.
#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace tarnwick {

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
};

// The colours the scale runs straight between, evenly spaced from 0 to 1: from
// pale yellow through orange and red to dark purple, so that it reads as
// darker for more similar, also in grey.
inline constexpr std::array<Rgb, 5> kHeatStops = {
    Rgb{255, 255, 204}, Rgb{254, 204, 92}, Rgb{253, 141, 60}, Rgb{227, 26, 28}, Rgb{84, 0, 84},
};
// Pairs no class holds (NaN).
inline constexpr Rgb kNoClassColour{190, 190, 190};

// Where stop s sits on the scale: 0 for the first, 1 for the last.
constexpr double HeatStopAt(std::size_t s) {
    return static_cast<double>(s) / static_cast<double>(kHeatStops.size() - 1);
}

// The colour of a ratio on the scale; kNoClassColour for NaN.
Rgb HeatColour(double ratio);
std::string HexColour(Rgb colour); // "#rrggbb"

} // namespace tarnwick
