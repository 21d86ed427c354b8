/*
 * Builds the feature charts the benchmarks measure as chart text, then loads that text through the
 * program's own feature reader, so a generated chart must pass the reader's checks.
 * GeneratedTables draws values from std::mt19937 with shares set per feature. DenseTables draws
 * them uniformly from a port of Python's generator, so a chart written from Python with the same
 * seed is the same chart. Both hand their text to Loaded, which adds a diacritic table with no
 * entries and an inventory of every segment.
 */
#include "GeneratedTables.h"

#include "tables/InputFile.h"
#include "tables/LoadDiacritics.h"
#include "tables/LoadFeatures.h"

#include <array>
#include <cstdint>
#include <random>
#include <string>

namespace tarnwick::bench {
namespace {

// Reads the chart, then a diacritic table holding only its end marker; the inventory gets a first
// entry built from 0 and then one entry for each number 1..phones, so every segment of the chart
// is in it.
Tables Loaded(const std::string& chart, int phones) {
    Tables tables;
    InputFile chartFile = InputFile::FromText(chart, "generated chart");
    ReadFeatureValues(tables, chartFile);
    InputFile diacriticFile = InputFile::FromText("EndOfRequirements", "generated table");
    ReadDiacritics(tables, diacriticFile);
    tables.Inventory.assign(1, PhoneCode{0});
    for (int s = 1; s <= phones; ++s)
        tables.Inventory.push_back(PhoneCode{s});
    tables.InventoryFile = "generated.inv";
    return tables;
}

// Python's random.Random: the Mersenne Twister seeded from an integer's
// 32-bit words (init_by_array), and random() made of two draws.
class PythonRandom {
public:
    // Fills the state from a fixed start word, then mixes in the one-word key kN times and then
    // kN-1 more times; whenever i passes the last word it wraps to 1 and copies the last word into
    // word 0.
    explicit PythonRandom(std::uint32_t seed) {
        state_[0] = 19650218u;
        for (std::uint32_t i = 1; i < kN; ++i)
            state_[i] = 1812433253u * (state_[i - 1] ^ (state_[i - 1] >> 30)) + i;
        std::uint32_t i = 1;
        for (std::uint32_t k = kN; k > 0; --k) { // the key is the one word `seed`
            state_[i] = (state_[i] ^ ((state_[i - 1] ^ (state_[i - 1] >> 30)) * 1664525u)) + seed;
            if (++i >= kN) {
                state_[0] = state_[kN - 1];
                i = 1;
            }
        }
        for (std::uint32_t k = kN - 1; k > 0; --k) {
            state_[i] = (state_[i] ^ ((state_[i - 1] ^ (state_[i - 1] >> 30)) * 1566083941u)) - i;
            if (++i >= kN) {
                state_[0] = state_[kN - 1];
                i = 1;
            }
        }
        // Sets the top bit of word 0, as init_by_array ends, so the state is never all zero.
        state_[0] = 0x80000000u;
    }

    // a keeps 27 bits and b keeps 26; a times 2^26 plus b is a 53-bit integer, which the factor
    // 2^-53 scales into [0, 1), as Python's random() builds it.
    double Random() {
        const std::uint32_t a = Next() >> 5;
        const std::uint32_t b = Next() >> 6;
        return (a * 67108864.0 + b) * (1.0 / 9007199254740992.0);
    }

private:
    static constexpr std::uint32_t kN = 624;
    static constexpr std::uint32_t kM = 397;

    // Regenerates all kN words once every kN draws; next_ starts at kN, so the first call
    // regenerates before any output. Each word is tempered before it is returned.
    std::uint32_t Next() {
        if (next_ >= kN) {
            for (std::uint32_t i = 0; i < kN; ++i) {
                const std::uint32_t y = (state_[i] & 0x80000000u) | (state_[(i + 1) % kN] & 0x7fffffffu);
                state_[i] = state_[(i + kM) % kN] ^ (y >> 1) ^ ((y & 1u) != 0 ? 0x9908b0dfu : 0u);
            }
            next_ = 0;
        }
        std::uint32_t y = state_[next_++];
        y ^= y >> 11;
        y ^= (y << 7) & 0x9d2c5680u;
        y ^= (y << 15) & 0xefc60000u;
        return y ^ (y >> 18);
    }

    std::array<std::uint32_t, kN> state_{};
    std::uint32_t next_ = kN;
};

} // namespace

Tables GeneratedTables(int features, int phones, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    std::string chart;
    for (int f = 1; f <= features; ++f)
        chart += "f" + std::to_string(f) + ",";
    chart += "NoMoreFeatures\r\n";
    // Each feature applies to a share of the segments and is + for a share of those.
    std::vector<double> applies(static_cast<std::size_t>(features) + 1), plus(applies.size());
    for (int f = 1; f <= features; ++f) {
        // applies lies in [0.5, 1) and plus in [0.2, 0.8), both drawn once per feature before any
        // segment is drawn.
        applies[static_cast<std::size_t>(f)] = 0.5 + 0.5 * chance(random);
        plus[static_cast<std::size_t>(f)] = 0.2 + 0.6 * chance(random);
    }
    for (int s = 1; s <= phones; ++s) {
        chart += "s" + std::to_string(s) + ",,";
        for (int f = 1; f <= features; ++f) {
            const auto i = static_cast<std::size_t>(f);
            // A draw above applies gives 0, and only otherwise is a second draw made, so the
            // number of draws per row varies. With applies 0.7: a draw of 0.8 gives 0; a draw of
            // 0.4, then 0.3 against plus 0.5, gives +.
            chart += chance(random) > applies[i] ? "0," : chance(random) < plus[i] ? "+," : "-,";
        }
        chart += "\r\n";
    }
    chart += "NoMoreSegments\r\n";
    return Loaded(chart, phones);
}

Tables DenseTables(int features, int phones, unsigned seed) {
    PythonRandom random(seed);
    static const char* const kValues[] = {"+", "-", "0"};
    std::string chart;
    for (int f = 1; f <= features; ++f)
        chart += "f" + std::to_string(f) + "\r\n";
    chart += "NoMoreFeatures\r\n";
    for (int s = 0; s < phones; ++s) {
        chart += "s" + std::to_string(s) + ",\"\"";
        for (int f = 1; f <= features; ++f)
            chart += std::string(",") + kValues[static_cast<int>(random.Random() * 3.0)];
        chart += ",\"\"\r\n";
    }
    chart += "NoMoreSegments\r\n";
    return Loaded(chart, phones);
}

} // namespace tarnwick::bench
