// HeatMap: the colours of similarities, and the similarity matrix drawn as a
// self-contained SVG picture.
#pragma once

#include "calc/PairMatrix.h"

#include <string>
#include <vector>

namespace tarnwick {

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
};

// From pale yellow (0) through orange and red to dark purple (1); grey for
// NaN (no class holds either phone).
Rgb HeatColour(double ratio);
std::string HexColour(Rgb colour); // "#rrggbb"

// Phone labels on both axes in the given order, one square per pair with its
// table line as tooltip and its counts in data-shared and data-total, and a
// legend of the colour scale. Text is real text, in a font with IPA glyphs.
std::string HeatMapSvg(const PairMatrix& matrix, const std::vector<int>& order, const std::string& title);

} // namespace tarnwick
