/*
 * Orders phones by average-linkage clustering: distances come from the pair matrix, then each of n
 * - 1 merges joins the closest pair of active clusters into the lower slot, appending the higher
 * slot's phones.
 */
#include "calc/Clustering.h"

#include <cmath>

namespace tarnwick {

std::vector<int> AverageLinkageOrder(const PairMatrix& matrix) {
    const auto n = static_cast<std::size_t>(matrix.Size());
    std::vector<std::vector<double>> distance(n, std::vector<double>(n, 0.0));
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) {
            const double ratio = matrix.Ratio(static_cast<int>(i) + 1, static_cast<int>(j) + 1);
            // A NaN ratio (no class holds the pair) counts as distance 1; a ratio of 0.75 gives
            // 0.25.
            distance[i][j] = std::isnan(ratio) ? 1.0 : 1.0 - ratio;
        }
    // Cluster a lives in slot a (its earliest phone, less 1) while active.
    std::vector<std::vector<int>> order(n);
    std::vector<double> size(n, 1.0);
    std::vector<bool> active(n, true);
    for (std::size_t i = 0; i < n; ++i)
        order[i] = {static_cast<int>(i) + 1};

    for (std::size_t merges = 1; merges < n; ++merges) {
        std::size_t bestA = 0, bestB = 0;
        double best = INFINITY;
        for (std::size_t a = 0; a < n; ++a)
            for (std::size_t b = a + 1; a < n && active[a] && b < n; ++b)
                if (active[b] && distance[a][b] < best) {
                    best = distance[a][b];
                    bestA = a;
                    bestB = b;
                }
        // The merged distance is the size-weighted mean: sizes 2 and 1 at 0.3 and 0.6 give (0.6 +
        // 0.6) / 3 = 0.4.
        for (std::size_t k = 0; k < n; ++k)
            if (active[k] && k != bestA && k != bestB)
                distance[bestA][k] = distance[k][bestA] =
                    (size[bestA] * distance[bestA][k] + size[bestB] * distance[bestB][k]) / (size[bestA] + size[bestB]);
        order[bestA].insert(order[bestA].end(), order[bestB].begin(), order[bestB].end());
        size[bestA] += size[bestB];
        active[bestB] = false;
    }
    // Slot 0 is never bestB, since bestB always exceeds bestA, so it ends holding every phone.
    return n == 0 ? std::vector<int>{} : order[0];
}

} // namespace tarnwick
