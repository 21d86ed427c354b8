// The chart writer: what it writes, and that the loader reads it back.
#include "tables/FeatureChartFormat.h"
#include "tables/LoadFeatures.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tarnwick {
namespace {

// Gives the whole text WriteFeatureChart put into the sink. An std::invalid_argument from a
// refused chart passes through to the caller.
std::string Written(const FeatureChart& chart) {
    StringSink sink;
    WriteFeatureChart(sink, chart);
    return sink.Text();
}

// A FileError from the loader also passes through, failing the calling test.
Tables ReadBack(const std::string& text) {
    Tables tables;
    InputFile file = InputFile::FromText(text, "OLDFEAT.TXT");
    ReadFeatureValues(tables, file);
    return tables;
}

TEST(WriteFeatureChart, WritesTheLayoutTheBundledChartHas) {
    // Values -1, 0 and 1 are written as -, 0 and +. Each free field is written as an empty quoted
    // field, and a multi-byte UTF-8 symbol is written unchanged.
    const FeatureChart chart{{"voice", "nasal"}, {{"p", {-1, -1}}, {"m", {1, 1}}, {"\xCA\x94", {0, -1}}}};
    EXPECT_EQ(Written(chart), "voice,nasal\r\n"
                              "NoMoreFeatures\r\n"
                              "p,\"\",-,-,\"\"\r\n"
                              "m,\"\",+,+,\"\"\r\n"
                              "\xCA\x94,\"\",0,-,\"\"\r\n"
                              "NoMoreSegments\r\n");
}

TEST(WriteFeatureChart, TheLoaderReadsBackNamesSymbolsAndValues) {
    // Names and symbols that need quotes, and markers where they mean nothing.
    const FeatureChart chart{{"place, major", "NoMoreSegments", " voice"},
                             {{"a,b", {1, 0, -1}}, {"NoMoreFeatures", {0, 0, 0}}, {" k", {-1, 1, 0}}}};
    // Loaded names, symbols and values are indexed from 1, hence the f - 1 and s - 1 into the
    // chart's vectors.
    const Tables tables = ReadBack(Written(chart));
    ASSERT_EQ(tables.NumFeatures(), 3);
    ASSERT_EQ(tables.NumSegments(), 3);
    for (std::size_t f = 1; f <= 3; ++f)
        EXPECT_EQ(tables.FeatureNames[f], chart.featureNames[f - 1]);
    for (std::size_t s = 1; s <= 3; ++s) {
        EXPECT_EQ(tables.SegmentNames[s], chart.segments[s - 1].symbol);
        for (std::size_t f = 1; f <= 3; ++f)
            EXPECT_EQ(tables.FeatureValues(static_cast<int>(f), static_cast<int>(s)),
                      chart.segments[s - 1].values[f - 1])
                << s << "," << f;
    }
}

TEST(WriteFeatureChart, AChartWithoutFeaturesHasNoBlankNameLine) {
    const FeatureChart chart{{}, {{"p", {}}}};
    // Without features, the record is just the symbol and its two free fields, both empty.
    EXPECT_EQ(Written(chart), "NoMoreFeatures\r\np,\"\",\"\"\r\nNoMoreSegments\r\n");
    const Tables tables = ReadBack(Written(chart));
    EXPECT_EQ(tables.NumFeatures(), 0);
    EXPECT_EQ(tables.NumSegments(), 1);
}

TEST(WriteFeatureChart, RefusesWhatTheChartCantHold) {
    // Each chart breaks one rule. The failures are: a marker or empty feature name, or a quote in
    // one; a marker or empty segment symbol, or a line break in one; more, fewer or no values than
    // features; or a value outside -1 to 1.
    const std::vector<FeatureChart> charts = {
        {{"NoMoreFeatures"}, {}},
        {{""}, {}},
        {{"a\"b"}, {}},
        {{"voice"}, {{"NoMoreSegments", {1}}}},
        {{"voice"}, {{"", {1}}}},
        {{"voice"}, {{"p\r\nb", {1}}}},
        {{"voice"}, {{"p", {1, 1}}}},
        {{"voice", "nasal"}, {{"p", {1}}}},
        {{"voice"}, {{"p", {}}}},
        {{"voice"}, {{"p", {2}}}},
    };
    for (const FeatureChart& chart : charts)
        EXPECT_THROW(Written(chart), std::invalid_argument);
}

// A marker is refused only where it would end a list: a feature may be named NoMoreSegments and a
// segment NoMoreFeatures. std::nullopt means the name can be written.
TEST(ChartProblems, SayWhyANameOrSymbolCantBeWritten) {
    EXPECT_EQ(FeatureNameProblem(""), "a feature needs a name");
    EXPECT_EQ(FeatureNameProblem("NoMoreFeatures"), "NoMoreFeatures ends the feature names");
    EXPECT_EQ(FeatureNameProblem("NoMoreSegments"), std::nullopt);
    EXPECT_EQ(SegmentSymbolProblem("NoMoreSegments"), "NoMoreSegments ends the segments");
    EXPECT_EQ(SegmentSymbolProblem("NoMoreFeatures"), std::nullopt);
    EXPECT_EQ(SegmentSymbolProblem("\"p\""), "it holds a double quote");
}

} // namespace
} // namespace tarnwick
