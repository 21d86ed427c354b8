// PairMatrix: a finished run's similarities as a square matrix of counts, for
// pictures and exports.
#pragma once

#include "base/Tables.h"
#include "calc/Calc.h"

#include <string>
#include <utility>
#include <vector>

namespace tarnwick {

// Phones are numbered from 1, in inventory order, as the tables number them.
class PairMatrix {
public:
    // Counted on up to `threads` threads.
    PairMatrix(const Tables& tables, const Calc& calc, int threads = 1);
    // From counts given row by row (size n * n, the same both ways), for tests and tools.
    PairMatrix(std::vector<std::string> labels, const std::vector<int>& shared, const std::vector<int>& total);

    int Size() const { return static_cast<int>(labels_.size()); }
    const std::string& Label(int i) const { return labels_[static_cast<std::size_t>(i - 1)]; }
    // Classes holding both phones, and at least one; for i == j, the classes holding the phone.
    int Shared(int i, int j) const { return shared_[Index(i, j)]; }
    int Total(int i, int j) const { return total_[Index(i, j)]; }
    // shared / total in double precision, as DoubleRatio gives it: NaN when no
    // class holds either phone; 1 for a phone with itself.
    double Ratio(int i, int j) const;
    // The pair's line as the similarity table has it, the earlier phone first:
    // "p b 2/4 = 0.5".
    std::string Line(int i, int j) const;

private:
    // A pair's counts are the same either way round: only i <= j is kept, row
    // by row, so that the many results of a corpus take half the room.
    std::size_t Index(int i, int j) const {
        if (j < i)
            std::swap(i, j);
        const auto row = static_cast<std::size_t>(i - 1);
        return row * (2 * labels_.size() - row + 1) / 2 + static_cast<std::size_t>(j - i);
    }

    // The pairs i <= j of n phones.
    static std::size_t Cells(int n) { return static_cast<std::size_t>(n) * static_cast<std::size_t>(n + 1) / 2; }

    std::vector<std::string> labels_;
    std::vector<int> shared_;
    std::vector<int> total_;
};

} // namespace tarnwick
