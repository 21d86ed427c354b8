/*
 * Checks the feature glosses. Every feature of every bundled chart, loaded through ChooseTables
 * and LoadTables, must have a gloss that is not empty. The gloss list must name each feature once,
 * each with text. GlossOf must match a name only exactly, giving an empty gloss for anything else.
 */
#include "tables/FeatureGlosses.h"
#include "api/LoadTables.h"
#include "api/TableChoice.h"
#include "support/Fixtures.h"
#include "support/ScriptedPerson.h"
#include "tables/TablePlaces.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace tarnwick {
namespace {

// A person meeting a bundled chart's feature names can read what each means.
TEST(FeatureGlosses, EveryBundledChartsFeatureHasOne) {
    for (const std::string& chart : BundledChartNames()) {
        // Only the chart is chosen by name; the other two choices are left open, and the bundled
        // data is the only place searched.
        const ChosenTables chosen = ChooseTables({chart, std::nullopt, std::nullopt}, {test::BundledData()});
        test::ScriptedPerson person;
        const LoadedTables loaded = LoadTables(chosen, person);
        ASSERT_GT(loaded.tables.NumFeatures(), 0) << chart;
        for (int f = 1; f <= loaded.tables.NumFeatures(); ++f)
            EXPECT_FALSE(GlossOf(loaded.tables.FeatureName(f)).empty())
                << chart << ": " << loaded.tables.FeatureName(f);
    }
}

TEST(FeatureGlosses, EachNameOnceWithAGloss) {
    std::set<std::string_view> names;
    for (const FeatureGloss& gloss : FeatureGlosses()) {
        EXPECT_TRUE(names.insert(gloss.name).second) << gloss.name;
        EXPECT_FALSE(gloss.gloss.empty()) << gloss.name;
    }
}

TEST(FeatureGlosses, NamesAreMatchedExactly) {
    const struct {
        const char* feature;
        const char* gloss;
    } cases[] = {
        {"delrel", "delayed release"},
        {"delayedRelease", "delayed release"},
        {"Delrel", ""},
        {"delrel ", ""},
        {"", ""},
        {"f1", ""},
    };
    // Two spellings share one gloss, while a change of case, a trailing space or an empty name all
    // give "".
    for (const auto& c : cases)
        EXPECT_EQ(GlossOf(c.feature), c.gloss) << '"' << c.feature << '"';
}

} // namespace
} // namespace tarnwick
