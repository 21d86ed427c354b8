#include "calc/ClassSearch.h"
#include "FileError.h"
#include "calc/BuildSpecMatrix.h"
#include "support/Tables.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

struct SearchResult {
    std::string report;
    Calc calc;
};

SearchResult Search(const Tables& tables) {
    SearchResult result;
    StringSink report;
    BuildSpecMatrix(tables, result.calc);
    FindNaturalClasses(tables, result.calc, &report);
    result.report = report.Text();
    return result;
}

TEST(FindNaturalClasses, WorkedExampleByteForByte) {
    const SearchResult result = Search(test::VoiceNasalSonorant());
    EXPECT_EQ(result.report, test::kVoiceNasalSonorantReport);
    EXPECT_EQ(result.calc.NumClasses(), 6);
    EXPECT_EQ(result.calc.NumSkippables(), 6);
    EXPECT_EQ(result.calc.SizeCount(1), 4);
    EXPECT_EQ(result.calc.SizeCount(2), 2);
    EXPECT_TRUE(result.calc.Value(5).Redundant);
    EXPECT_FALSE(result.calc.Value(4).Redundant);
}

TEST(FindNaturalClasses, FirstValueIsAClassEvenWithoutPhones) {
    // Nobody is +a: +a is class 1 with an empty member line; -c (also empty) is
    // redundant, and so is +c, which repeats -a.
    Tables tables = test::TablesFrom("a,b,c,NoMoreFeatures,p,,-,+,+,,q,,-,-,+,,NoMoreSegments");
    test::SetInventory(tables, {"p", "q"});
    const SearchResult result = Search(tables);
    EXPECT_EQ(result.report.substr(0, 23), "Novel of size 1: +a\r\n\r\n");
    EXPECT_NE(result.report.find("redundant:\r\n+c\r\n-c\r\n"), std::string::npos) << result.report;
}

TEST(FindNaturalClasses, NoPhoneLeavesOneClass) {
    Tables tables = test::TablesFrom("a,b,NoMoreFeatures,p,,-,+,,NoMoreSegments");
    test::SetInventory(tables, {});
    const SearchResult result = Search(tables);
    EXPECT_EQ(result.calc.NumClasses(), 1);
    EXPECT_EQ(result.calc.NumSkippables(), 3);
    EXPECT_EQ(result.calc.SizeCount(2), 0);
}

TEST(FindNaturalClasses, OneFeatureStopsAfterSizeTwo) {
    Tables tables = test::TablesFrom("a,NoMoreFeatures,p,,-,,q,,+,,NoMoreSegments");
    test::SetInventory(tables, {"p", "q"});
    const SearchResult result = Search(tables);
    EXPECT_EQ(result.report, "Novel of size 1: +a\r\nq,\r\nNovel of size 1: -a\r\np,\r\n"
                             "Here are the singletons sets that were skipped because redundant:\r\n"
                             "# of distinct subsets: 2\r\n# of skippables found: 0\r\n");
}

// p is + -, q is - +: values 3 and 4 repeat 2 and 1; no class of size 2.
TEST(FindNaturalClasses, RedundantValuesNeverJoinASet) {
    Tables tables = test::TablesFrom("a,b,NoMoreFeatures,p,,+,-,,q,,-,+,,NoMoreSegments");
    test::SetInventory(tables, {"p", "q"});
    const SearchResult result = Search(tables);
    EXPECT_EQ(result.calc.NumClasses(), 2);
    EXPECT_EQ(result.calc.NumSkippables(), 2);
}

TEST(FindNaturalClasses, WithoutFeaturesTheReportHasOnlyItsFixedLines) {
    Tables tables = test::TablesFrom("NoMoreFeatures,p,,,NoMoreSegments");
    test::SetInventory(tables, {"p", "p"});
    const SearchResult result = Search(tables);
    EXPECT_EQ(result.report, "Here are the singletons sets that were skipped because redundant:\r\n"
                             "# of distinct subsets: 0\r\n# of skippables found: 0\r\n");
    EXPECT_EQ(result.calc.NumClasses(), 0);
}

TEST(FindNaturalClasses, LabelsWithSpacesStayWhole) {
    Tables tables = test::TablesFrom("a,NoMoreFeatures,n,,+,,NoMoreSegments",
                                     "x,X,subscript,None,y,Y,subscript,None,EndOfRequirements,None,None");
    test::SetInventory(tables, {"nXY"});
    EXPECT_NE(Search(tables).report.find("\r\nnX Y,\r\n"), std::string::npos);
}

TEST(FindNaturalClasses, StopsPastTheClassLimit) {
    SearchControl control;
    control.maxClasses = 3;
    control.inventoryName = "x.inv";
    const Tables tables = test::VoiceNasalSonorant();
    Calc calc;
    BuildSpecMatrix(tables, calc);
    try {
        FindNaturalClasses(tables, calc, nullptr, control);
        FAIL() << "no error";
    } catch (const FileError& error) {
        EXPECT_STREQ(error.what(),
                     "x.inv: the search found more than 3 natural classes and stopped; allow more classes to go on");
    }
}

TEST(FindNaturalClasses, RunningAgainGivesTheSameReport) {
    const Tables tables = test::VoiceNasalSonorant();
    Calc calc;
    StringSink first, second;
    BuildSpecMatrix(tables, calc);
    FindNaturalClasses(tables, calc, &first);
    BuildSpecMatrix(tables, calc);
    EXPECT_FALSE(calc.Value(5).Redundant);
    EXPECT_EQ(calc.NumClasses(), 0); // no class of the last search is left
    FindNaturalClasses(tables, calc, &second);
    EXPECT_EQ(first.Text(), second.Text());
}

} // namespace
} // namespace tarnwick
