// tarnwick describe: the natural-class look-up from the command line, and
// features --with, the phones feature values pick out.
#include "CliRun.h"
#include "support/CaseName.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <ostream>

namespace tarnwick::test {
namespace {

// p b m i a, no class holding a consonant and a vowel.
struct LookUp {
    const TableFolder tables{kConsonantsAndVowelsChart, "EndOfRequirements\r\n"};
    const std::string inventory = tables.Write("x.inv", "p\r\nb\r\nm\r\ni\r\na\r\nNoMorePhones\r\n");

    CliResult Run(const std::string& command, const std::vector<std::string>& args) const {
        std::vector<std::string> all{command};
        for (const std::string& option : tables.Options())
            all.push_back(option);
        all.insert(all.end(), args.begin(), args.end());
        return RunTarnwick(all);
    }
};

struct DescribeCase {
    const char* name;
    std::vector<std::string> phones;
    std::string out;

    friend void PrintTo(const DescribeCase& c, std::ostream* os) { *os << c.name; }
};

class Describe : public testing::TestWithParam<DescribeCase> {};

TEST_P(Describe, SaysWhatThePhonesAre) {
    const LookUp lookUp;
    std::vector<std::string> args{lookUp.inventory};
    args.insert(args.end(), GetParam().phones.begin(), GetParam().phones.end());
    const CliResult result = lookUp.Run("describe", args);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Describe,
    testing::Values(
        DescribeCase{
            "Natural", {"b", "p"}, "p b form a natural class (class 6).\nIts shortest definition:\n[-nasal]\n"},
        DescribeCase{
            "OnePhone", {"p"}, "p is a natural class by itself (class 4).\nIts shortest definition:\n[-voice]\n"},
        DescribeCase{"RepeatsIgnored",
                     {"i", "a", "i"},
                     "i a form a natural class (class 1).\nIts shortest definition:\n[+syllabic]\n"},
        DescribeCase{"NotNaturalWithTheSmallestClass",
                     {"p", "m"},
                     "p m are not a natural class.\nThe smallest natural class holding them (class 2) is p b m; it "
                     "adds b. Defined by:\n[-syllabic]\n"},
        DescribeCase{
            "NoClassHoldsThem", {"p", "i"}, "p i are not a natural class.\nNo natural class holds them all.\n"}),
    CaseName());

TEST(DescribeCommand, APhoneNotInTheInventoryIsRefused) {
    const LookUp lookUp;
    const CliResult result = lookUp.Run("describe", {lookUp.inventory, "p", "q"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("no phone 'q'"), std::string::npos) << result.err;
}

TEST(FeaturesWith, GivesThePhonesWithEveryValueInInventoryOrder) {
    const LookUp lookUp;
    const std::string header = "symbol\tlabel\tfeatures\n";
    // The minus sign U+2212 is taken for '-', and values may share one argument.
    const CliResult two = lookUp.Run("features", {"--with=\xE2\x88\x92syllabic +voice", lookUp.inventory});
    EXPECT_EQ(two.exitCode, 0) << two.err;
    EXPECT_EQ(two.out, header + "b\tb\t-syllabic +voice -nasal\n");
    const CliResult consonants = lookUp.Run("features", {"--with=-syllabic", "--matrix", lookUp.inventory});
    EXPECT_EQ(consonants.out, "symbol\tsyllabic\tvoice\tnasal\thigh\np\t-\t-\t-\t0\nb\t-\t+\t-\t0\nm\t-\t0\t+\t0\n");
    const CliResult none = lookUp.Run("features", {"--with=+syllabic,+nasal", lookUp.inventory});
    EXPECT_EQ(none.out, header);

    const CliResult unknown = lookUp.Run("features", {"--with=+tone", lookUp.inventory});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_NE(unknown.err.find("no feature value '+tone'"), std::string::npos) << unknown.err;
}

} // namespace
} // namespace tarnwick::test
