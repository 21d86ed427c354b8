// MostSimilar: each phone's most similar phones, ranked for summaries.
#pragma once

#include "calc/Calc.h"

#include <cstddef>
#include <vector>

namespace tarnwick {

struct SimilarPhone {
    int phone;  // numbered from 1, in inventory order
    int shared; // classes holding both phones
    int total;  // classes holding at least one
};

// For every phone (element p - 1 for phone p), at most `count` of the other
// phones, most similar first: by shared / total in double precision, as the
// exports write it (the similarity table's single precision would make near
// ties equal), higher first; pairs no class holds (NaN) after every ratio;
// equal ratios in inventory order.
std::vector<std::vector<SimilarPhone>> MostSimilarPhones(const Calc& calc, int numPhones, std::size_t count);

} // namespace tarnwick
