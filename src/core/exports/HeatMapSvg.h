// HeatMapSvg: the similarity matrix drawn as a self-contained SVG picture.
#pragma once

#include "calc/PairMatrix.h"
#include "exports/ExportSource.h"
#include "phonecodes/PhoneNames.h"
#include "tables/TextSink.h"

#include <string>
#include <vector>

namespace tarnwick {

// The phones' symbols as the inventory writes them on both axes in the given
// order (each with its label in data-label), one square per pair with its
// table line as tooltip, its ratio in double precision in data-similarity (as
// PairMatrix::Ratio gives it and ShortestDecimal writes it) and its counts in
// data-shared and data-total, and a legend of the colour scale. Text is real text, in a font with IPA glyphs.
// names: one per phone of the matrix; order: its phones, numbered from 1.
std::string HeatMapSvg(const PairMatrix& matrix, const std::vector<PhoneName>& names, const std::vector<int>& order,
                       const std::string& title);

// The picture of the source's similarities, its phones in its order, titled
// with its title.
void WriteHeatMap(const ExportSource& source, TextSink& out);

} // namespace tarnwick
