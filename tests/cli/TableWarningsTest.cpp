// A value field of the chart or the diacritic table that stores nothing: calc
// and features warn about it with its place and a hint where one fits, and
// compute with the field read as no value, as check reports it; --strict
// makes it a failure.
#include "CliRun.h"
#include "support/CaseName.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tarnwick::test {
namespace {

struct WarningCase {
    std::string name;
    std::string chart;
    std::string table;
    std::string finding;   // as check prints it; {F} and {D} stand for the tables' paths
    std::string zeroChart; // the same tables with the field written 0, which they read it as
    std::string zeroTable;
};

// The aspiration makes a phone +sonorant: pʰ stays apart from p whatever its voice.
std::string AspirationTable(const std::string& voiceEffect) {
    return "aspirated,\xCA\xB0,superscript,None,None,None\r\nEndOfRequirements\r\n" + voiceEffect + ",None,+\r\n";
}

std::string StopsChart(const std::string& voiceOfP) {
    std::string chart = kStopsChart;
    return chart.replace(chart.find("p,,-"), 4, "p,," + voiceOfP);
}

// p's voice in the chart written as `value`.
WarningCase InChart(std::string name, const std::string& value, const std::string& finding) {
    return {std::move(name),
            StopsChart(value),
            AspirationTable("None"),
            "{F}:2:4: value '" + value + "' for feature 'voice' of segment 'p' stores nothing (" + finding + ")",
            StopsChart("0"),
            AspirationTable("None")};
}

// The aspiration's effect on voice written as `value`.
WarningCase InTable(std::string name, const std::string& value, const std::string& finding) {
    return {std::move(name),
            kStopsChart,
            AspirationTable(value),
            "{D}:3:1: effect value '" + value + "' for feature 'voice' of diacritic 'aspirated' stores nothing (" +
                finding + ")",
            kStopsChart,
            AspirationTable("0")};
}

const WarningCase kCases[] = {
    InChart("MinusSignInTheChart", "\u2212", "write '-': U+2212 MINUS SIGN looks like U+002D HYPHEN-MINUS"),
    InChart("EnDashInTheChart", "\u2013", "write '-': U+2013 EN DASH looks like U+002D HYPHEN-MINUS"),
    InChart("XInTheChart", "x", "write +, - or 0"),
    InChart("OneInTheChart", "1", "write +, - or 0"),
    InTable("MinusSignInTheTable", "\u2212", "write '-': U+2212 MINUS SIGN looks like U+002D HYPHEN-MINUS"),
    InTable("EnDashInTheTable", "\u2013", "write '-': U+2013 EN DASH looks like U+002D HYPHEN-MINUS"),
    InTable("XInTheTable", "x", "write None, +, - or 0"),
    InTable("OneInTheTable", "1", "write None, +, - or 0"),
};

void PrintTo(const WarningCase& c, std::ostream* out) {
    *out << c.name;
}

class TableWarnings : public testing::TestWithParam<WarningCase> {
protected:
    // The finding with the tables' paths, as check prints it.
    std::string Finding() const {
        std::string text = GetParam().finding;
        const std::pair<std::string, std::string> paths[] = {{"{F}", tables.File("F.TXT")},
                                                             {"{D}", tables.File("D.TXT")}};
        for (const auto& [mark, path] : paths)
            if (const auto at = text.find(mark); at != std::string::npos)
                text.replace(at, mark.size(), path);
        return text;
    }
    // The warning calc and features print: the finding, "warning: " after its place.
    std::string Warning() const {
        std::string warning = Finding();
        const std::size_t place = warning.find(": ");
        return warning.insert(place + 2, "warning: ") + "\n";
    }

    const TableFolder tables{GetParam().chart, GetParam().table};
    const std::string inventory = tables.Write("stops.inv", "p\r\nb\r\nm\r\np\xCA\xB0\r\n");
};

// Computed as the same tables with the field written 0 are: the field stores nothing.
TEST_P(TableWarnings, CalcWarnsAndComputesWithTheFieldStoringNothing) {
    const CliResult result = RunTarnwick(Args({"calc", "--quiet"}, tables.Options(), {inventory}));
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, Warning());
    EXPECT_EQ(result.out, tables.File("stops.sbs") + "\n" + tables.File("stops.stb") + "\n");

    const TableFolder zero(GetParam().zeroChart, GetParam().zeroTable);
    const std::string same = zero.Write("stops.inv", "p\r\nb\r\nm\r\np\xCA\xB0\r\n");
    const CliResult zeroRun = RunTarnwick(Args({"calc", "--quiet"}, zero.Options(), {same}));
    ASSERT_EQ(zeroRun.exitCode, 0) << zeroRun.err;
    EXPECT_EQ(zeroRun.err, "");
    EXPECT_EQ(tables.Read("stops.sbs"), zero.Read("stops.sbs"));
    EXPECT_EQ(tables.Read("stops.stb"), zero.Read("stops.stb"));
}

TEST_P(TableWarnings, StrictCalcComputesNothing) {
    const CliResult result = RunTarnwick(Args({"calc", "--strict"}, tables.Options(), {inventory}));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, Warning() + "tarnwick: nothing computed: 1 warning about the tables (--strict)\n");
    EXPECT_EQ(result.out, "");
    EXPECT_FALSE(std::filesystem::exists(tables.File("stops.sbs")));
}

TEST_P(TableWarnings, FeaturesWarnsAndStrictPrintsNothing) {
    const CliResult result = RunTarnwick(Args({"features"}, tables.Options(), {inventory}));
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, Warning());
    EXPECT_EQ(SplitLines(result.out).size(), 5u) << result.out;

    const CliResult strict = RunTarnwick(Args({"features", "--strict"}, tables.Options(), {inventory}));
    EXPECT_EQ(strict.exitCode, 1);
    EXPECT_EQ(strict.err, Warning() + "tarnwick: nothing printed: 1 warning about the tables (--strict)\n");
    EXPECT_EQ(strict.out, "");
}

// check reports the field as a problem in the same words, hint and all.
TEST_P(TableWarnings, CheckGivesTheSameFinding) {
    const CliResult result = RunTarnwick(Args({"check"}, tables.Options(), {inventory}));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, Finding() + "\n");
    EXPECT_EQ(result.err, "tarnwick: 1 problem, 0 notes\n");
}

INSTANTIATE_TEST_SUITE_P(Values, TableWarnings, testing::ValuesIn(kCases), CaseName());

} // namespace
} // namespace tarnwick::test
