#include "calc/Similarities.h"
#include "calc/BuildSpecMatrix.h"
#include "calc/ClassSearch.h"
#include "support/Tables.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <tuple>

namespace tarnwick {
namespace {

TEST(FormatRatio, SevenSignificantDigitsTrailingZerosDropped) {
    const std::vector<std::tuple<int, int, std::string>> cases = {
        {2, 4, "0.5"},        {1, 4, "0.25"},       {2, 3, "0.6666667"},   {1, 3, "0.3333333"},
        {1, 7, "0.1428571"},  {0, 5, "0"},          {5, 5, "1"},           {0, 0, "NaN"},
        {1, 10000, "0.0001"}, {1, 100000, "1E-05"}, {3, 40000, "7.5E-05"}, {12345, 12346, "0.999919"},
    };
    for (const auto& [shared, total, text] : cases)
        EXPECT_EQ(FormatRatio(shared, total), text) << shared << "/" << total;
}

// The table's ratio against the C library's "%.7G" of the same float, over
// every pair of counts up to 1000, ties of rounding (binary fractions with
// more than seven digits, as 1/2048 = 0.00048828125) and large counts.
TEST(FormatRatio, AsTheCLibraryWritesTheSingleRatio) {
    std::vector<std::pair<int, int>> pairs;
    for (int total = 1; total <= 1000; ++total)
        for (int shared = 0; shared <= total; ++shared)
            pairs.emplace_back(shared, total);
    for (int total = 2048; total <= (1 << 24); total *= 2)
        for (const int shared : {1, 3, 5, 7, 77, 1023, 1025})
            pairs.emplace_back(shared, total);
    std::mt19937 random(7);
    for (int i = 0; i < 100000; ++i) {
        const int total = std::uniform_int_distribution<int>(1, 40'000'000)(random);
        pairs.emplace_back(std::uniform_int_distribution<int>(0, total)(random), total);
    }
    int differences = 0;
    for (const auto& [shared, total] : pairs) {
        char expected[32];
        std::snprintf(expected, sizeof expected, "%.7G",
                      static_cast<double>(static_cast<float>(shared) / static_cast<float>(total)));
        if (FormatRatio(shared, total) != expected && ++differences <= 5)
            ADD_FAILURE() << shared << "/" << total << ": " << FormatRatio(shared, total) << ", not " << expected;
    }
    EXPECT_EQ(differences, 0);
}

// Every output but the table: the ratio in double precision, where the
// table's seven digits of a single-precision ratio lose the last digits.
TEST(FormatDoubleRatio, DoublePrecisionInTheFewestDigits) {
    const std::vector<std::tuple<int, int, std::string, std::string>> cases = {
        {86, 156, "0.5512820512820513", "0.551282"},
        {2, 3, "0.6666666666666666", "0.6666667"},
        {4140, 4141, "0.9997585124366095", "0.9997585"},
        {4141, 4142, "0.9997585707387735", "0.9997585"},
        {1, 4, "0.25", "0.25"},
        {0, 5, "0", "0"},
        {5, 5, "1", "1"},
        {1, 20000, "5E-05", "5E-05"},
        {0, 0, "NaN", "NaN"},
    };
    for (const auto& [shared, total, text, tableText] : cases) {
        EXPECT_EQ(FormatDoubleRatio(shared, total), text) << shared << "/" << total;
        EXPECT_EQ(FormatRatio(shared, total), tableText) << shared << "/" << total;
    }
    EXPECT_EQ(DoubleRatio(86, 156), 86.0 / 156.0);
    EXPECT_TRUE(std::isnan(DoubleRatio(0, 0)));
}

// Phones p b m and four classes {p, b}, {b, m}, {p}, {p, b, m}.
TEST(WriteSimilarities, CountsSharedAndTotalClassesPerPair) {
    Tables tables = test::VoiceNasalSonorant();
    Calc calc;
    BuildSpecMatrix(tables, calc);
    const std::vector<std::pair<std::vector<int>, Word>> classes = {
        {{1}, 0b011}, {{2}, 0b110}, {{3}, 0b001}, {{4}, 0b111}};
    for (const auto& [values, members] : classes)
        calc.Classes.Add(values, std::vector<Word>{members});
    StringSink out;
    WriteSimilarities(tables, calc, out);
    EXPECT_EQ(out.Text(), "p b 2/4 = 0.5\r\np m 1/4 = 0.25\r\nb m 2/3 = 0.6666667\r\n");
}

// The table of a whole calculation over the tables' inventory.
std::string TableOf(const Tables& tables) {
    Calc calc;
    BuildSpecMatrix(tables, calc);
    FindNaturalClasses(tables, calc, nullptr);
    StringSink out;
    WriteSimilarities(tables, calc, out);
    return out.Text();
}

TEST(WriteSimilarities, PairsNoClassHoldsReadNaNAndTheTableGoesOn) {
    // q and r are 0 for the only feature: no class holds them.
    Tables tables = test::TablesFrom("a,NoMoreFeatures,p,,+,,q,,0,,r,,0,,NoMoreSegments");
    test::SetInventory(tables, {"q", "r", "p"});
    EXPECT_EQ(TableOf(tables), "q r 0/0 = NaN\r\nq p 0/1 = 0\r\nr p 0/1 = 0\r\n");
}

TEST(WriteSimilarities, OnePhoneOrNoneGivesAnEmptyTable) {
    for (const std::vector<std::string>& symbols : {std::vector<std::string>{}, std::vector<std::string>{"p"}}) {
        Tables tables = test::VoiceNasalSonorant();
        test::SetInventory(tables, symbols);
        EXPECT_EQ(TableOf(tables), "");
    }
}

TEST(WriteSimilarities, RepeatedPhoneIsPairedWithItself) {
    Tables tables = test::VoiceNasalSonorant();
    test::SetInventory(tables, {"b", "b"});
    EXPECT_EQ(TableOf(tables), "b b 1/1 = 1\r\n"); // +voice holds both, -voice neither
}

// Classes of random members, small and large, so that both ways of counting
// (pair by pair, and the product of bit sets a block at a time) get their
// share; the counts must be those of a plain count class by class. The cases
// reach past one word of phones and past one block of classes, with a part
// word at the end of each.
TEST(PairCounter, CountsAsAPlainCountDoes) {
    struct Case {
        int phones;
        int classes;
    };
    for (const Case& size : {Case{1, 3}, Case{3, 5}, Case{40, 300}, Case{70, 200}, Case{100, 10500}}) {
        std::mt19937 random(static_cast<unsigned>(size.phones * 1000 + size.classes));
        Calc calc;
        calc.Classes.Reset(size.phones);
        std::vector<std::vector<int>> members; // phones from 0
        for (int c = 0; c < size.classes; ++c) {
            // A share of members from 2% to 90%: many for most classes, few for some.
            const double share = c % 5 != 0 ? 0.5 + 0.4 * (c % 3) / 2.0 : 0.02 + 0.03 * (c % 4);
            std::bernoulli_distribution holds(share);
            std::vector<Word> bits(WordsFor(static_cast<std::size_t>(size.phones)), 0);
            members.emplace_back();
            for (int p = 0; p < size.phones; ++p)
                if (holds(random)) {
                    SetBit(bits, static_cast<std::size_t>(p));
                    members.back().push_back(p);
                }
            const int values[] = {1};
            calc.Classes.Add(values, bits);
        }
        const auto n = static_cast<std::size_t>(size.phones);
        std::vector<int> shared(n * n, 0);
        for (const std::vector<int>& phones : members)
            for (const int a : phones)
                for (const int b : phones)
                    ++shared[static_cast<std::size_t>(a) * n + static_cast<std::size_t>(b)];

        const PairCounter counter(calc, size.phones);
        int differences = 0;
        for (int i = 1; i <= size.phones; ++i)
            for (int j = 1; j <= size.phones; ++j) {
                const int expected = shared[static_cast<std::size_t>(i - 1) * n + static_cast<std::size_t>(j - 1)];
                const int total = shared[static_cast<std::size_t>(i - 1) * (n + 1)] +
                                  shared[static_cast<std::size_t>(j - 1) * (n + 1)] - expected;
                if (counter.Shared(i, j) != expected || counter.Total(i, j) != total)
                    ++differences;
            }
        EXPECT_EQ(differences, 0) << size.phones << " phones, " << size.classes << " classes";
    }
}

// A locale with a decimal comma, built for the test where the system has none.
TEST(FormatRatio, UsesTheLocaleDecimalSeparator) {
    const test::TempFolder folder;
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) {
        const std::string build = "localedef -i de_DE -f UTF-8 " + folder.File("de_DE.UTF-8") + " >/dev/null 2>&1";
        if (std::system(build.c_str()) != 0)
            GTEST_SKIP() << "localedef can't build de_DE here";
        ::setenv("LOCPATH", folder.Path().c_str(), 1);
        const bool set = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
        ::unsetenv("LOCPATH");
        ASSERT_TRUE(set);
    }
    // WebAssembly's C library accepts the locale and still writes a full stop.
    if (std::string(std::localeconv()->decimal_point) != ",") {
        std::setlocale(LC_NUMERIC, saved.c_str());
        GTEST_SKIP() << "this C library writes a full stop in every locale";
    }
    EXPECT_EQ(FormatRatio(1, 4), "0,25");
    EXPECT_EQ(FormatRatio(2, 3), "0,6666667");
    EXPECT_EQ(FormatDoubleRatio(2, 3), "0.6666666666666666"); // for other programs: a full stop
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(FormatRatio(1, 4), "0.25");
}

} // namespace
} // namespace tarnwick
