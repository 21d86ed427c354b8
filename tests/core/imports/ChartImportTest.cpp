/*
 * Checks the chart import, which reads a delimited table of segments and feature values into a
 * FeatureChart and writes it back out as the files the feature and diacritic loaders read. ChartOf
 * runs ParseTable and then ChartFromTable under the name "t", which is why the error messages
 * begin with "t". The parameterised suites cover chart layouts that are accepted and charts that
 * are refused with a position. Further tests cover the cell value rules, how the symbol column is
 * chosen, and how WriteChartFiles round-trips and refuses.
 */
#include "imports/ChartImport.h"
#include "base/FileError.h"
#include "support/CaseName.h"
#include "support/ExpectFileError.h"
#include "support/ScriptedPerson.h"
#include "support/TempFolder.h"
#include "tables/LoadDiacritics.h"
#include "tables/LoadFeatures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>

namespace tarnwick {
namespace {

FeatureChart ChartOf(const std::string& text, char separator) {
    // The name "t" stands for the file name in every error message.
    return ChartFromTable(ParseTable(text, "t", separator));
}

using Bundles = std::vector<std::pair<std::string, std::vector<int>>>;

// Pairs each segment's symbol with its values in chart order, so bundles can be compared with a
// single EXPECT_EQ.
Bundles BundlesOf(const FeatureChart& chart) {
    Bundles bundles;
    for (const ChartSegment& segment : chart.segments)
        bundles.emplace_back(segment.symbol, segment.values);
    return bundles;
}

struct ImportCase {
    const char* name;
    std::string text;
    char separator;
    std::vector<std::string> features;
    Bundles bundles;

    // Makes gtest print only the case name when a case fails.
    friend void PrintTo(const ImportCase& c, std::ostream* os) { *os << c.name; }
};

class ChartImports : public testing::TestWithParam<ImportCase> {};

TEST_P(ChartImports, GiveTheseFeaturesAndBundles) {
    const FeatureChart chart = ChartOf(GetParam().text, GetParam().separator);
    // The symbol column is not counted among the features.
    EXPECT_EQ(chart.featureNames, GetParam().features);
    EXPECT_EQ(BundlesOf(chart), GetParam().bundles);
}

// Values are + as 1, - as -1, and 0 for "0", "NA" or a blank cell. A contour gives its value when
// every part agrees and 0 otherwise: "+,-" gives 0, "+,+" gives 1 and "+,-,+" gives 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChartImports,
    testing::Values(
        // PanPhon's layout: ipa, then the features.
        ImportCase{"PanPhonCsv",
                   "ipa,syl,son,voi\r\np,-,-,-\r\nm,-,+,+\r\na,+,+,0\r\n",
                   ',',
                   {"syl", "son", "voi"},
                   {{"p", {-1, -1, -1}}, {"m", {-1, 1, 1}}, {"a", {1, 1, 0}}}},
        // PHOIBLE's: contours hold the values before and after a change.
        ImportCase{"PhoibleTsvWithContours",
                   "segment\tnasal\tsonorant\thigh\r\nmb\t+,-\t+,-\t-\r\nai\t-\t+\t-,+\r\n"
                   "ii\t-\t+\t+,+\r\nm\t+\t+\t-\r\nx\t-\t-\t+,-,+\r\n",
                   '\t',
                   {"nasal", "sonorant", "high"},
                   {{"mb", {0, 0, -1}}, {"ai", {-1, 1, 0}}, {"ii", {-1, 1, 1}}, {"m", {1, 1, -1}}, {"x", {-1, -1, 0}}}},
        // A spreadsheet of Hayes's: the first header cell empty, an empty
        // column and an empty row left over.
        ImportCase{"HayesStyleTsv",
                   "\tsyllabic\tconsonantal\t\r\np\t-\t+\t\r\n\t\t\t\r\ni\t+\t-\t\r\n",
                   '\t',
                   {"syllabic", "consonantal"},
                   {{"p", {-1, 1}}, {"i", {1, -1}}}},
        ImportCase{"NaAndBlanksAreZero", "ipa,a,b,c\r\np,NA,,+\r\n", ',', {"a", "b", "c"}, {{"p", {0, 0, 1}}}},
        // The symbols may stand in any column that says so.
        ImportCase{
            "SegmentColumnNamedLater", "voice,Phoneme,nasal\r\n+,b,-\r\n", ',', {"voice", "nasal"}, {{"b", {1, -1}}}},
        ImportCase{"QuotedContourInCsv", "segment,nasal\r\nnd,\"+,-\"\r\n", ',', {"nasal"}, {{"nd", {0}}}}),
    test::CaseName());

struct BadChartCase {
    const char* name;
    std::string text;
    std::string message;

    friend void PrintTo(const BadChartCase& c, std::ostream* os) { *os << c.name; }
};

class BadCharts : public testing::TestWithParam<BadChartCase> {};

TEST_P(BadCharts, AreRefusedWithLineAndColumn) {
    EXPECT_FILE_ERROR(ChartOf(GetParam().text, ','), ErrorKind::InvalidFileFormat, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadCharts,
    testing::Values(
        BadChartCase{"UnknownValue", "ipa,syl,voi\r\np,-,-\r\nb,-,yes\r\n",
                     "t line 3, column 3: 'yes' is no value of feature 'voi' for segment 'b'; write +, -, 0, a contour "
                     "such as -,+, NA or nothing"},
        BadChartCase{"NumberAsValue", "ipa,syl\r\np,1\r\n",
                     "t line 2, column 2: '1' is no value of feature 'syl' for segment 'p'; write +, -, 0, a contour "
                     "such as -,+, NA or nothing"},
        BadChartCase{"ContourWithAnEmptyPart", "ipa,syl\r\np,\"+,\"\r\n",
                     "t line 2, column 2: '+,' is no value of feature 'syl' for segment 'p'; write +, -, 0, a contour "
                     "such as -,+, NA or nothing"},
        BadChartCase{"LowerCaseNa", "ipa,syl\r\np,na\r\n",
                     "t line 2, column 2: 'na' is no value of feature 'syl' for segment 'p'; write +, -, 0, a contour "
                     "such as -,+, NA or nothing"},
        BadChartCase{"DuplicateSegment", "ipa,syl\r\np,-\r\nb,-\r\np,+\r\n",
                     "t line 4, column 1: segment 'p' is listed twice (first on line 2)"},
        BadChartCase{"EmptySymbol", "ipa,syl\r\n,-\r\n",
                     "t line 2, column 1: the chart can't hold segment '': a segment needs a symbol"},
        BadChartCase{"EndMarkerAsSymbol", "ipa,syl\r\nNoMoreSegments,-\r\n",
                     "t line 2, column 1: the chart can't hold segment 'NoMoreSegments': NoMoreSegments ends the "
                     "segments"},
        BadChartCase{"QuoteInSymbol", "ipa,syl\r\n\"p\"\"\",-\r\n",
                     "t line 2, column 1: the chart can't hold segment 'p\"': it holds a double quote"},
        BadChartCase{"DuplicateFeature", "ipa,syl,voi,syl\r\np,-,-,-\r\n",
                     "t line 1, column 4: feature 'syl' is named twice (first in column 2)"},
        BadChartCase{"UnnamedFeatureWithValues", "ipa,syl,\r\np,-,+\r\n",
                     "t line 1, column 3: the chart can't hold feature '': a feature needs a name"},
        BadChartCase{
            "OneColumnOnly", "p t k\r\na i u\r\n",
            "t line 1: no feature column: a table needs a column of segment symbols and one column per feature, "
            "separated by commas or tabs"},
        BadChartCase{"HeaderOnly", "ipa,syl\r\n", "t: the table holds no segment"},
        BadChartCase{"EndMarkerAsFeature", "ipa,NoMoreFeatures\r\np,-\r\n",
                     "t line 1, column 2: the chart can't hold feature 'NoMoreFeatures': NoMoreFeatures ends the "
                     "feature names"}),
    test::CaseName());

TEST(ImportedValueOf, ContoursGiveTheSharedValueOrZero) {
    // Returns nullopt when a cell is not a value: an unseparated "+-", a contour with an empty
    // part, a different minus sign, or a word such as None.
    const std::vector<std::pair<std::string, std::optional<int>>> cases = {
        {"+", 1},
        {"-", -1},
        {"0", 0},
        {"", 0},
        {"NA", 0},
        {"-,+", 0},
        {"+,+", 1},
        {"-,-,-", -1},
        {"+,-,-", 0}, // the parts differ only at the start
        {"-,-,+", 0},
        {"0,0", 0},
        {"+,0", 0},
        {"+-", std::nullopt},
        {"+,", std::nullopt},
        {"\xE2\x88\x92", std::nullopt},
        {"None", std::nullopt},
    };
    for (const auto& [cell, value] : cases)
        EXPECT_EQ(ImportedValueOf(cell), value) << cell;
}

TEST(SegmentColumn, ANamedColumnElseTheFirst) {
    // The names IPA, segment and phoneme mark the symbol column whatever their case, and the first
    // such column wins. With none of them present, column 0 is used.
    EXPECT_EQ(SegmentColumn({"syl", "IPA"}), 1u);
    EXPECT_EQ(SegmentColumn({"x", "segment", "phoneme"}), 1u);
    EXPECT_EQ(SegmentColumn({"", "syl"}), 0u);
    EXPECT_EQ(SegmentColumn({"symbol", "syl"}), 0u);
}

// The files a chart import writes load as the chart and a table with no diacritic.
TEST(WriteChartFiles, TheLoadersReadBackTheSameBundles) {
    test::TempFolder folder;
    // This chart holds a contour, a symbol that contains a comma, and an NA, so the round trip
    // goes through each special case.
    const FeatureChart chart = ChartOf("segment\tnasal\tvoice\r\nmb\t+,-\t+\r\np\t-\t-\r\n\"a,b\"\t0\tNA\r\n", '\t');
    const std::string out = folder.File("made/here");
    const std::vector<std::string> written = WriteChartFiles(chart, out);
    // The output folder does not exist yet. The two files come back in this order, feature file
    // first.
    EXPECT_EQ(written, (std::vector<std::string>{out + "/OLDFEAT.TXT", out + "/DIACRITICS.TXT"}));
    test::ScriptedPerson person;
    Tables tables;
    ASSERT_TRUE(LoadFeatures(tables, written[0], person));
    ASSERT_TRUE(LoadDiacritics(tables, written[1], person));
    EXPECT_EQ(tables.NumDiacritics(), 0);
    ASSERT_EQ(tables.NumSegments(), 3);
    // In the loaded tables, index 0 of FeatureNames and SegmentNames is empty, so features and
    // segments count from 1, and FeatureValues takes the feature first and the segment second.
    EXPECT_EQ(tables.FeatureNames, (std::vector<std::string>{"", "nasal", "voice"}));
    for (int s = 1; s <= 3; ++s) {
        const ChartSegment& segment = chart.segments[static_cast<std::size_t>(s) - 1];
        EXPECT_EQ(tables.SegmentNames[static_cast<std::size_t>(s)], segment.symbol);
        EXPECT_EQ((std::vector<int>{tables.FeatureValues(1, s), tables.FeatureValues(2, s)}), segment.values);
    }
}

TEST(WriteChartFiles, CopiesADiacriticTableMadeForTheChart) {
    test::TempFolder folder;
    // The chart has one feature, so a table with one value per diacritic fits it.
    const std::string table = "aspirated,\xCA\xB0,superscript,None\r\nEndOfRequirements\r\n+\r\n";
    const FeatureChart chart = ChartOf("ipa,spread\r\np,-\r\n", ',');
    WriteChartFiles(chart, folder.File("out"), folder.Write("mine.txt", table));
    // A fitting table is copied byte for byte.
    EXPECT_EQ(test::ReadFileBytes(folder.File("out/DIACRITICS.TXT")), table);
}

TEST(WriteChartFiles, RefusesADiacriticTableForAnotherChartAndWritesNothing) {
    test::TempFolder folder;
    // This table carries two values per diacritic for a chart with one feature.
    const std::string table = folder.Write("mine.txt", "aspirated,\xCA\xB0,superscript,None,None\r\n"
                                                       "EndOfRequirements\r\nNone,None\r\n");
    const FeatureChart chart = ChartOf("ipa,spread\r\np,-\r\n", ',');
    EXPECT_FILE_ERROR(WriteChartFiles(chart, folder.File("out"), table), ErrorKind::InvalidFileFormat,
                      table + ": 2 values per diacritic, but the chart has 1 feature");
    const std::string cut = folder.Write("cut.txt", "aspirated,\xCA\xB0,superscript,None\r\n");
    EXPECT_FILE_ERROR(WriteChartFiles(chart, folder.File("out"), cut), ErrorKind::InvalidFileFormat,
                      cut + " line 2, column 1: the file ends before EndOfRequirements");
    // The check runs before any writing, so neither refusal creates the output folder.
    EXPECT_FALSE(std::filesystem::exists(folder.File("out")));
}

} // namespace
} // namespace tarnwick
