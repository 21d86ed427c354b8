#include "api/Describe.h"
#include "api/Chart.h"
#include "phonecodes/PhoneLabel.h"
#include "support/CaseName.h"
#include "support/ExpectFileError.h"
#include "support/Tables.h"
#include "support/TempFolder.h"
#include "support/WrittenSymbols.h"

#include <gtest/gtest.h>

#include <ostream>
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
        // The search never adds a redundant value, so +voice -sonorant is not a definition it found.
        DescribeCase{"RedundantValueNeverExtended",
                     &kStopsAndNasalsChart,
                     kStopsAndNasals,
                     {"b", "d"},
                     true,
                     "b d",
                     {"+voice -nasal"},
                     ""},
        DescribeCase{
            "ThreeValues", &kStopsAndNasalsChart, kStopsAndNasals, {"b"}, true, "b", {"+voice -nasal +labial"}, ""},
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
