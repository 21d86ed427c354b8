#include "calc/Similarities.h"

#include "calc/SetBits.h"
#include "phonecodes/PhoneLabel.h"

#include <algorithm>
#include <bit>
#include <clocale>
#include <cstdio>
#include <string_view>

namespace tarnwick {

float SimilarityRatio(int shared, int total) {
    return static_cast<float>(shared) / static_cast<float>(total);
}

std::string FormatRatio(int shared, int total, DecimalPoint point) {
    if (total == 0)
        return "NaN";
    const auto ratio = static_cast<double>(SimilarityRatio(shared, total));
    char text[32];
    std::snprintf(text, sizeof text, "%.7G", ratio);
    std::string written = text;
    // Whatever the locale's decimal separator, a file for other programs gets a
    // full stop (pieced together: replace() draws a false -Wrestrict from g++ 12).
    const std::string_view separator = std::localeconv()->decimal_point;
    if (point == DecimalPoint::FullStop && separator != ".")
        if (const std::size_t at = written.find(separator); at != std::string::npos)
            written = written.substr(0, at) + "." + written.substr(at + separator.size());
    return written;
}

std::string SimilarityLine(const std::string& left, const std::string& right, int shared, int total) {
    std::string line = left;
    line += ' ';
    line += right;
    line += ' ';
    line += std::to_string(shared);
    line += '/';
    line += std::to_string(total);
    line += " = ";
    line += FormatRatio(shared, total);
    return line;
}

PairCounter::PairCounter(const Calc& calc, int numPhones)
    : classWords_(WordsFor(static_cast<std::size_t>(calc.NumClasses()))),
      rows_(static_cast<std::size_t>(numPhones) * classWords_, 0), counts_(static_cast<std::size_t>(numPhones), 0) {
    for (int c = 1; c <= calc.NumClasses(); ++c) {
        const auto classBit = static_cast<std::size_t>(c - 1);
        for (const std::size_t p : SetBits(calc.Classes.Members(c))) {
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
    const std::vector<std::string> labels = PhoneLabels(tables);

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
