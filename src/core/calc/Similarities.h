// Similarities: the similarity table — for every pair of phones, the classes
// holding both out of the classes holding at least one — and how a ratio and a
// pair's line are written wherever a similarity is shown: in single precision
// in the table and its lines, in double precision everywhere else.
#pragma once

#include "base/Tables.h"
#include "calc/Calc.h"
#include "tables/TextSink.h"

#include <functional>
#include <string>

namespace tarnwick {

// shared / total in single precision, as the table has always computed it;
// total must not be 0.
float SimilarityRatio(int shared, int total);

// The single-precision ratio with seven significant digits and the person's
// decimal separator (LC_NUMERIC), as "%.7G" writes it: "0.5", "0.6666667",
// "1", "0", "5E-05"; "NaN" when no class holds either phone (total is 0).
std::string FormatRatio(int shared, int total);

// shared / total in double precision, as every output but the similarity
// table gives it; NaN when total is 0.
double DoubleRatio(int shared, int total);

// DoubleRatio as ShortestDecimal writes it: "0.5", "0.6666666666666666",
// "5E-05", "NaN"; a full stop in every locale.
std::string FormatDoubleRatio(int shared, int total);

// "p b 2/4 = 0.5": the line of the similarity table for one pair.
std::string SimilarityLine(const std::string& left, const std::string& right, int shared, int total);

// Counts of classes for every phone and pair, all counted at once. A class
// with few members adds one to each of its pairs; the classes with many
// members, whose pairs would cost more one by one, are counted as a product
// of bit sets (phones by classes) with popcounts, a block of classes at a
// time so that the block stays in the cache. With two threads or more they
// share the classes and then the blocks of rows (the earlier phone of a pair
// in the block); the counts are the same whatever the number.
class PairCounter {
public:
    PairCounter(const Calc& calc, int numPhones, int threads = 1);
    // Classes holding both phones, and at least one; for i == j, the classes holding the phone.
    int Shared(int i, int j) const { return shared_[Index(i, j)]; }
    int Total(int i, int j) const { return TotalWith(i, j, Shared(i, j)); }
    // The total when the shared count is known already.
    int TotalWith(int i, int j, int shared) const { return Shared(i, i) + Shared(j, j) - shared; }

private:
    std::size_t Index(int i, int j) const {
        return static_cast<std::size_t>(i - 1) * numPhones_ + static_cast<std::size_t>(j - 1);
    }
    std::size_t numPhones_;
    std::vector<int> shared_; // numPhones_ x numPhones_, symmetric
};

// One line per pair (i < j) in inventory order: "p b 2/4 = 0.5". Reads the
// classes of the search of the same run. progress(done, total) is called now
// and then with the pairs written.
void WriteSimilarities(const Tables& tables, const Calc& calc, TextSink& out,
                       const std::function<void(long long done, long long total)>& progress = {});
// The same from the counts of the run's classes, counted already.
void WriteSimilarities(const Tables& tables, const PairCounter& counter, TextSink& out,
                       const std::function<void(long long done, long long total)>& progress = {});

} // namespace tarnwick
