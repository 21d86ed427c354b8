// Clustering: an order of the phones that puts similar phones side by side.
#pragma once

#include "calc/PairMatrix.h"

#include <vector>

namespace tarnwick {

// The leaf order of an average-linkage (UPGMA) tree over the distances
// 1 - similarity, a pair that no class holds counting as distance 1. At each
// step the two closest clusters merge (of equally close pairs, the one whose
// lower cluster comes first, then the lower second one); the cluster holding
// the earlier phone stands first. Phones are numbered from 1, as the matrix
// numbers them.
std::vector<int> AverageLinkageOrder(const PairMatrix& matrix);

} // namespace tarnwick
