/*
 * Checks the records that describe a corpus run. Sha256Hex must give standard digests. RecordRun
 * keeps the chart's bundled name or its source, checksums of the tables' bytes, the program
 * version, the front end and a UTC start time. RecordInventory picks up catalogue data.
 * WriteRunTable writes one tab-separated row per inventory and repeats the run's fields on every
 * row.
 */
#include "corpus/CorpusRecords.h"

#include "api/TableChoice.h"
#include "support/Fixtures.h"
#include "support/ScriptedPerson.h"

#include <gtest/gtest.h>

#include <regex>

namespace tarnwick {
namespace {

using test::TableFolder;

TEST(Sha256Hex, GivesTheStandardDigests) {
    // These are the standard SHA-256 test vectors, written as 64 lowercase hex digits.
    EXPECT_EQ(Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

Chart ChosenChart(const TableChoice& choice) {
    test::ScriptedPerson person;
    // Bundled data is passed as a source, so an empty choice falls back to the bundled chart, as
    // the next test uses.
    return Chart(ChooseTables(choice, {test::BundledData()}), person);
}

TEST(RecordRun, ChecksumsTheTablesAsStored) {
    const TableFolder folder;
    const Chart chart =
        ChosenChart({kDefaultChart, InputSource::File(folder.File("F.TXT")), InputSource::File(folder.File("D.TXT"))});
    const RunRecord run = RecordRun(chart, "command line");
    // A chart read from a file records no bundled name, only the file's path.
    EXPECT_EQ(run.chart, "");
    EXPECT_EQ(run.chartFile, folder.File("F.TXT"));
    // The checksum is taken over the text as stored in the file.
    EXPECT_EQ(run.chartSha256, Sha256Hex(test::kStopsChart));
    EXPECT_EQ(run.diacriticsSha256, Sha256Hex(test::kAspirationTable));
    EXPECT_EQ(run.version, ProgramVersion());
    EXPECT_EQ(run.frontEnd, "command line");
    // The start time is UTC to the second, in the ISO 8601 form with T and Z.
    EXPECT_TRUE(std::regex_match(run.started, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ)"))) << run.started;
}

TEST(RecordRun, NamesTheBundledChartAndChecksumsTablesGivenAsText) {
    const Chart bundled = ChosenChart({});
    EXPECT_EQ(RecordRun(bundled, "R").chart, kDefaultChart);
    EXPECT_EQ(RecordRun(bundled, "R").chartSha256, Sha256Hex(test::ReadFileBytes(test::BundledChart())));

    const Chart texts = ChosenChart({kDefaultChart, InputSource::Text(test::kStopsChart, "chart"),
                                     InputSource::Text(test::kAspirationTable, "table")});
    const RunRecord run = RecordRun(texts, "Python");
    // For a table given as text, its label stands where a file path would.
    EXPECT_EQ(run.chartFile, "chart");
    EXPECT_EQ(run.chartSha256, Sha256Hex(test::kStopsChart));
}

TEST(WriteRunTable, OneRowPerInventoryWithTheRunsFields) {
    const Chart chart = ChosenChart({kDefaultChart, InputSource::Text(test::kStopsChart, "chart"),
                                     InputSource::Text(test::kAspirationTable, "table")});
    // q is unusable and b is kept twice, which the row below reports as three phones, one unusable
    // symbol and one warning.
    const InventoryOutcome computed = chart.TryCompute(InventoryInput::Symbols({"p", "b", "q", "b"}, "x"));
    const InventoryOutcome nothing = chart.TryCompute(InventoryInput::Symbols({"q"}, "y"));
    ASSERT_EQ(computed.failure, Failure::None) << computed.message;
    ASSERT_EQ(nothing.failure, Failure::NothingUsable);
    const InventoryCatalogue catalogue{{{"7", "abcd1234", "abc", "Abc", "src", "x.inv"}}};
    const std::vector<InventoryRecord> records{
        RecordInventory(computed, "Abc", "corpus/x.inv", &catalogue),
        RecordInventory(nothing, "y", "corpus/y.inv", &catalogue),
    };
    EXPECT_EQ(records[0].entry.glottocode, "abcd1234");
    EXPECT_EQ(records[1].entry.glottocode, "");
    EXPECT_EQ(records[1].message, nothing.message);

    RunRecord run = RecordRun(chart, "command line");
    // The version is fixed so that the expected text does not depend on the build.
    run.version = "9.9";
    StringSink out;
    WriteRunTable(run, records, out);
    const std::string sums = "\t" + Sha256Hex(test::kStopsChart) + "\t" + Sha256Hex(test::kAspirationTable);
    // The failure column and the chart name are empty for the computed inventory, and the classes
    // column is empty for the one that failed.
    EXPECT_EQ(out.Text(), "inventory\tfile\tphones\tclasses\tunusable\twarnings\tfailure\tchart\tchart_sha256\t"
                          "diacritics_sha256\tversion\n"
                          "Abc\tcorpus/x.inv\t3\t" +
                              std::to_string(computed.result.NumClasses()) + "\t1\t1\t\t" + sums +
                              "\t9.9\n"
                              "y\tcorpus/y.inv\t0\t\t1\t0\tnothing_usable\t" +
                              sums + "\t9.9\n");
}

} // namespace
} // namespace tarnwick
