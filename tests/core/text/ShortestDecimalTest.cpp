#include "text/ShortestDecimal.h"
#include "support/ReadBack.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <tuple>
#include <vector>

namespace tarnwick {
namespace {

TEST(ShortestDecimal, FewestDigitsThatReadBack) {
    const std::vector<std::tuple<double, std::string>> cases = {
        {0.5, "0.5"},
        {1.0, "1"},
        {0.0, "0"},
        {0.1, "0.1"},
        {86.0 / 156.0, "0.5512820512820513"}, // "0.551282" in single precision
        {1.0 / 3.0, "0.3333333333333333"},
        {2.0 / 3.0, "0.6666666666666666"},
        {1.0 / 100000.0, "1E-05"},
        {3.0 / 40000.0, "7.5E-05"},
        {0.30000000000000004, "0.30000000000000004"}, // seventeen digits
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(ShortestDecimal(value), text) << text;
}

// Every ratio of counts up to 300 reads back as itself, and none is longer
// than it must be.
TEST(ShortestDecimal, EveryRatioReadsBackInTheFewestDigits) {
    for (int total = 1; total <= 300; ++total)
        for (int shared = 0; shared <= total; ++shared) {
            const double value = static_cast<double>(shared) / total;
            const std::string text = ShortestDecimal(value);
            ASSERT_TRUE(test::ReadsBackInFewestDigits(text, value)) << shared << "/" << total << " as " << text;
        }
}

} // namespace
} // namespace tarnwick
