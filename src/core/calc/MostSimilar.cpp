#include "calc/MostSimilar.h"

#include "calc/Similarities.h"

#include <algorithm>

namespace tarnwick {
namespace {

// Whether a ranks before b among one phone's others.
bool RanksBefore(const SimilarPhone& a, const SimilarPhone& b) {
    const bool aHasRatio = a.total > 0;
    const bool bHasRatio = b.total > 0;
    if (aHasRatio != bHasRatio)
        return aHasRatio;
    if (aHasRatio) {
        const double ratioA = DoubleRatio(a.shared, a.total);
        const double ratioB = DoubleRatio(b.shared, b.total);
        if (ratioA != ratioB)
            return ratioA > ratioB;
    }
    return a.phone < b.phone;
}

} // namespace

std::vector<std::vector<SimilarPhone>> MostSimilarPhones(const Calc& calc, int numPhones, std::size_t count) {
    const PairCounter counter(calc, numPhones);
    std::vector<std::vector<SimilarPhone>> ranked;
    for (int i = 1; i <= numPhones; ++i) {
        std::vector<SimilarPhone> others;
        for (int j = 1; j <= numPhones; ++j)
            if (j != i) {
                const int shared = counter.Shared(i, j);
                others.push_back({j, shared, counter.TotalWith(i, j, shared)});
            }
        const auto kept = others.begin() + static_cast<std::ptrdiff_t>(std::min(count, others.size()));
        std::partial_sort(others.begin(), kept, others.end(), RanksBefore);
        others.erase(kept, others.end());
        ranked.push_back(std::move(others));
    }
    return ranked;
}

} // namespace tarnwick
