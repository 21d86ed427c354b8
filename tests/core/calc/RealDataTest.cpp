// Real charts and inventories from public phonological data, when the shared
// case folder is there (it is not part of the project).
#include "ReferenceSearch.h"
#include "calc/BuildSpecMatrix.h"
#include "calc/ClassSearch.h"
#include "calc/Similarities.h"
#include "phonecodes/PhoneLabel.h"
#include "support/ScriptedPerson.h"
#include "tables/LoadDiacritics.h"
#include "tables/LoadFeatures.h"
#include "tables/LoadInventory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace tarnwick {
namespace {

namespace fs = std::filesystem;

const fs::path kCases = TARNWICK_SHARED_CASES;

// Splits each line on tabs and drops the first row as a header; a missing file gives no rows.
std::vector<std::vector<std::string>> ReadTsv(const fs::path& path) {
    std::ifstream in(path);
    std::vector<std::vector<std::string>> rows;
    for (std::string line; std::getline(in, line);) {
        // Removes the carriage return that CRLF files leave, so the last cell compares equal to a
        // phone label.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::vector<std::string> cells;
        std::stringstream cellStream(line);
        for (std::string cell; std::getline(cellStream, cell, '\t');)
            cells.push_back(cell);
        rows.push_back(cells);
    }
    if (!rows.empty())
        rows.erase(rows.begin()); // header
    return rows;
}

// Loads the chart and diacritics from fixed file names; a failed load is recorded as a test
// failure but the tables are still returned.
Tables LoadChart(const fs::path& folder, test::ScriptedPerson& person) {
    Tables tables;
    EXPECT_TRUE(LoadFeatures(tables, (folder / "OLDFEAT.TXT").string(), person));
    EXPECT_TRUE(LoadDiacritics(tables, (folder / "DIACRITICS.TXT").string(), person));
    return tables;
}

// Points the tables at the inventory's folder and loads it by file name; the tests expect 0 for a
// clean inventory and the case file's count for the bad ones.
int Load(Tables& tables, const fs::path& inventory, test::ScriptedPerson& person) {
    tables.InventoryDir = inventory.parent_path().string();
    return LoadInventory(tables, inventory.filename().string(), person);
}

// A 37-segment Hungarian chart whose pair counts another program published.
TEST(RealData, HungarianPairCountsMatchThePublishedOnes) {
    const fs::path folder = kCases / "janet";
    if (!fs::exists(folder / "expected_pair_counts.tsv"))
        GTEST_SKIP() << "no shared cases";
    test::ScriptedPerson person;
    Tables tables = LoadChart(folder, person);
    ASSERT_EQ(Load(tables, folder / "hungarian.inv", person), 0);
    Calc calc;
    BuildSpecMatrix(tables, calc);
    FindNaturalClasses(tables, calc, nullptr);
    const PairCounter counter(calc, tables.NumPhones());

    // Maps each phone's label back to its number; at throws on a label the file has but the
    // inventory lacks, which fails the test.
    std::map<std::string, int> phoneOf;
    for (int p = 1; p <= tables.NumPhones(); ++p)
        phoneOf[PhoneLabel(tables, tables.Phone(p))] = p;
    const auto rows = ReadTsv(folder / "expected_pair_counts.tsv");
    // Every unordered pair of the 37 segments: 37 * 36 / 2 = 666.
    ASSERT_EQ(rows.size(), 666u);
    for (const auto& row : rows) {
        const int i = phoneOf.at(row[0]);
        const int j = phoneOf.at(row[1]);
        // Shared and Total must equal the file's third and fourth columns for the pair.
        EXPECT_EQ(counter.Shared(i, j), std::stoi(row[2])) << row[0] << " " << row[1];
        EXPECT_EQ(counter.Total(i, j), std::stoi(row[3])) << row[0] << " " << row[1];
    }
}

TEST(RealData, EveryPublicInventoryEncodesWithItsChart) {
    for (const char* chart : {"panphon", "small"}) {
        const fs::path folder = kCases / chart;
        // GTEST_SKIP leaves the whole test, so a missing first folder skips the second chart as
        // well.
        if (!fs::exists(folder / "inventories"))
            GTEST_SKIP() << "no shared cases";
        test::ScriptedPerson person;
        Tables tables = LoadChart(folder, person);
        int inventories = 0;
        for (const auto& entry : fs::directory_iterator(folder / "inventories")) {
            // Each inventory must load with no unusable line and give at least 8 phones.
            EXPECT_EQ(Load(tables, entry.path(), person), 0) << entry.path();
            EXPECT_GE(tables.NumPhones(), 8) << entry.path();
            ++inventories;
        }
        EXPECT_EQ(inventories, 49);
    }
}

// Inventories with unusable symbols on purpose: each is reported at its line
// and skipped, and the usable phones are counted. The cases were written for a
// reader that compared spellings only: the symbols listed here are canonically
// equal to spellings the chart has, and read.
TEST(RealData, UnusableSymbolsAreReportedAtTheirLinesAndSkipped) {
    // File name to lines that the case files list as unusable but this reader reads, because the
    // symbol is canonically equal to a chart spelling.
    const std::map<std::string, std::vector<int>> readByCanonicalForm = {
        {"Hawaiian_hawa1245_unknown_base.inv", {5}}, // precomposed \u00E7 is c + U+0327
    };
    const fs::path folder = kCases / "panphon";
    if (!fs::exists(folder / "bad" / "EXPECTED.tsv"))
        GTEST_SKIP() << "no shared cases";
    test::ScriptedPerson loader;
    Tables tables = LoadChart(folder, loader);
    std::map<std::string, std::vector<int>> expectedLines;
    for (const auto& row : ReadTsv(folder / "bad" / "EXPECTED.tsv")) {
        const auto read = readByCanonicalForm.find(row[0]);
        const int line = std::stoi(row[1]);
        // Lines this reader reads are dropped from the errors expected for that file.
        if (read == readByCanonicalForm.end() || std::count(read->second.begin(), read->second.end(), line) == 0)
            expectedLines[row[0]].push_back(line);
    }
    for (const auto& row : ReadTsv(folder / "bad" / "COUNTS.tsv")) {
        // A fresh person for each file, so errorWindows holds only that file's reports.
        test::ScriptedPerson person;
        const auto read = readByCanonicalForm.find(row[0]);
        // Each read line moves one phone from unusable to usable: for the Hawaiian file with one
        // such line, Load's count is one less than the file's and NumPhones one more.
        const int alsoRead = read == readByCanonicalForm.end() ? 0 : static_cast<int>(read->second.size());
        EXPECT_EQ(Load(tables, folder / "bad" / row[0], person), std::stoi(row[3]) - alsoRead) << row[0];
        EXPECT_EQ(tables.NumPhones(), std::stoi(row[2]) + alsoRead) << row[0];
        std::vector<int> lines;
        for (const auto& window : person.errorWindows)
            lines.push_back(window.place.line);
        EXPECT_EQ(lines, expectedLines[row[0]]) << row[0];
    }
}

// The fast search against the plain one on real inventories of the small chart.
TEST(RealData, FastSearchMatchesTheReferenceOnRealInventories) {
    const fs::path folder = kCases / "small";
    if (!fs::exists(folder / "inventories"))
        GTEST_SKIP() << "no shared cases";
    test::ScriptedPerson person;
    Tables tables = LoadChart(folder, person);
    for (const char* name : {"Hawaiian_hawa1245.inv", "Abau_abau1245.inv", "Bulgarian_bulg1262.inv"}) {
        // The load result is not checked here.
        Load(tables, folder / "inventories" / name, person);
        Calc calc;
        reference::Calc plain;
        // Each inventory runs in its own Calc pair, so no state carries over between them.
        const reference::Files fast = reference::CalculateFilesFast(tables, calc);
        const reference::Files expected = reference::CalculateFiles(tables, plain);
        EXPECT_EQ(fast.report, expected.report) << name;
        EXPECT_EQ(fast.table, expected.table) << name;
    }
}

} // namespace
} // namespace tarnwick
