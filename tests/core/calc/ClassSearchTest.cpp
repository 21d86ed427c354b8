/*
 * Tests FindNaturalClasses end to end on small charts. Search builds the value matrix and then
 * runs the search into a StringSink, returning both the report text and the Calc the search
 * leaves. The parametrized cases check the whole report, the class count at each size, the number
 * of skippables and which values were flagged redundant. Other tests cover stopping past a class
 * limit, reading and range-checking that limit as each front end gives it, and rebuilding the
 * matrix so that a second run starts afresh. In every test here BuildSpecMatrix runs on a Calc
 * before FindNaturalClasses.
 */
#include "calc/ClassSearch.h"
#include "base/FileError.h"
#include "calc/BuildSpecMatrix.h"
#include "support/ExpectFileError.h"
#include "support/Fixtures.h"
#include "support/Tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <utility>

namespace tarnwick {
namespace {

struct SearchResult {
    std::string report;
    Calc calc;
};

// Each call gets a fresh Calc inside the result.
SearchResult Search(const Tables& tables) {
    SearchResult result;
    StringSink report;
    BuildSpecMatrix(tables, result.calc);
    FindNaturalClasses(tables, result.calc, &report);
    result.report = report.Text();
    return result;
}

// The fixed heading written before the redundant values, in the report's own wording. Every case's
// report holds it, even with nothing redundant.
const std::string kRedundancyHead = "Here are the singletons sets that were skipped because redundant:\r\n";

// A small chart and inventory with the whole report and the state the search leaves.
struct SmallSearch {
    const char* name;
    std::string chart;
    std::string diacritics;
    std::vector<std::string> inventory;
    std::string report;
    std::vector<int> classesOfSize; // sizes 1, 2, ...; every larger size has none
    int skippables;
    std::vector<int> redundant; // the redundant feature values
};

class SmallSearches : public testing::TestWithParam<SmallSearch> {};

TEST_P(SmallSearches, WriteThisReportAndLeaveTheseClasses) {
    const SmallSearch& c = GetParam();
    Tables tables = test::TablesFrom(c.chart, c.diacritics);
    test::SetInventory(tables, c.inventory);
    const SearchResult result = Search(tables);
    EXPECT_EQ(result.report, c.report);

    // The sizes with classes, up to the first without; no class lies beyond it.
    std::vector<int> classesOfSize;
    // Stops at the first size with no classes; the sum check below then shows that no class was
    // counted beyond it.
    for (int n = 1; result.calc.SizeCount(n) > 0; ++n)
        classesOfSize.push_back(result.calc.SizeCount(n));
    EXPECT_EQ(classesOfSize, c.classesOfSize);
    // No class has size 0.
    EXPECT_EQ(result.calc.SizeCount(0), 0);
    EXPECT_EQ(result.calc.NumClasses(), std::accumulate(classesOfSize.begin(), classesOfSize.end(), 0));
    EXPECT_EQ(result.calc.NumSkippables(), c.skippables);
    std::vector<int> redundant;
    for (int k = 1; k <= result.calc.NumValues(); ++k)
        if (result.calc.Value(k).Redundant)
            redundant.push_back(k);
    EXPECT_EQ(redundant, c.redundant);
}

// WorkedExample uses p, b and m: +voice holds {b, m}, -voice {p}, +nasal {m} and -nasal {p, b},
// which gives 4 classes of size 1. +sonorant holds {m}, the same set as +nasal, and -sonorant {p,
// b}, the same as -nasal, so values 5 and 6 are redundant.
INSTANTIATE_TEST_SUITE_P(
    Cases, SmallSearches,
    testing::Values(SmallSearch{"WorkedExample",
                                test::kStopsChart,
                                "EndOfRequirements\r\n",
                                {"p", "b", "m"},
                                test::kVoiceNasalSonorantReport,
                                {4, 2},
                                6,
                                {5, 6}},
                    // Nobody is +a: +a is class 1 with an empty member line; -c (also empty)
                    // is redundant, and so is +c, which repeats -a. At size 2 every pair
                    // repeats a class, each met from both its values.
                    SmallSearch{"FirstValueIsAClassEvenWithoutPhones",
                                "a,b,c,NoMoreFeatures,p,,-,+,+,,q,,-,-,+,,NoMoreSegments",
                                "EndOfRequirements\r\n",
                                {"p", "q"},
                                "Novel of size 1: +a\r\n\r\nNovel of size 1: -a\r\np,q,\r\n"
                                "Novel of size 1: +b\r\np,\r\nNovel of size 1: -b\r\nq,\r\n" +
                                    kRedundancyHead +
                                    "+c\r\n-c\r\n# of distinct subsets: 4\r\n# of skippables found: 10\r\n",
                                {4},
                                10,
                                {5, 6}},
                    SmallSearch{"NoPhoneLeavesOneClass",
                                "a,b,NoMoreFeatures,p,,-,+,,NoMoreSegments",
                                "EndOfRequirements\r\n",
                                {},
                                "Novel of size 1: +a\r\n\r\n" + kRedundancyHead +
                                    "-a\r\n+b\r\n-b\r\n# of distinct subsets: 1\r\n# of skippables found: 3\r\n",
                                {1},
                                3,
                                {2, 3, 4}},
                    SmallSearch{"OneFeatureStopsAfterSizeTwo",
                                "a,NoMoreFeatures,p,,-,,q,,+,,NoMoreSegments",
                                "EndOfRequirements\r\n",
                                {"p", "q"},
                                "Novel of size 1: +a\r\nq,\r\nNovel of size 1: -a\r\np,\r\n" + kRedundancyHead +
                                    "# of distinct subsets: 2\r\n# of skippables found: 0\r\n",
                                {2},
                                0,
                                {}},
                    // p is + -, q is - +: values 3 and 4 repeat 2 and 1; no class of size 2.
                    SmallSearch{"RedundantValuesNeverJoinASet",
                                "a,b,NoMoreFeatures,p,,+,-,,q,,-,+,,NoMoreSegments",
                                "EndOfRequirements\r\n",
                                {"p", "q"},
                                "Novel of size 1: +a\r\np,\r\nNovel of size 1: -a\r\nq,\r\n" + kRedundancyHead +
                                    "+b\r\n-b\r\n# of distinct subsets: 2\r\n# of skippables found: 2\r\n",
                                {2},
                                2,
                                {3, 4}},
                    SmallSearch{"WithoutFeaturesTheReportHasOnlyItsFixedLines",
                                "NoMoreFeatures,p,,,NoMoreSegments",
                                "EndOfRequirements\r\n",
                                {"p", "p"},
                                kRedundancyHead + "# of distinct subsets: 0\r\n# of skippables found: 0\r\n",
                                {},
                                0,
                                {}},
                    SmallSearch{"LabelsWithSpacesStayWhole",
                                "a,NoMoreFeatures,n,,+,,NoMoreSegments",
                                "x,X,subscript,None,y,Y,subscript,None,EndOfRequirements,None,None",
                                {"nXY"},
                                "Novel of size 1: +a\r\nnX Y,\r\nNovel of size 1: -a\r\n\r\n" + kRedundancyHead +
                                    "# of distinct subsets: 2\r\n# of skippables found: 0\r\n",
                                {2},
                                0,
                                {}}),
    [](const testing::TestParamInfo<SmallSearch>& param) { return std::string(param.param.name); });

TEST(FindNaturalClasses, StopsPastTheClassLimit) {
    for (const auto& [limit, expected] : std::vector<std::pair<std::size_t, std::string>>{
             {3, "x.inv: the search found more than 3 natural classes and stopped; allow more classes to go on"},
             {1, "x.inv: the search found more than 1 natural class and stopped; allow more classes to go on"},
         }) {
        // The search must stop with ClassLimit once it finds more classes than maxClasses. The
        // message starts with inventoryName and says "class" in the singular for a limit of 1; no
        // report sink is needed.
        SearchControl control;
        control.maxClasses = limit;
        control.inventoryName = "x.inv";
        const Tables tables = test::VoiceNasalSonorant();
        Calc calc;
        BuildSpecMatrix(tables, calc);
        EXPECT_FILE_ERROR(FindNaturalClasses(tables, calc, nullptr, control), ErrorKind::ClassLimit, expected);
    }
}

// The one bound every front end holds the most classes to, as a number (Python,
// R) and as written (the command line, the page).
TEST(MaxClassesProblem, AWholeNumberFromOneToTheBound) {
    // An empty problem means the value is usable, and the name passed in starts the rule. NaN and
    // the infinities get the rule with no ", not" part. 1e20 is written back as "1E+20", and
    // 2147483647 is the largest int.
    const std::string rule = "max_classes= must be a whole number from 1 to 2147483647";
    const std::vector<std::pair<double, std::string>> cases = {
        {1, ""},
        {static_cast<double>(kDefaultMaxClasses), ""},
        {2147483647, ""},
        {0, rule + ", not 0"},
        {-3, rule + ", not -3"},
        {2.5, rule + ", not 2.5"},
        {1.0000001, rule + ", not 1.0000001"},
        {2147483648, rule + ", not 2147483648"},
        {2147483647.5, rule + ", not 2147483647.5"},
        {1e20, rule + ", not 1E+20"},
        {std::nan(""), rule},
        {HUGE_VAL, rule},
        {-HUGE_VAL, rule},
    };
    for (const auto& [value, problem] : cases)
        EXPECT_EQ(MaxClassesProblem(value, "max_classes="), problem) << value;
}

// Usable text includes leading zeros, which are read as decimal, whole decimals, exponents and a
// plus sign. Refused text includes hex, commas, a leading space (hence the two spaces after
// "not"), "nan", "inf" and text past the bound. Empty text gets the rule alone.
TEST(ReadMaxClasses, ReadsADecimalNumberAsWritten) {
    const std::string rule = "--max-classes must be a whole number from 1 to 2147483647";
    const std::vector<std::pair<std::string, std::size_t>> usable = {
        {"1", 1},
        {"10000000", kDefaultMaxClasses},
        {"2147483647", 2147483647},
        {"010", 10}, // not octal
        {"5.0", 5},
        {"1e3", 1000},
        {"+7", 7},
    };
    for (const auto& [written, value] : usable) {
        const MaxClassesReading reading = ReadMaxClasses(written, "--max-classes");
        EXPECT_EQ(reading.problem, "") << written;
        EXPECT_EQ(reading.value, value) << written;
    }
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"0", rule + ", not 0"},
        {"-3", rule + ", not -3"},
        {"2.5", rule + ", not 2.5"},
        {"2147483648", rule + ", not 2147483648"},
        {"18446744073709551617", rule + ", not 18446744073709551617"}, // past a 64-bit count too
        {"1e400", rule + ", not 1e400"},
        {"abc", rule + ", not abc"},
        {"12abc", rule + ", not 12abc"},
        {"0x10", rule + ", not 0x10"},
        {"1,5", rule + ", not 1,5"},
        {" 5", rule + ", not  5"},
        {"nan", rule + ", not nan"},
        {"inf", rule + ", not inf"},
        {"", rule},
    };
    for (const auto& [written, problem] : refused)
        EXPECT_EQ(ReadMaxClasses(written, "--max-classes").problem, problem) << written;
}

// Rebuilding the matrix before the second search must leave nothing from the first that changes
// the report.
TEST(FindNaturalClasses, RunningAgainGivesTheSameReport) {
    const Tables tables = test::VoiceNasalSonorant();
    Calc calc;
    StringSink first, second;
    BuildSpecMatrix(tables, calc);
    FindNaturalClasses(tables, calc, &first);
    BuildSpecMatrix(tables, calc);
    FindNaturalClasses(tables, calc, &second);
    EXPECT_EQ(first.Text(), second.Text());
}

// Rebuilding the matrix leaves no count, class or flag of the last search to read.
TEST(BuildSpecMatrix, LeavesNothingOfTheLastSearch) {
    const Tables tables = test::VoiceNasalSonorant();
    Calc calc;
    BuildSpecMatrix(tables, calc);
    FindNaturalClasses(tables, calc, nullptr);
    ASSERT_GT(calc.NumClasses(), 0);
    ASSERT_GT(calc.NumSkippables(), 0);
    BuildSpecMatrix(tables, calc);
    EXPECT_EQ(calc.NumClasses(), 0);
    EXPECT_EQ(calc.NumSkippables(), 0);
    for (int k = 1; k <= calc.NumValues(); ++k) {
        // Checks SizeCount for sizes 1 up to the number of values, six here.
        EXPECT_EQ(calc.SizeCount(k), 0) << "size " << k;
        EXPECT_FALSE(calc.Value(k).Redundant) << calc.Value(k).Name;
    }
}

} // namespace
} // namespace tarnwick
