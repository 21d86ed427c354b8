#include "calc/Similarities.h"

#include "calc/PairMatrix.h"
#include "phonecodes/PhoneLabel.h"

#include <bit>
#include <cstdio>

namespace tarnwick {

std::string FormatRatio(int shared, int total) {
    if (total == 0)
        return "NaN";
    const float ratio = static_cast<float>(shared) / static_cast<float>(total);
    char text[32];
    std::snprintf(text, sizeof text, "%.7G", static_cast<double>(ratio));
    return text;
}

PairCounter::PairCounter(const Calc& calc, int numPhones)
    : classWords_(WordsFor(static_cast<std::size_t>(calc.NumClasses()))),
      rows_(static_cast<std::size_t>(numPhones) * classWords_, 0), counts_(static_cast<std::size_t>(numPhones), 0) {
    const std::size_t phoneWords = WordsFor(static_cast<std::size_t>(numPhones));
    for (int c = 1; c <= calc.NumClasses(); ++c) {
        const auto members = calc.Classes.Members(c);
        const auto classBit = static_cast<std::size_t>(c - 1);
        for (std::size_t w = 0; w < phoneWords; ++w)
            for (Word bits = members[w]; bits != 0; bits &= bits - 1) {
                const std::size_t p = w * 64 + static_cast<std::size_t>(std::countr_zero(bits));
                rows_[p * classWords_ + classBit / 64] |= Word{1} << (classBit % 64);
                ++counts_[p];
            }
    }
}

// Most of the table's time goes into these popcounts: use the processor's
// popcount instruction where it has one, chosen when the program starts.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
__attribute__((target_clones("popcnt", "default")))
#endif
int PairCounter::Shared(int i, int j) const {
    const Word* a = rows_.data() + Index(i) * classWords_;
    const Word* b = rows_.data() + Index(j) * classWords_;
    int shared = 0;
    for (std::size_t w = 0; w < classWords_; ++w)
        shared += std::popcount(a[w] & b[w]);
    return shared;
}

void WriteSimilarities(const Tables& tables, const Calc& calc, TextSink& out,
                       const std::function<void(long long, long long)>& progress) {
    const int numPhones = tables.NumPhones();
    const PairCounter counter(calc, numPhones);
    std::vector<std::string> labels;
    for (int p = 1; p <= numPhones; ++p)
        labels.push_back(PhoneLabel(tables, tables.Inventory[static_cast<std::size_t>(p)]));

    const long long pairs = static_cast<long long>(numPhones) * (numPhones - 1) / 2;
    long long done = 0;
    for (int i = 1; i <= numPhones; ++i) {
        for (int j = i + 1; j <= numPhones; ++j) {
            const int shared = counter.Shared(i, j);
            const int total = counter.TotalWith(i, j, shared);
            out.WriteLine(SimilarityLine(labels[static_cast<std::size_t>(i - 1)],
                                         labels[static_cast<std::size_t>(j - 1)], shared, total));
        }
        done += numPhones - i;
        if (progress)
            progress(done, pairs);
    }
}

} // namespace tarnwick
