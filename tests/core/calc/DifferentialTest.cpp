// The fast search against the plain reference on random charts, diacritic
// tables and inventories: reports and tables must be byte-identical.
#include "ReferenceSearch.h"
#include "support/Tables.h"

#include <gtest/gtest.h>

#include <random>

namespace tarnwick {
namespace {

class RandomTables {
public:
    explicit RandomTables(unsigned seed) : random_(seed) {}

    // A chart of 1-8 features and up to 14 segments, up to 3 diacritics, and
    // an inventory of up to 14 phones (repeats allowed).
    Tables Make() {
        // Mostly charts and inventories big enough to reach the sizes where
        // skippables prune, now and then a degenerate one.
        const bool small = Between(0, 4) == 0;
        const int features = small ? Between(1, 3) : Between(4, 8);
        const int segments = small ? Between(1, 14) : Between(8, 14);
        const int marks = Between(0, 3);
        std::string chart;
        for (int f = 1; f <= features; ++f)
            chart += "f" + std::to_string(f) + ",";
        chart += "NoMoreFeatures\r\n";
        static const std::vector<std::string> kSymbols = {"p", "t", "k", "b", "d", "g", "m",
                                                          "n", "s", "z", "a", "i", "u", "ts"};
        std::vector<std::string> symbols;
        for (int s = 0; s < segments; ++s) {
            // Now and then a symbol repeats: the first of equal segments wins.
            symbols.push_back(Between(0, 9) == 0 && !symbols.empty() ? symbols.back()
                                                                     : kSymbols[static_cast<std::size_t>(s)]);
            chart += symbols.back() + ",,";
            for (int f = 1; f <= features; ++f)
                chart += Pick({"+", "-", "+", "-", "+", "-", "0", ""}) + ",";
            chart += "\r\n";
        }
        chart += "NoMoreSegments\r\n";

        static const std::vector<std::string> kMarks = {"h", ":", "~"};
        std::string table;
        for (int d = 0; d < marks; ++d) {
            table += "m" + std::to_string(d) + "," + kMarks[static_cast<std::size_t>(d)] + "," +
                     Pick({"subscript", "superscript"});
            for (int f = 1; f <= features; ++f)
                table += ",None";
            table += "\r\n";
        }
        table += "EndOfRequirements\r\n";
        for (int d = 0; d < marks; ++d) {
            for (int f = 1; f <= features; ++f)
                table += Pick({"None", "None", "+", "-", "0"}) + (f < features ? "," : "\r\n");
        }

        Tables tables = test::TablesFrom(chart, table);
        std::vector<std::string> inventory;
        const int phones = small ? Between(0, 14) : Between(8, 14);
        for (int p = 0; p < phones; ++p) {
            std::string symbol = symbols[static_cast<std::size_t>(Between(0, segments - 1))];
            for (int d = Between(0, std::min(marks, 2)); d > 0; --d)
                symbol += kMarks[static_cast<std::size_t>(Between(0, marks - 1))];
            inventory.push_back(symbol);
        }
        test::SetInventory(tables, inventory);
        return tables;
    }

    // A dense chart of many features, every value given: +, - and 0 alike,
    // or (skewed) mostly +, which lets classes grow larger before their
    // phones run out. Classes run to thousands and to sizes where skippables
    // of several sizes prune. The inventory holds every segment, and a few
    // of them twice.
    Tables MakeDense(int features, int segments, bool skewed) {
        std::string chart;
        for (int f = 1; f <= features; ++f)
            chart += "f" + std::to_string(f) + ",";
        chart += "NoMoreFeatures\r\n";
        std::vector<std::string> symbols;
        for (int s = 1; s <= segments; ++s) {
            symbols.push_back("s" + std::string(s < 10 ? "0" : "") + std::to_string(s));
            chart += symbols.back() + ",,";
            for (int f = 1; f <= features; ++f)
                chart += (skewed ? Pick({"+", "+", "+", "+", "-", "0"}) : Pick({"+", "-", "0"})) + ",";
            chart += "\r\n";
        }
        chart += "NoMoreSegments\r\n";
        Tables tables = test::TablesFrom(chart);
        for (int again = 0; again < 3; ++again)
            symbols.push_back(symbols[static_cast<std::size_t>(Between(0, segments - 1))]);
        test::SetInventory(tables, symbols);
        return tables;
    }

private:
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    std::string Pick(std::initializer_list<const char*> choices) {
        return *(choices.begin() + Between(0, static_cast<int>(choices.size()) - 1));
    }

    std::mt19937 random_;
};

// The skippables no report shows: the same sets, recorded in the same order.
void ExpectSameSkippables(const Calc& calc, const reference::Calc& plain, const std::string& name) {
    ASSERT_EQ(calc.Skippables.Count(), plain.NumSkippables) << name;
    for (int s = 1; s <= plain.NumSkippables; ++s) {
        std::vector<int> expected;
        const std::vector<int>& flags = plain.Skippables[static_cast<std::size_t>(s)].Values;
        for (std::size_t k = 1; k < flags.size(); ++k)
            if (flags[k] == 1)
                expected.push_back(static_cast<int>(k));
        ASSERT_EQ(calc.Skippables.Values(s, calc.Classes), expected) << name << ", skippable " << s;
    }
}

TEST(Differential, FastSearchMatchesTheReferenceByteForByte) {
    int withLargeClasses = 0;
    for (unsigned seed = 1; seed <= 1000; ++seed) {
        const Tables tables = RandomTables(seed).Make();

        Calc calc;
        reference::Calc plain;
        const reference::Files fast = reference::CalculateFilesFast(tables, calc);
        const reference::Files expected = reference::CalculateFiles(tables, plain);
        ASSERT_EQ(fast.report, expected.report) << "seed " << seed;
        ASSERT_EQ(fast.table, expected.table) << "seed " << seed;
        ASSERT_EQ(calc.NumSkippables(), plain.NumSkippables) << "seed " << seed;
        ASSERT_EQ(reference::SizeCounts(calc), plain.SizeCount) << "seed " << seed;
        ExpectSameSkippables(calc, plain, "seed " + std::to_string(seed));
        if (calc.SizeCount(3) > 0)
            ++withLargeClasses;
    }
    // The cases must reach the sizes where skippables prune sets.
    EXPECT_GT(withLargeClasses, 300);
}

struct DenseCase {
    int features;
    int segments;
    unsigned seed;
    bool skewed;
};

std::string Name(const DenseCase& dense) {
    return (dense.skewed ? "Skewed" : "Even") + std::to_string(dense.features) + "x" + std::to_string(dense.segments);
}

void PrintTo(const DenseCase& dense, std::ostream* out) {
    *out << Name(dense) << ", seed " << dense.seed;
}

class DenseDifferential : public testing::TestWithParam<DenseCase> {};

TEST_P(DenseDifferential, FastSearchMatchesTheReferenceByteForByte) {
    const DenseCase& dense = GetParam();
    const Tables tables = RandomTables(dense.seed).MakeDense(dense.features, dense.segments, dense.skewed);
    Calc calc;
    reference::Calc plain;
    const reference::Files fast = reference::CalculateFilesFast(tables, calc);
    const reference::Files expected = reference::CalculateFiles(tables, plain);
    EXPECT_EQ(fast.report, expected.report);
    EXPECT_EQ(fast.table, expected.table);
    EXPECT_EQ(reference::SizeCounts(calc), plain.SizeCount);
    ExpectSameSkippables(calc, plain, Name(dense));
    // The case must reach sizes where skippables found two passes back prune.
    EXPECT_GT(calc.SizeCount(4), 0);
}

INSTANTIATE_TEST_SUITE_P(Charts, DenseDifferential,
                         // 33 features: more values than one word holds.
                         testing::Values(DenseCase{22, 32, 1, false}, DenseCase{20, 20, 2, true},
                                         DenseCase{26, 14, 3, true}, DenseCase{33, 12, 4, true}),
                         [](const testing::TestParamInfo<DenseCase>& param) { return Name(param.param); });

} // namespace
} // namespace tarnwick
