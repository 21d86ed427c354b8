#include "calc/PairMatrix.h"

#include "calc/Similarities.h"
#include "phonecodes/PhoneLabel.h"

namespace tarnwick {

PairMatrix::PairMatrix(const Tables& tables, const Calc& calc, int threads) {
    const int n = tables.NumPhones();
    for (int p = 1; p <= n; ++p)
        labels_.push_back(PhoneLabel(tables, tables.Phone(p)));
    shared_.assign(Cells(n), 0);
    total_.assign(shared_.size(), 0);
    const PairCounter counter(calc, n, threads);
    for (int i = 1; i <= n; ++i)
        for (int j = i; j <= n; ++j) {
            const int shared = counter.Shared(i, j);
            shared_[Index(i, j)] = shared;
            total_[Index(i, j)] = counter.TotalWith(i, j, shared);
        }
}

PairMatrix::PairMatrix(std::vector<std::string> labels, const std::vector<int>& shared, const std::vector<int>& total)
    : labels_(std::move(labels)) {
    const int n = Size();
    shared_.assign(Cells(n), 0);
    total_.assign(shared_.size(), 0);
    for (int i = 1; i <= n; ++i)
        for (int j = i; j <= n; ++j) {
            const std::size_t given =
                static_cast<std::size_t>(i - 1) * labels_.size() + static_cast<std::size_t>(j - 1);
            shared_[Index(i, j)] = shared[given];
            total_[Index(i, j)] = total[given];
        }
}

double PairMatrix::Ratio(int i, int j) const {
    return i == j ? 1.0 : DoubleRatio(Shared(i, j), Total(i, j));
}

std::string PairMatrix::Line(int i, int j) const {
    if (j < i)
        std::swap(i, j);
    return SimilarityLine(Label(i), Label(j), Shared(i, j), Total(i, j));
}

} // namespace tarnwick
