#include "calc/Similarities.h"

#include "calc/SetBits.h"
#include "calc/Threads.h"
#include "phonecodes/PhoneLabel.h"
#include "text/ShortestDecimal.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>

namespace tarnwick {

float SimilarityRatio(int shared, int total) {
    return static_cast<float>(shared) / static_cast<float>(total);
}

namespace {

// What "%.7G" writes for a ratio strictly between 0 and 1, worked out in
// integers, since the table writes one for every pair: the float is
// mantissa / 2^shift, so mantissa * 5^q / 2^(shift - q) is the ratio times
// 10^q, rounded half to even as the C library rounds the exact value.
// Returns 0 where 64 bits don't hold it (ratios below 1E-11), and else the
// length written to text (at most 15 bytes and the decimal point's).
std::size_t RatioText(float ratio, std::string_view point, char* text) {
    int exponent = 0;
    const float fraction = std::frexp(ratio, &exponent); // in [0.5, 1)
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 24));
    const int shift = 24 - exponent;
    constexpr std::uint64_t kLow = 1'000'000; // seven digits
    std::uint64_t power = 1;
    int q = 0;
    std::uint64_t digits = 0;
    while (digits < kLow) {
        if (++q > 17)
            return 0;
        power *= 5;
        const std::uint64_t scaled = mantissa * power;
        const int drop = shift - q;
        if (drop <= 0) {
            digits = scaled << -drop;
            continue;
        }
        if (drop >= 64)
            continue;
        digits = scaled >> drop;
        const std::uint64_t rest = scaled & ((std::uint64_t{1} << drop) - 1);
        const std::uint64_t half = std::uint64_t{1} << (drop - 1);
        if (digits >= kLow && (rest > half || (rest == half && digits % 2 == 1)))
            ++digits;
    }
    int decimalExponent = 6 - q;
    if (digits == 10 * kLow) { // rounded up to the next power of ten
        digits = kLow;
        ++decimalExponent;
    }
    char figures[7];
    for (int i = 6; i >= 0; --i, digits /= 10)
        figures[i] = static_cast<char>('0' + digits % 10);
    int significant = 7;
    while (significant > 1 && figures[significant - 1] == '0')
        --significant;

    std::size_t length = 0;
    const auto put = [&](char c) { text[length++] = c; };
    const auto putPoint = [&] {
        for (const char c : point)
            put(c);
    };
    if (decimalExponent < -4) { // 7.5E-05
        put(figures[0]);
        if (significant > 1)
            putPoint();
        for (int i = 1; i < significant; ++i)
            put(figures[i]);
        put('E');
        put('-');
        put(static_cast<char>('0' + -decimalExponent / 10));
        put(static_cast<char>('0' + -decimalExponent % 10));
    } else if (decimalExponent == 0) { // 1
        put(figures[0]);
        if (significant > 1)
            putPoint();
        for (int i = 1; i < significant; ++i)
            put(figures[i]);
    } else { // 0.0001, 0.6666667
        put('0');
        putPoint();
        for (int i = -1; i > decimalExponent; --i)
            put('0');
        for (int i = 0; i < significant; ++i)
            put(figures[i]);
    }
    return length;
}

// FormatRatio's text into text (32 bytes), with the decimal point given;
// returns its length.
std::size_t RatioInto(int shared, int total, std::string_view point, char* text) {
    if (total == 0) {
        std::memcpy(text, "NaN", 3);
        return 3;
    }
    const float ratio = SimilarityRatio(shared, total);
    if (ratio > 0 && ratio < 1 && point.size() <= 8)
        if (const std::size_t length = RatioText(ratio, point, text); length > 0)
            return length;
    return static_cast<std::size_t>(std::snprintf(text, 32, "%.7G", static_cast<double>(ratio)));
}

} // namespace

std::string FormatRatio(int shared, int total) {
    char text[32];
    return std::string(text, RatioInto(shared, total, std::localeconv()->decimal_point, text));
}

double DoubleRatio(int shared, int total) {
    if (total == 0)
        return std::numeric_limits<double>::quiet_NaN();
    return static_cast<double>(shared) / static_cast<double>(total);
}

std::string FormatDoubleRatio(int shared, int total) {
    return ShortestDecimal(DoubleRatio(shared, total));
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

namespace {

// A class of m members costs m(m - 1)/2 additions one pair at a time, and
// about n * n / 128 popcounts (n phones) as one bit of the product; an
// addition, which reads and writes the count, costs a few popcounts.
bool PairByPair(std::size_t members, std::size_t numPhones) {
    return members * members * 64 <= numPhones * numPhones;
}

// Adds to `shared` (n x n, the upper triangle) the pairs (i, j > i) of the
// phones' rows of class bits, i from begin to end - 1: rows[p * words ..] is
// phone p's row. A block of words of every row is taken at a time, so that
// the block stays in the cache while every pair reads it.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
// The processor's popcount instruction where it has one, chosen when the program starts.
__attribute__((target_clones("popcnt", "default")))
#endif
void AddRowProducts(const Word* rows, std::size_t words, std::size_t n, int* shared, std::size_t begin,
                    std::size_t end) {
    constexpr std::size_t kBlockWords = 128; // 1 KB of each row
    for (std::size_t start = 0; start < words; start += kBlockWords) {
        const std::size_t stop = std::min(words, start + kBlockWords);
        for (std::size_t i = begin; i < end; ++i) {
            const Word* a = rows + i * words;
            int* counts = shared + i * n;
            for (std::size_t j = i + 1; j < n; ++j) {
                const Word* b = rows + j * words;
                int both = 0;
                for (std::size_t w = start; w < stop; ++w)
                    both += std::popcount(a[w] & b[w]);
                counts[j] += both;
            }
        }
    }
}

// Adds to `counts` (n x n, the upper triangle) one for each pair (a, b >= a)
// of each class from first to last - 1 with few members, and returns the
// others, in order.
std::vector<int> AddPairsOneByOne(const Calc& calc, std::size_t n, int* counts, int first, int last) {
    std::vector<int> wide;
    std::vector<std::size_t> members(n); // room for every phone, made once
    for (int c = first; c < last; ++c) {
        std::size_t size = 0;
        const std::span<const Word> bits = calc.Classes.Members(c);
        for (std::size_t w = 0; w < bits.size(); ++w)
            for (Word word = bits[w]; word != 0; word &= word - 1)
                members[size++] = w * 64 + static_cast<std::size_t>(std::countr_zero(word));
        if (!PairByPair(size, n)) {
            wide.push_back(c);
            continue;
        }
        for (std::size_t a = 0; a < size; ++a) {
            int* row = counts + members[a] * n;
            for (std::size_t b = a; b < size; ++b) // the diagonal too: the classes holding a phone
                ++row[members[b]];
        }
    }
    return wide;
}

// Where `parts` blocks of the rows 0 .. n - 1 begin, and n: blocks of about
// as many pairs (i, j > i) each, the earlier rows holding more.
std::vector<std::size_t> RowBlocks(std::size_t n, std::size_t parts) {
    std::vector<std::size_t> starts;
    for (std::size_t t = 0; t <= parts; ++t) {
        // The rows before r hold (n^2 - (n - r)^2) / 2 pairs.
        const double r =
            static_cast<double>(n) * (1.0 - std::sqrt(1.0 - static_cast<double>(t) / static_cast<double>(parts)));
        starts.push_back(std::min(n, static_cast<std::size_t>(std::lround(r))));
    }
    return starts;
}

} // namespace

// With threads, the classes of few members are counted in runs, each thread
// into counts of its own, so that every class is read once; those counts are
// summed, and the wide classes' product made, by blocks of rows, each thread
// writing rows of its own.
PairCounter::PairCounter(const Calc& calc, int numPhones, int threads)
    : numPhones_(static_cast<std::size_t>(std::max(numPhones, 0))), shared_(numPhones_ * numPhones_, 0) {
    const std::size_t n = numPhones_;
    int* shared = shared_.data();
    threads = std::max(threads, 1);
    WorkerThreads workers(threads);
    const int classes = calc.NumClasses();
    const int runSize = threads == 1 ? std::max(classes, 1) : 4096; // one run of every class on one thread
    const auto runs = static_cast<std::size_t>((classes + runSize - 1) / runSize);
    std::vector<std::vector<int>> wideOfRun(runs);
    std::vector<std::vector<int>> ownCounts(static_cast<std::size_t>(threads - 1));
    std::atomic<std::size_t> nextRun{0};
    const auto countRuns = [&](int thread) {
        int* counts = shared;
        if (thread > 0) {
            std::vector<int>& own = ownCounts[static_cast<std::size_t>(thread - 1)];
            own.assign(n * n, 0);
            counts = own.data();
        }
        for (std::size_t r = nextRun++; r < runs; r = nextRun++) {
            const int first = 1 + static_cast<int>(r) * runSize;
            wideOfRun[r] = AddPairsOneByOne(calc, n, counts, first, std::min(classes + 1, first + runSize));
        }
    };
    if (runs > 1)
        workers.Run(countRuns);
    else // few classes: not worth waking a thread
        countRuns(0);

    const std::size_t blocks = runs > 1 ? static_cast<std::size_t>(threads) : 1;
    const std::vector<std::size_t> starts = RowBlocks(n, blocks);
    std::vector<int> wide;
    for (const std::vector<int>& run : wideOfRun)
        wide.insert(wide.end(), run.begin(), run.end());
    const std::size_t words = WordsFor(wide.size());
    std::vector<Word> rows(n * words, 0);
    for (std::size_t d = 0; d < wide.size(); ++d)
        for (const std::size_t p : SetBits(calc.Classes.Members(wide[d]))) {
            rows[p * words + d / 64] |= Word{1} << (d % 64);
            ++shared[p * n + p];
        }
    ForEachPart(workers, blocks, [&](std::size_t part) {
        const std::size_t begin = starts[part];
        const std::size_t end = starts[part + 1];
        for (const std::vector<int>& own : ownCounts)
            if (!own.empty()) // a thread that never started counted nothing
                for (std::size_t i = begin; i < end; ++i)
                    for (std::size_t j = i; j < n; ++j)
                        shared[i * n + j] += own[i * n + j];
        AddRowProducts(rows.data(), words, n, shared, begin, end);
    });

    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j)
            shared[j * n + i] = shared[i * n + j];
}

void WriteSimilarities(const Tables& tables, const Calc& calc, TextSink& sink,
                       const std::function<void(long long, long long)>& progress) {
    WriteSimilarities(tables, PairCounter(calc, tables.NumPhones()), sink, progress);
}

void WriteSimilarities(const Tables& tables, const PairCounter& counter, TextSink& sink,
                       const std::function<void(long long, long long)>& progress) {
    const int numPhones = tables.NumPhones();
    std::vector<std::string> labels = PhoneLabels(tables);
    std::size_t longest = 0;
    for (std::string& label : labels) {
        label += ' ';
        longest = std::max(longest, label.size());
    }
    // Two labels, two counts, the ratio and the fixed text.
    BlockWriter out(sink, 2 * longest + 64);
    const std::string point = std::localeconv()->decimal_point;
    char ratio[32];

    const long long pairs = static_cast<long long>(numPhones) * (numPhones - 1) / 2;
    long long done = 0;
    for (int i = 1; i <= numPhones; ++i) {
        const std::string& left = labels[static_cast<std::size_t>(i - 1)];
        for (int j = i + 1; j <= numPhones; ++j) {
            const int shared = counter.Shared(i, j);
            const int total = counter.TotalWith(i, j, shared);
            out.StartLine();
            out.Put(left);
            out.Put(labels[static_cast<std::size_t>(j - 1)]);
            out.PutNumber(shared);
            out.Put('/');
            out.PutNumber(total);
            out.Put(" = ");
            out.Put(std::string_view(ratio, RatioInto(shared, total, point, ratio)));
            out.EndLine();
        }
        done += numPhones - i;
        if (progress)
            progress(done, pairs);
    }
    out.Flush();
}

} // namespace tarnwick
