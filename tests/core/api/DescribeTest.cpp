#include "api/Describe.h"
#include "api/Chart.h"
#include "phonecodes/PhoneLabel.h"
#include "support/CaseName.h"
#include "support/ExpectFileError.h"
#include "support/Fixtures.h"
#include "support/Tables.h"
#include "support/TempFolder.h"
#include "support/WrittenSymbols.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace tarnwick {
namespace {

// a, b, c, d split three ways: each pair of features picks out one phone in
// three ways, and no value holds three phones.
const std::string kThreeWaysChart = "f,g,h,NoMoreFeatures\r\n"
                                    "a,,+,+,+,\r\n"
                                    "b,,+,-,-,\r\n"
                                    "c,,-,+,-,\r\n"
                                    "d,,-,-,+,\r\n"
                                    "NoMoreSegments\r\n";
// Labial and coronal stops and nasals; sonorant repeats nasal, so +sonorant
// and -sonorant are redundant values.
const std::string kStopsAndNasalsChart = "voice,nasal,sonorant,labial,NoMoreFeatures\r\n"
                                         "p,,-,-,-,+,\r\n"
                                         "b,,+,-,-,+,\r\n"
                                         "m,,+,+,+,+,\r\n"
                                         "t,,-,-,-,-,\r\n"
                                         "d,,+,-,-,-,\r\n"
                                         "n,,+,+,+,-,\r\n"
                                         "NoMoreSegments\r\n";

Result Computed(const std::string& chart, const std::vector<std::string>& symbols,
                const std::string& diacritics = "EndOfRequirements\r\n") {
    return Chart(test::TablesFrom(chart, diacritics)).Compute(InventoryInput::Symbols(symbols, "x.inv"));
}

// "aa", "ab", ..., "zz": no symbol is the start of another.
std::string RandomSymbol(int s) {
    return {static_cast<char>('a' + s / 26), static_cast<char>('a' + s % 26)};
}

std::string Symbols(const Result& run, const std::vector<int>& phones) {
    std::string text;
    for (const int p : phones)
        text += (text.empty() ? "" : " ") + run.phones[static_cast<std::size_t>(p - 1)].symbol;
    return text;
}

std::vector<std::string> Definitions(const Result& run, const DescribedClass& described) {
    std::vector<std::string> definitions;
    for (const std::vector<int>& values : described.definitions) {
        std::string text;
        for (const int k : values)
            text += (text.empty() ? "" : " ") + run.valueNames[static_cast<std::size_t>(k - 1)];
        definitions.push_back(text);
    }
    return definitions;
}

struct DescribeCase {
    std::string name;
    const std::string* chart;
    std::vector<std::string> inventory;
    std::vector<std::string> asked;
    bool natural;
    std::string smallest;                 // its phones; empty when no class holds those asked
    std::vector<std::string> definitions; // the smallest class's
    std::string added;
};

void PrintTo(const DescribeCase& c, std::ostream* out) {
    *out << c.name;
}

class DescribePhonesTest : public ::testing::TestWithParam<DescribeCase> {};

TEST_P(DescribePhonesTest, SaysWhetherTheyFormANaturalClassAndHowItIsDefined) {
    const DescribeCase& c = GetParam();
    const Result run = Computed(*c.chart, c.inventory);
    const PhoneSetDescription description = DescribePhones(run, PhonesNamed(run, c.asked));
    EXPECT_EQ(description.natural, c.natural);
    ASSERT_EQ(description.smallest.has_value(), !c.smallest.empty());
    EXPECT_EQ(Symbols(run, description.added), c.added);
    if (!description.smallest)
        return;
    EXPECT_EQ(Symbols(run, description.smallest->members), c.smallest);
    EXPECT_EQ(Definitions(run, *description.smallest), c.definitions);
    // The number is the class's in the report's order.
    ASSERT_FALSE(description.smallest->definitions.empty());
    const auto values = run.Classes().Values(description.smallest->number);
    EXPECT_EQ(std::vector<int>(values.begin(), values.end()), description.smallest->definitions.front());
}

const std::vector<std::string> kAbcd = {"a", "b", "c", "d"};
const std::vector<std::string> kStopsAndNasals = {"p", "b", "m", "t", "d", "n"};

INSTANTIATE_TEST_SUITE_P(
    Cases, DescribePhonesTest,
    ::testing::Values(
        // Each pair of values found first becomes the class; the others are skippables of its size.
        DescribeCase{"EveryPairOfValuesDefiningOnePhone",
                     &kThreeWaysChart,
                     kAbcd,
                     {"a"},
                     true,
                     "a",
                     {"+f +g", "+f +h", "+g +h"},
                     ""},
        DescribeCase{"OneValue", &kThreeWaysChart, kAbcd, {"b", "a"}, true, "a b", {"+f"}, ""},
        DescribeCase{"NoClassHoldsThem", &kThreeWaysChart, kAbcd, {"a", "b", "c"}, false, "", {}, ""},
        DescribeCase{"EveryPhoneWhenNoValueHoldsThemAll", &kThreeWaysChart, kAbcd, kAbcd, false, "", {}, ""},
        // A redundant value is a skippable of size 1 beside the value it repeats.
        DescribeCase{"RedundantValue",
                     &kStopsAndNasalsChart,
                     kStopsAndNasals,
                     {"m", "n"},
                     true,
                     "m n",
                     {"+nasal", "+sonorant"},
                     ""},
        DescribeCase{"RedundantValueOfFourPhones",
                     &kStopsAndNasalsChart,
                     kStopsAndNasals,
                     {"t", "p", "d", "b"},
                     true,
                     "p b t d",
                     {"-nasal", "-sonorant"},
                     ""},
        // The search never adds a redundant value, yet it stands beside the value it repeats.
        DescribeCase{"RedundantValueInALongerDefinition",
                     &kStopsAndNasalsChart,
                     kStopsAndNasals,
                     {"b", "d"},
                     true,
                     "b d",
                     {"+voice -nasal", "+voice -sonorant"},
                     ""},
        DescribeCase{"ThreeValues",
                     &kStopsAndNasalsChart,
                     kStopsAndNasals,
                     {"b"},
                     true,
                     "b",
                     {"+voice -nasal +labial", "+voice -sonorant +labial"},
                     ""},
        DescribeCase{"SmallestClassAddsAPhone",
                     &kStopsAndNasalsChart,
                     kStopsAndNasals,
                     {"p", "m"},
                     false,
                     "p b m",
                     {"+labial"},
                     "b"},
        DescribeCase{"NoValueSharedByThem", &kStopsAndNasalsChart, kStopsAndNasals, {"p", "n"}, false, "", {}, ""},
        DescribeCase{"SmallestOfSeveralHoldingThem",
                     &kStopsAndNasalsChart,
                     kStopsAndNasals,
                     {"b", "n"},
                     false,
                     "b m d n",
                     {"+voice"},
                     "m d"}),
    test::CaseName());

TEST(DescribePhones, NoPhonesAskedIsTheClassHoldingNone) {
    // No phone is +nasal: value 1 is always a class, here one of no phone.
    const Result run = Computed(test::kNasalChart, {"p", "a"});
    const PhoneSetDescription description = DescribePhones(run, {});
    ASSERT_TRUE(description.smallest.has_value());
    EXPECT_TRUE(description.natural);
    EXPECT_TRUE(description.smallest->members.empty());
    EXPECT_TRUE(description.added.empty());
}

TEST(DescribePhones, RepeatsAndOrderAreIgnored) {
    const Result run = Computed(kStopsAndNasalsChart, kStopsAndNasals);
    const PhoneSetDescription description = DescribePhones(run, {6, 3, 6});
    EXPECT_EQ(description.phones, (std::vector<int>{3, 6}));
    EXPECT_TRUE(description.natural);
}

TEST(DescribePhones, NumbersOutsideTheInventoryAreRefused) {
    const Result run = Computed(kStopsAndNasalsChart, kStopsAndNasals);
    EXPECT_FILE_ERROR(DescribePhones(run, {0}), ErrorKind::BadFileName, "x.inv: no phone 0 in x.inv, which has 6");
    EXPECT_FILE_ERROR(DescribePhones(run, {1, 7}), ErrorKind::BadFileName, "x.inv: no phone 7 in x.inv, which has 6");
}

// The shortest sets of feature values, by the phones they pick out, among
// every set of up to `most` values that never holds both values of a feature;
// each list in increasing order.
std::map<std::vector<Word>, std::vector<std::vector<int>>> ShortestByTrying(const Result& run, int most) {
    const Calc& calc = run.Search();
    std::map<std::vector<Word>, std::vector<std::vector<int>>> shortest;
    std::vector<int> values;
    const auto tryFrom = [&](const auto& self, int first, const std::vector<Word>& phones) -> void {
        if (!values.empty()) {
            std::vector<std::vector<int>>& known = shortest[phones];
            if (known.empty() || known.front().size() > values.size())
                known = {values};
            else if (known.front().size() == values.size())
                known.push_back(values);
        }
        if (static_cast<int>(values.size()) == most)
            return;
        for (int k = first; k <= calc.NumValues(); ++k) {
            if (!values.empty() && FeatureOfValue(values.back()) == FeatureOfValue(k))
                continue;
            std::vector<Word> picked = phones;
            for (std::size_t w = 0; w < picked.size(); ++w)
                picked[w] &= calc.PhonesWith(k)[w];
            values.push_back(k);
            self(self, k + 1, picked);
            values.pop_back();
        }
    };
    std::vector<Word> everyPhone(WordsFor(static_cast<std::size_t>(run.NumPhones())), 0);
    for (int p = 0; p < run.NumPhones(); ++p)
        SetBit(everyPhone, static_cast<std::size_t>(p));
    tryFrom(tryFrom, 1, everyPhone);
    for (auto& entry : shortest)
        std::sort(entry.second.begin(), entry.second.end());
    return shortest;
}

std::vector<int> PhonesOfBits(std::span<const Word> bits) {
    std::vector<int> phones;
    for (std::size_t p = 0; p < bits.size() * 64; ++p)
        if ((bits[p / 64] >> (p % 64) & 1) != 0)
            phones.push_back(static_cast<int>(p) + 1);
    return phones;
}

// Each class of up to `most` values is described by exactly the shortest sets
// trying finds for its phones, its own values first and the rest in
// increasing order; so none is shorter than its own.
void ExpectEveryShortestDefinition(const Result& run, int most) {
    const auto tried = ShortestByTrying(run, most);
    int checked = 0;
    for (int c = 1; c <= run.NumClasses(); ++c) {
        const auto own = run.Classes().Values(c);
        if (static_cast<int>(own.size()) > most)
            continue;
        const auto members = run.Classes().Members(c);
        const auto found = tried.find(std::vector<Word>(members.begin(), members.end()));
        ASSERT_NE(found, tried.end()) << "class " << c;
        std::vector<std::vector<int>> expected = found->second;
        const auto ownAt = std::find(expected.begin(), expected.end(), std::vector<int>(own.begin(), own.end()));
        ASSERT_NE(ownAt, expected.end()) << "class " << c << " has a shorter definition than its own";
        std::rotate(expected.begin(), ownAt, ownAt + 1);

        const PhoneSetDescription description = DescribePhones(run, PhonesOfBits(members));
        ASSERT_TRUE(description.smallest.has_value()) << "class " << c;
        EXPECT_TRUE(description.natural) << "class " << c;
        EXPECT_EQ(description.smallest->number, c);
        EXPECT_EQ(description.smallest->definitions, expected) << "class " << c;
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

// A chart of `features` features and `segments` segments ("aa", "ab", ...)
// with values drawn from +, - and 0, the same on every platform.
std::string RandomChart(int features, int segments, unsigned seed) {
    std::mt19937 draw(seed);
    std::string chart;
    for (int f = 1; f <= features; ++f)
        chart += "f" + std::to_string(f) + ",";
    chart += "NoMoreFeatures\r\n";
    for (int s = 0; s < segments; ++s) {
        chart += RandomSymbol(s) + ",,";
        for (int f = 0; f < features; ++f)
            chart += std::string(1, "+-0"[draw() % 3]) + ",";
        chart += "\r\n";
    }
    return chart + "NoMoreSegments\r\n";
}

struct TriedChart {
    std::string name;
    std::string chart;
    std::vector<std::string> inventory;
    int most; // the largest classes checked
};

void PrintTo(const TriedChart& c, std::ostream* out) {
    *out << c.name;
}

std::vector<std::string> RandomInventory(int segments) {
    std::vector<std::string> symbols;
    for (int s = 0; s < segments; ++s)
        symbols.push_back(RandomSymbol(s));
    return symbols;
}

class ShortestDefinitionsTest : public ::testing::TestWithParam<TriedChart> {};

TEST_P(ShortestDefinitionsTest, AreEverySetOfTheLeastSizeTryingFinds) {
    const TriedChart& c = GetParam();
    ExpectEveryShortestDefinition(Computed(c.chart, c.inventory), c.most);
}

INSTANTIATE_TEST_SUITE_P(
    Charts, ShortestDefinitionsTest,
    ::testing::Values(TriedChart{"ThreeWays", kThreeWaysChart, kAbcd, 3},
                      // Redundant values, in definitions of one value and of three.
                      TriedChart{"StopsAndNasals", kStopsAndNasalsChart, kStopsAndNasals, 4},
                      // Zeros, and a class of no phone.
                      TriedChart{"ConsonantsAndVowels", test::kConsonantsAndVowelsChart, {"p", "b", "m", "i", "a"}, 4},
                      // -nasal and -sonorant hold every phone: the class of all is each of them alone.
                      TriedChart{"ValuesEveryPhoneHas", test::kStopsChart, {"p", "b"}, 3},
                      TriedChart{"Random6x10", RandomChart(6, 10, 1), RandomInventory(10), 6},
                      TriedChart{"Random5x12", RandomChart(5, 12, 2), RandomInventory(12), 5},
                      // A class whose own values come after another of its definitions in order.
                      TriedChart{"Random3x9", RandomChart(3, 9, 1107), RandomInventory(9), 3},
                      // Phones past one word.
                      TriedChart{"Random7x70", RandomChart(7, 70, 3), RandomInventory(70), 7},
                      // More interchangeable groups than one word holds: 71 sets of phones,
                      // every one of them shared by the class of no phone.
                      TriedChart{"Random40x10", RandomChart(40, 10, 4), RandomInventory(10), 3}),
    test::CaseName());

Chart BundledDefaultChart() {
    return Chart(
        test::TablesFrom(test::ReadFileBytes(test::BundledChart()), test::ReadFileBytes(test::BundledTable())));
}

TEST(ShortestDefinitions, BundledChartWithAnExample) {
    const Result run =
        BundledDefaultChart().Compute(InventoryInput::From(InputSource::File(test::BundledInventory("spanish"))));
    ExpectEveryShortestDefinition(run, 3);
}

std::vector<std::string> SpaceSeparated(const std::string& text) {
    std::vector<std::string> words;
    for (std::size_t start = 0, end = 0; start < text.size(); start = end + 1) {
        end = std::min(text.find(' ', start), text.size());
        words.push_back(text.substr(start, end - start));
    }
    return words;
}

// Standard German (no German example is bundled):
// p b t d k ɡ pf ts tʃ f v s z ʃ ʒ ç x h m n ŋ l ʁ j iː ɪ yː ʏ uː ʊ eː ɛ ɛː øː œ oː ɔ aː a ə aɪ aʊ ɔʏ
const std::vector<std::string> kGerman =
    SpaceSeparated("p b t d k \u0261 pf ts t\u0283 f v s z \u0283 \u0292 \u00e7 x h m n \u014b l \u0281 j "
                   "i\u02d0 \u026a y\u02d0 \u028f u\u02d0 \u028a e\u02d0 \u025b \u025b\u02d0 \u00f8\u02d0 "
                   "\u0153 o\u02d0 \u0254 a\u02d0 a \u0259 a\u026a a\u028a \u0254\u028f");

TEST(ShortestDefinitions, GermanOnTheBundledChart) {
    const Result run = BundledDefaultChart().Compute(InventoryInput::Symbols(kGerman, "german.inv"));
    ASSERT_EQ(run.NumPhones(), static_cast<int>(kGerman.size()));
    const struct {
        std::vector<std::string> asked;
        std::vector<std::string> definitions;
    } cases[] = {
        // ɔ: the search met it as its first set and never met the second.
        {{"\u0254"}, {"-high -front -tense", "-high +back -tense"}},
        {{"ts", "s"},
         {"+delrel -voice +anterior", "+delrel -voice -distributed", "-voice +anterior +strident",
          "-voice -distributed +strident"}},
    };
    for (const auto& c : cases) {
        const PhoneSetDescription description = DescribePhones(run, PhonesNamed(run, c.asked));
        ASSERT_TRUE(description.natural) << c.asked.front();
        EXPECT_EQ(Definitions(run, *description.smallest), c.definitions) << c.asked.front();
    }
    ExpectEveryShortestDefinition(run, 3);
}

TEST(PhonesPickedOut, ThePhonesHavingEveryValue) {
    const Result run = Computed(kStopsAndNasalsChart, kStopsAndNasals);
    const struct {
        std::vector<std::string> values;
        std::string phones;
    } cases[] = {
        {{"+voice"}, "b m d n"},       {{"+voice", "-nasal"}, "b d"},
        {{"-nasal", "+voice"}, "b d"}, {{"\xE2\x88\x92voice", "+labial"}, "p"}, // a minus sign as typeset
        {{"+sonorant"}, "m n"}, // a redundant value picks out its phones too
        {{"+voice", "-voice"}, ""},    {{}, "p b m t d n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Symbols(run, PhonesPickedOut(run, ValuesNamed(run, c.values))), c.phones) << c.values.size();
}

TEST(PhonesPickedOut, UnknownValuesAreRefused) {
    const Result run = Computed(kStopsAndNasalsChart, kStopsAndNasals);
    EXPECT_FILE_ERROR(ValuesNamed(run, {"+voice", "voice"}), ErrorKind::BadFileName,
                      "x.inv: no feature value 'voice' in the chart");
    EXPECT_FILE_ERROR(PhonesPickedOut(run, {9}), ErrorKind::BadFileName,
                      "x.inv: no feature value 9 in the chart, which has 8");
    EXPECT_FILE_ERROR(PhonesPickedOut(run, {0}), ErrorKind::BadFileName,
                      "x.inv: no feature value 0 in the chart, which has 8");
}

TEST(PhonesNamed, BySymbolAsWrittenOrLabelInAnySpelling) {
    // p, a and the nasal a written precomposed; its label is a with a combining tilde.
    const Result run = Computed(test::kNasalChart, {"p", "a", test::kComposedNasalA, "p"}, test::kTildeTable);
    EXPECT_EQ(PhonesNamed(run, {test::kComposedNasalA}), (std::vector<int>{3}));
    EXPECT_EQ(PhonesNamed(run, {test::kDecomposedNasalA}), (std::vector<int>{3}));
    EXPECT_EQ(PhonesNamed(run, {"a"}), (std::vector<int>{2}));
    // A phone listed twice is every phone of that name.
    EXPECT_EQ(PhonesNamed(run, {"p", "a"}), (std::vector<int>{1, 4, 2}));
    EXPECT_FILE_ERROR(PhonesNamed(run, {"a", "q"}), ErrorKind::BadFileName, "x.inv: no phone 'q' in x.inv");
}

TEST(PhonesNamed, ASymbolAsWrittenBeforeAnotherPhonesLabel) {
    // Phone 1 is b with two marks below, labelled with a space between them;
    // phone 2 is a segment of the chart written just so.
    const std::string folder = std::string(TARNWICK_TEST_DATA) + "/spaced-label/";
    const Chart chart(
        test::TablesFrom(test::ReadFileBytes(folder + "chart.txt"), test::ReadFileBytes(folder + "table.txt")));
    const Result run = chart.Compute(InventoryInput::From(InputSource::File(folder + "phones.inv")));
    const std::string spaced = "b\xCC\xA5 \xCC\xA4";
    ASSERT_EQ(run.phones[1].symbol, spaced);
    ASSERT_EQ(run.phones[0].label, spaced);

    EXPECT_EQ(PhonesNamed(run, {spaced}), (std::vector<int>{2}));
    EXPECT_EQ(PhonesNamed(run, {"b\xCC\xA5\xCC\xA4", "b"}), (std::vector<int>{1, 3}));
}

TEST(PhonesNamed, AListWithoutANameIsTheInventory) {
    const Result run = Chart(test::TablesFrom(kThreeWaysChart)).Compute(InventoryInput::Symbols(kAbcd));
    EXPECT_FILE_ERROR(PhonesNamed(run, {"e"}), ErrorKind::BadFileName, "no phone 'e' in the inventory");
}

} // namespace
} // namespace tarnwick

namespace tarnwick {
namespace {

// The sentences every front end shows, with phones by symbol or by label.
TEST(DescriptionLines, SayTheVerdictTheDefinitionsAndWhatTheSmallestClassAdds) {
    Result run = Computed(kStopsAndNasalsChart, {"p", "b", "m", "t", "d", "n"});
    EXPECT_EQ(
        DescriptionLines(run, DescribePhones(run, {1, 4})),
        (std::vector<std::string>{"p t form a natural class (class 2).", "Its shortest definition:", "[-voice]"}));
    run.phones[1].label = "B";
    run.phones[2].label = "M";
    const PhoneSetDescription notNatural = DescribePhones(run, {1, 3});
    ASSERT_TRUE(notNatural.smallest);
    EXPECT_EQ(DescriptionLines(run, notNatural, PhoneNaming::Label),
              (std::vector<std::string>{"p M are not a natural class.",
                                        "The smallest natural class holding them (class " +
                                            std::to_string(notNatural.smallest->number) +
                                            ") is p B M; it adds B. Defined by:",
                                        "[+labial]"}));
}

} // namespace
} // namespace tarnwick
