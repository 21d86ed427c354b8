// The feature tables of PanPhon and PHOIBLE imported as charts, when the shared
// case folder is there (it is not part of the project).
#include "imports/ChartImport.h"
#include "support/ScriptedPerson.h"
#include "support/TempFolder.h"
#include "tables/LoadDiacritics.h"
#include "tables/LoadFeatures.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tarnwick {
namespace {

namespace fs = std::filesystem;

// Raw downloads inside the shared case folder; each test skips when its file is absent instead of
// failing.
const fs::path kRaw = fs::path(TARNWICK_SHARED_CASES) / "raw";

struct RealTable {
    fs::path path;
    std::size_t features;
    std::size_t segments;
};

// A chart written by the import and loaded back.
Tables LoadedBack(const FeatureChart& chart, const test::TempFolder& folder) {
    // The features file comes back first and the diacritics file second; a failed load fails the
    // test, but the tables read so far are still returned.
    const std::vector<std::string> written = WriteChartFiles(chart, folder.Path());
    test::ScriptedPerson person;
    Tables tables;
    EXPECT_TRUE(LoadFeatures(tables, written[0], person));
    EXPECT_TRUE(LoadDiacritics(tables, written[1], person));
    return tables;
}

// The position of each name in the tables' name lists is the index FeatureValues takes, since
// those lists start their real entries at 1, as ExpectSameBundles shows.
int Value(const Tables& tables, const std::string& feature, const std::string& segment) {
    const auto f = std::find(tables.FeatureNames.begin(), tables.FeatureNames.end(), feature);
    const auto s = std::find(tables.SegmentNames.begin(), tables.SegmentNames.end(), segment);
    EXPECT_NE(f, tables.FeatureNames.end()) << feature;
    EXPECT_NE(s, tables.SegmentNames.end()) << segment;
    return tables.FeatureValues(static_cast<int>(f - tables.FeatureNames.begin()),
                                static_cast<int>(s - tables.SegmentNames.begin()));
}

// The counts are asserted first, so the loops below never index past either the chart or the
// tables.
void ExpectSameBundles(const FeatureChart& chart, const Tables& tables) {
    ASSERT_EQ(static_cast<std::size_t>(tables.NumFeatures()), chart.featureNames.size());
    ASSERT_EQ(static_cast<std::size_t>(tables.NumSegments()), chart.segments.size());
    for (std::size_t s = 0; s < chart.segments.size(); ++s) {
        // Chart positions start at 0 and table positions at 1, so chart segment 0 is table segment
        // 1, and likewise for features.
        const int segment = static_cast<int>(s) + 1;
        EXPECT_EQ(tables.SegmentNames[static_cast<std::size_t>(segment)], chart.segments[s].symbol);
        // ASSERT stops this function at the first differing value, so a wrong table of thousands
        // of segments reports one failure, not thousands.
        for (std::size_t f = 0; f < chart.featureNames.size(); ++f)
            ASSERT_EQ(tables.FeatureValues(static_cast<int>(f) + 1, segment), chart.segments[s].values[f])
                << chart.segments[s].symbol << " " << chart.featureNames[f];
    }
}

// PanPhon's base chart: 24 features starting with syl and 147 segments, then spot checks of plain
// + and - values after the round trip.
TEST(RealTables, PanPhonsBasesLoadBackAsImported) {
    const fs::path path = kRaw / "panphon" / "ipa_bases.csv";
    if (!fs::exists(path))
        GTEST_SKIP() << path << " is not there";
    const FeatureChart chart = ImportFeatureChart(path.string());
    EXPECT_EQ(chart.featureNames.size(), 24u);
    EXPECT_EQ(chart.featureNames.front(), "syl");
    EXPECT_EQ(chart.segments.size(), 147u);
    test::TempFolder folder;
    const Tables tables = LoadedBack(chart, folder);
    ExpectSameBundles(chart, tables);
    EXPECT_EQ(Value(tables, "voi", "p"), -1);
    EXPECT_EQ(Value(tables, "nas", "m"), 1);
    EXPECT_EQ(Value(tables, "syl", "a"), 1);
}

// PHOIBLE's segment chart: 37 features starting with tone and 2162 segments.
TEST(RealTables, PhoiblesSegmentsLoadBackWithTheirContoursAsZero) {
    const fs::path path = kRaw / "phoible" / "FEATURES" / "phoible-segments-features.tsv";
    if (!fs::exists(path))
        GTEST_SKIP() << path << " is not there";
    const FeatureChart chart = ImportFeatureChart(path.string());
    EXPECT_EQ(chart.featureNames.size(), 37u);
    EXPECT_EQ(chart.featureNames.front(), "tone");
    EXPECT_EQ(chart.segments.size(), 2162u);
    test::TempFolder folder;
    const Tables tables = LoadedBack(chart, folder);
    ExpectSameBundles(chart, tables);
    // mb: nasal and sonorant +,-; ai: high -,+ and front -,+.
    EXPECT_EQ(Value(tables, "nasal", "mb"), 0);
    EXPECT_EQ(Value(tables, "sonorant", "mb"), 0);
    // periodicGlottalSource is a plain + on mb, so only mb's two-valued features read 0.
    EXPECT_EQ(Value(tables, "periodicGlottalSource", "mb"), 1);
    EXPECT_EQ(Value(tables, "high", "ai"), 0);
    // Plain segments keep their signs, so a 0 here comes only from a contour.
    EXPECT_EQ(Value(tables, "nasal", "m"), 1);
    EXPECT_EQ(Value(tables, "nasal", "b"), -1);
}

} // namespace
} // namespace tarnwick
