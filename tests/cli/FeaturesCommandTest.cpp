// tarnwick features: each phone's feature values after its diacritics'
// effects, as a table, with the problems of the inventory reported as calc
// reports them.
#include "CliRun.h"
#include "ExitCodes.h"
#include "support/Fixtures.h"
#include "support/WrittenSymbols.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tarnwick::test {
namespace {

class FeaturesCommandTest : public testing::Test {
protected:
    CliResult Features(const std::vector<std::string>& args) {
        return RunTarnwick(Args({"features"}, tables.Options(), args));
    }

    // p, a and the nasal a written precomposed, which the tilde makes +nasal.
    const TableFolder tables{kNasalChart, kTildeTable};
    const std::string inventory = tables.Write("nasal.inv", "p\r\na\r\n" + kComposedNasalA + "\r\n");
};

TEST_F(FeaturesCommandTest, SymbolLabelAndTheBundleAfterTheDiacritics) {
    const CliResult result = Features({inventory});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, "symbol\tlabel\tfeatures\n"
                          "p\tp\t-nasal -voice\n"
                          "a\ta\t-nasal +voice\n" +
                              kComposedNasalA + "\t" + kDecomposedNasalA + "\t+nasal +voice\n");
}

TEST_F(FeaturesCommandTest, MatrixHasAColumnPerFeature) {
    const CliResult result = Features({"--matrix", inventory});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "symbol\tnasal\tvoice\n"
                          "p\t-\t-\n"
                          "a\t-\t+\n" +
                              kComposedNasalA + "\t+\t+\n");
}

TEST_F(FeaturesCommandTest, ZeroValuesAreLeftOutOfTheBundleButNotTheMatrix) {
    const TableFolder zeros("f,g,NoMoreFeatures\r\nx,,0,+,\r\nNoMoreSegments\r\n", "EndOfRequirements\r\n");
    const std::string path = zeros.Write("x.inv", "x\r\n");
    EXPECT_EQ(RunTarnwick(Args({"features"}, zeros.Options(), {path})).out, "symbol\tlabel\tfeatures\nx\tx\t+g\n");
    EXPECT_EQ(RunTarnwick(Args({"features", "--matrix"}, zeros.Options(), {path})).out, "symbol\tf\tg\nx\t0\t+\n");
}

// The same lines on stderr as calc prints, and the unusable symbol left out.
TEST_F(FeaturesCommandTest, ProblemsAreReportedAsCalcReportsThem) {
    const std::string odd = tables.Write("odd.inv", "p\r\nx\r\na\r\np\r\n");
    const CliResult features = Features({odd});
    const CliResult calc = RunTarnwick(Args({"calc", "--quiet"}, tables.Options(), {odd}));
    EXPECT_EQ(features.exitCode, 0);
    EXPECT_THAT(features.err, testing::HasSubstr(odd + ":2: symbol 'x' can't be used"));
    EXPECT_THAT(features.err, testing::HasSubstr(odd + ":4: warning: phone 'p' is listed twice"));
    EXPECT_EQ(features.err, calc.err);
    EXPECT_EQ(features.out, "symbol\tlabel\tfeatures\np\tp\t-nasal -voice\na\ta\t-nasal +voice\np\tp\t-nasal -voice\n");
}

TEST_F(FeaturesCommandTest, ExitStatuses) {
    const std::string unusable = tables.Write("bad.inv", "x\r\nq\r\n");
    struct Case {
        std::vector<std::string> args;
        cli::ExitCode code;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{unusable},
         cli::ExitCode::InputProblems,
         "tarnwick: " + unusable + ": none of its 2 symbols can be used as a phone\n"},
        {{tables.File("missing.inv")}, cli::ExitCode::FileError, tables.File("missing.inv")},
        {{"--features", tables.File("none.TXT"), inventory}, cli::ExitCode::FileError, "--features"},
    };
    for (const Case& c : cases) {
        const CliResult result = Features(c.args);
        EXPECT_EQ(result.exitCode, cli::ExitStatus(c.code)) << c.message;
        EXPECT_THAT(result.err, testing::HasSubstr(c.message));
        EXPECT_EQ(result.out, "") << c.message;
    }
    const CliResult usage = RunTarnwick({"features"});
    EXPECT_EQ(usage.exitCode, cli::ExitStatus(cli::ExitCode::FileError));
    EXPECT_THAT(usage.err, testing::HasSubstr("INVENTORY is required"));
}

TEST(FeaturesHelp, NamesItsOptionsAndStatuses) {
    const CliResult help = RunTarnwick({"features", "--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* part : {"--features", "--diacritics", "--matrix", "INVENTORY",
                             "Examples:", "tarnwick features --matrix", "Exit status:"})
        EXPECT_THAT(help.out, testing::HasSubstr(part)) << part;
    EXPECT_THAT(RunTarnwick({"--help"}).out, testing::HasSubstr("tarnwick features english.inv"));
}

} // namespace
} // namespace tarnwick::test
