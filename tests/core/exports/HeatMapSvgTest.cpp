/*
 * Tests the SVG heat map drawn from a pair matrix. Each cell must carry its counts and a tooltip
 * matching the similarity table, and the legend must follow the heat scale. The font list must
 * start with the IPA fonts, and the axes must show symbols as written beside their labels.
 * WriteHeatMap must draw the source's phone order under its title. The tests read the SVG only
 * through regular expressions, so they fix attribute order and spelling.
 */
#include "exports/HeatMapSvg.h"
#include "calc/Clustering.h"
#include "calc/Similarities.h"
#include "exports/HeatScale.h"
#include "exports/IpaFonts.h"
#include "support/ComputedRun.h"
#include "support/Fixtures.h"
#include "support/Tables.h"
#include "support/WrittenSymbols.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

namespace tarnwick {
namespace {

// Every match of the pattern's first group, in order.
std::vector<std::string> Matches(const std::string& text, const std::string& pattern) {
    // Returns the first group of each non-overlapping match in order; the pattern must have a
    // group.
    const std::regex expression(pattern);
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), expression); it != std::sregex_iterator(); ++it)
        found.push_back((*it)[1]);
    return found;
}

TEST(HeatMapSvg, EveryCellCarriesItsTableLineAndCounts) {
    const Computation run = test::Computed(test::VoiceNasalSonorant());
    const PairMatrix matrix(run.tables, run.calc);
    // Phones are drawn in the order 3, 1, 2, so the first row and column are m. The title's angle
    // brackets must be escaped in the SVG.
    const std::string svg = HeatMapSvg(matrix, PhoneNames(run.tables), {3, 1, 2}, "stops <test>");
    EXPECT_THAT(svg, testing::HasSubstr("<title>stops &lt;test&gt;</title>"));
    // A cell's data-shared and data-total attributes come directly before its title, and the title
    // must repeat them as " shared/total = ".
    const std::regex cell("data-shared=\"(\\d+)\" data-total=\"(\\d+)\"><title>([^<]*)</title>");
    std::vector<std::string> titles;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), cell); it != std::sregex_iterator(); ++it) {
        const std::string line = (*it)[3];
        titles.push_back(line);
        EXPECT_THAT(line, testing::HasSubstr(" " + (*it)[1].str() + "/" + (*it)[2].str() + " = "));
    }
    // Three phones give nine cells. With order 3, 1, 2, cell 1 is row m, column p, and cell 5 is
    // row p, column b. Each title names the pair in the similarity table's order whatever the
    // cell's row.
    ASSERT_EQ(titles.size(), 9u);
    EXPECT_EQ(titles[1], "p m 0/4 = 0"); // row m, column p
    EXPECT_EQ(titles[5], "p b 1/4 = 0.25");
    // Each similarity table line is one unordered pair, so it titles exactly two cells, one on
    // each side of the diagonal.
    for (const std::string& line : test::SimilarityTableLines(run))
        EXPECT_EQ(std::count(titles.begin(), titles.end(), line), 2) << line;
}

// The legend's gradient runs through the scale's stops, with a tick at each.
TEST(HeatMapSvg, LegendFollowsTheHeatScale) {
    const Computation run = test::Computed(test::VoiceNasalSonorant());
    const std::string svg = HeatMapSvg(PairMatrix(run.tables, run.calc), PhoneNames(run.tables), {1, 2, 3}, "stops");
    std::vector<std::string> colours, offsets;
    for (std::size_t s = 0; s < kHeatStops.size(); ++s) {
        colours.push_back(HexColour(kHeatStops[s]));
        // Offsets go through std::to_string, as do the parsed tick texts, so "0.5" and "0.500000"
        // compare equal.
        offsets.push_back(std::to_string(HeatStopAt(s)));
    }
    EXPECT_EQ(Matches(svg, "stop-color=\"(#[0-9a-f]{6})\""), colours);
    std::vector<std::string> ticks;
    for (const std::string& tick : Matches(svg, ">([0-9.]+)</text>"))
        ticks.push_back(std::to_string(std::stod(tick)));
    EXPECT_EQ(ticks, offsets);
    // Cells for a pair with no class are filled with the no-class colour.
    EXPECT_THAT(svg, testing::HasSubstr("fill=\"" + HexColour(kNoClassColour) + "\"/>"));
}

TEST(HeatMapSvg, AsksForTheIpaFontsFirst) {
    // The smallest map, a single phone, so exactly one font-family attribute is expected.
    const std::string svg = HeatMapSvg(PairMatrix({"p"}, {1}, {1}), {{"p", "p"}}, {1}, "p");
    const std::vector<std::string> families = Matches(svg, "font-family=\"([^\"]*)\"");
    ASSERT_EQ(families.size(), 1u);
    std::string expected;
    // Every IPA font must come first, each followed by ", ", so any other family can only follow
    // them.
    for (const std::string_view font : kIpaFonts)
        (expected += font) += ", ";
    EXPECT_TRUE(families[0].starts_with(expected)) << families[0];
}

// The axes show the symbols as the inventory writes them, each with its label
// (the name the tooltips' table lines use) beside it.
TEST(HeatMapSvg, AxesShowTheSymbolsAsWrittenWithTheirLabels) {
    const Computation run = test::Computed(test::ComposedInventory());
    StringSink out;
    WriteHeatMap(run.Source("nasal.inv"), out);
    const std::string svg = out.Text();
    const std::vector<std::string> expected = {"p", "p", "a", "a", test::kDecomposedNasalA, test::kComposedNasalA};
    std::vector<std::string> rows;
    // The group captures the data-label value, its closing quote, ">" and the shown text.
    // Splitting at the first quote gives the label, and taking what follows ">" gives the symbol
    // as written.
    for (const std::string& row : Matches(svg, "<text class=\"row\"[^>]* data-label=\"([^\"]*\">[^<]*)</text>")) {
        rows.push_back(row.substr(0, row.find('"')));
        rows.push_back(row.substr(row.find('>') + 1));
    }
    EXPECT_EQ(rows, expected);
    // Columns show only the symbols as written, with no labels.
    EXPECT_EQ(Matches(svg, "<text class=\"column\"[^>]*>([^<]*)</text>"),
              (std::vector<std::string>{"p", "a", test::kComposedNasalA}));
}

// The export draws the source's phones in its order, titled with its title.
TEST(WriteHeatMap, DrawsTheSourcesOrderAndTitle) {
    Tables tables = test::TablesFrom(test::kConsonantsAndVowelsChart);
    // Five phones mixing consonants and vowels, so clustering has a reason to reorder them.
    test::SetInventory(tables, {"b", "i", "m", "a", "p"});
    const Computation mixed = test::Computed(tables);
    const PairMatrix matrix(mixed.tables, mixed.calc);
    const std::vector<int> clustered = AverageLinkageOrder(matrix);
    const std::vector<std::pair<PhoneOrder, std::vector<int>>> cases = {
        {PhoneOrder::Inventory, {1, 2, 3, 4, 5}},
        {PhoneOrder::Clustered, clustered},
    };
    // Each order must give the same bytes as drawing the matrix directly in that order, titled
    // with the source's name.
    for (const auto& [order, phones] : cases) {
        StringSink out;
        WriteHeatMap(mixed.Source("mixed.inv", order), out);
        EXPECT_EQ(out.Text(), HeatMapSvg(matrix, PhoneNames(mixed.tables), phones, "mixed.inv"));
    }
    // Without this check the clustered case could pass while testing nothing beyond the inventory
    // order.
    EXPECT_NE(clustered, (std::vector<int>{1, 2, 3, 4, 5})); // the two cases differ
}

} // namespace
} // namespace tarnwick
