#include "support/ExpectFileError.h"
#include "support/Fixtures.h"
#include "support/ScriptedPerson.h"
#include "support/Tables.h"
#include "support/TempFolder.h"
#include "tables/LoadDiacritics.h"
#include "tables/TableLint.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

// Tables made for another chart are told by their first record's line; the
// stops chart has three features.
TEST(DiacriticFit, AFirstLineOfAnotherLengthIsAMisfit) {
    struct Case {
        std::string name;
        std::string table;
        std::string misfit; // empty: the table fits, or can't be judged
    };
    const std::vector<Case> cases = {
        {"made for this chart", test::kAspirationTable, ""},
        {"made for a longer chart",
         "aspirated,h,superscript,None,None,None,None,None\r\nEndOfRequirements\r\nNone,None,None,None,None\r\n",
         "5 values per diacritic, but the chart has 3 features"},
        {"made for a shorter chart",
         "aspirated,h,superscript,None\r\nlong,:,modifier,None\r\nEndOfRequirements\r\n+\r\n-\r\n",
         "1 value per diacritic, but the chart has 3 features"},
        {"one field per line: nothing to judge by",
         "aspirated\r\nh\r\nsuperscript\r\nNone\r\nNone\r\nNone\r\nEndOfRequirements\r\nNone,None,None\r\n", ""},
        {"no diacritic", "EndOfRequirements\r\n", ""},
        {"name, symbol and placement alone on the first line: nothing to judge by",
         "aspirated,h,superscript\r\nNone,None,None\r\nEndOfRequirements\r\nNone,None,None\r\n", ""},
    };
    for (const Case& c : cases) {
        InputFile file = InputFile::FromText(c.table, "D.TXT");
        const std::optional<std::string> misfit = MisfitOf(ReadDiacriticTableRecords(file, 3), 3);
        EXPECT_EQ(misfit.value_or(""), c.misfit) << c.name;
    }
}

// A table of three values per diacritic fits a chart of three features only.
TEST(DiacriticFit, ThreeValuesPerDiacriticOnChartsOfTwoToFourFeatures) {
    const std::vector<std::pair<int, std::string>> cases = {
        {2, "3 values per diacritic, but the chart has 2 features"},
        {3, ""},
        {4, "3 values per diacritic, but the chart has 4 features"},
    };
    for (const auto& [features, misfit] : cases) {
        InputFile file = InputFile::FromText(test::kAspirationTable, "D.TXT");
        EXPECT_EQ(MisfitOf(ReadDiacriticTableRecords(file, features), features).value_or(""), misfit) << features;
    }
}

TEST(DiacriticFit, TheBundledTableOnAnotherChartIsRefusedAndSaysWhy) {
    test::TempFolder folder;
    const std::string table = folder.Write("DIACRITICS.TXT", test::ReadFileBytes(test::BundledTable()));
    Tables tables = test::TablesFrom(test::kStopsChart, "EndOfRequirements\r\n");
    tables.Diacritics.resize(1);
    test::ScriptedPerson person;
    EXPECT_FILE_ERROR(LoadFittingDiacritics(tables, table, person), 75,
                      table + ": 28 values per diacritic, but the chart has 3 features");
    EXPECT_EQ(tables.NumDiacritics(), 0);

    InputFile file(table);
    const std::vector<Finding> findings = LintAndReadDiacriticTable(file, tables);
    // Read for three features, the 28-value records also run past the marker:
    // the file's end is all that is said besides, no misread value.
    ASSERT_EQ(findings.size(), 2u);
    EXPECT_EQ(findings[1].message, "the file ends before the record of diacritic 'None' is complete");
    EXPECT_EQ(findings[0].line, 1);
    EXPECT_EQ(findings[0].column, 1);
    EXPECT_EQ(findings[0].message, "28 values per diacritic, but the chart has 3 features; the table was made for "
                                   "another chart");
}

} // namespace
} // namespace tarnwick
