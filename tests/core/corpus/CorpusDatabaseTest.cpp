/*
 * Checks that CorpusDatabase stores runs of inventory results in an SQLite file that matches what
 * the Results report, and checks that WriteCorpusRun does the same. The Corpus fixture computes
 * two inventories on one chart. WriteInto begins a run, adds each outcome at positions 1 and 2,
 * and commits unless told not to. Each test closes the database before it reads the file back
 * through raw SQL with Query and One. The tests also cover several runs adding up with rising ids,
 * an uncommitted run vanishing, a cancelled write adding nothing, and a file that is not a
 * database throwing FileError.
 */
#include "corpus/CorpusDatabase.h"

#include "api/TableChoice.h"
#include "calc/ClassListing.h"
#include "exports/PairsCsv.h"
#include "support/DatabaseRows.h"
#include "support/ExpectFileError.h"
#include "support/Fixtures.h"
#include "support/ScriptedPerson.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>

namespace tarnwick {
namespace {

using test::TempFolder;
using Selected = test::DatabaseRows;
// Rows come back as text, and an SQL NULL reads as the string "NULL", as the expected rows below
// show.
constexpr auto Query = test::QueryRows;

// Returns a marker that no expected value equals when the query gives zero or several rows or
// columns, so the comparison fails rather than indexing past the rows.
std::string One(const std::string& path, const std::string& sql) {
    const Selected rows = Query(path, sql);
    return rows.size() == 1 && rows[0].size() == 1 ? rows[0][0] : "(not one value)";
}

// Builds the chart from in-memory text, so the fixture needs no table folder; the person object
// lives only for the constructor call.
Chart TextChart(const std::string& chart) {
    test::ScriptedPerson person;
    return Chart(ChooseTables({kDefaultChart, InputSource::Text(chart, "chart"),
                               InputSource::Text("EndOfRequirements\r\n", "table")},
                              {}),
                 person);
}

// Consonants and vowels, with i listed before p so that a pair's symbols come
// in either order, an unusable q, and class 9 without members.
struct Corpus {
    // Members are initialised in declaration order, so chart must come before outcomes, which is
    // computed on it.
    Chart chart = TextChart(test::kConsonantsAndVowelsChart);
    // The first inventory keeps five usable phones and loses q; the second holds only q and ends
    // with the failure nothing_usable.
    std::vector<InventoryOutcome> outcomes = chart.ComputeMany({
        InventoryInput::Symbols({"i", "p", "b", "m", "q", "a"}, "first"),
        InventoryInput::Symbols({"q"}, "second"),
    });

    // Writes the run into the file and returns its id.
    std::int64_t WriteInto(CorpusDatabase& db, bool commit = true) const {
        // BeginRun returns the new run's id: 1 in a fresh file and 2 for the next run, as
        // AddsALaterRunAndKeepsTheFirst shows.
        const std::int64_t run = db.BeginRun(RecordRun(chart, "test"));
        // The catalogue's one entry gives the first inventory its glottocode; the second gets none
        // and stores NULL.
        const InventoryCatalogue catalogue{{{"1", "firs1234", "fst", "First", "src", "first.inv"}}};
        for (std::size_t i = 0; i < outcomes.size(); ++i) {
            const std::string name = i == 0 ? "first" : "second";
            db.Add(run, static_cast<int>(i) + 1, RecordInventory(outcomes[i], name, name + ".inv", &catalogue),
                   outcomes[i].result);
        }
        // Without Commit, the run is dropped when the database is destroyed, as
        // ARunNotCommittedLeavesTheFileAsItWas shows.
        if (commit)
            db.Commit();
        return run;
    }
};

TEST(CorpusDatabase, HoldsWhatTheResultsHold) {
    const TempFolder folder;
    const Corpus corpus;
    const Result& first = corpus.outcomes[0].result;
    // This stops the test at once if the first inventory failed, because every later check reads
    // its counts.
    ASSERT_TRUE(first.Computed());
    const std::string path = folder.File("corpus.sqlite");
    {
        CorpusDatabase db(path);
        corpus.WriteInto(db);
    }
    EXPECT_EQ(Query(path, "SELECT inventory, file, glottocode, phones, classes, unusable, warnings, failure "
                          "FROM inventories ORDER BY position"),
              (Selected{{"first", "first.inv", "firs1234", "5", std::to_string(first.NumClasses()), "1", "0", ""},
                        {"second", "second.inv", "NULL", "0", "NULL", "1", "0", "nothing_usable"}}));
    EXPECT_EQ(Query(path, "SELECT phone, symbol, feature_values FROM phones ORDER BY phone"),
              (Selected{{"1", "i", "+syllabic +high"},
                        {"2", "p", "-syllabic -voice -nasal"},
                        {"3", "b", "-syllabic +voice -nasal"},
                        {"4", "m", "-syllabic +nasal"},
                        {"5", "a", "+syllabic -high"}}));
    // phone_values holds one row per phone and value; -syllabic belongs to p, b and m, which are
    // phones 2, 3 and 4.
    EXPECT_EQ(One(path, "SELECT group_concat(phone) FROM phone_values WHERE value = '-syllabic'"), "2,3,4");
    // line is q's place in each symbol list: fifth in the first inventory and first in the second.
    EXPECT_EQ(Query(path, "SELECT symbol, line, reason <> '' FROM unusable JOIN inventories USING (inventory_id) "
                          "ORDER BY position"),
              (Selected{{"q", "5", "1"}, {"q", "1", "1"}}));

    // Every pair once, as the pair table counts it.
    const Selected pairs = Query(path, "SELECT a, b, shared, total, similarity FROM pairs ORDER BY a, b");
    // Five phones give 5 * 4 / 2 = 10 unordered pairs, one row each.
    ASSERT_EQ(pairs.size(), 10u);
    for (const auto& row : pairs) {
        const int a = std::stoi(row[0]);
        const int b = std::stoi(row[1]);
        EXPECT_EQ(std::stoi(row[2]), first.Shared(a, b)) << a << "-" << b;
        EXPECT_EQ(std::stoi(row[3]), first.Total(a, b)) << a << "-" << b;
        const double ratio = first.Ratio(a, b);
        // A 0/0 ratio, for a pair that no class holds, is stored as NULL.
        if (std::isnan(ratio))
            EXPECT_EQ(row[4], "NULL");
        else
            EXPECT_EQ(std::stod(row[4]), ratio) << a << "-" << b;
    }

    // Every class, one without members too, with its members.
    const std::vector<ClassEntry> classes = ListClasses(first.Search());
    ASSERT_EQ(One(path, "SELECT count(*) FROM classes"), std::to_string(classes.size()));
    for (const ClassEntry& entry : classes) {
        const std::string where = " WHERE class = " + std::to_string(entry.number);
        std::string members;
        for (const int member : entry.members)
            members += (members.empty() ? "" : ",") + std::to_string(member);
        EXPECT_EQ(One(path, "SELECT n_members FROM classes" + where), std::to_string(entry.members.size()));
        // coalesce turns the NULL of a class without members, such as class 9, into the empty
        // string that its member list produces.
        EXPECT_EQ(One(path, "SELECT coalesce(group_concat(phone), '') FROM (SELECT phone FROM class_members" + where +
                                " ORDER BY phone)"),
                  members);
    }
    // An empty result means every reference in the file points at an existing row.
    EXPECT_EQ(Query(path, "PRAGMA foreign_key_check"), Selected{});
}

TEST(CorpusDatabase, NamesEachPairOnceWithItsSymbolsInOrder) {
    const TempFolder folder;
    const std::string path = folder.File("corpus.sqlite");
    {
        CorpusDatabase db(path);
        Corpus().WriteInto(db);
    }
    // i is phone 1 and p phone 2, yet the pair reads a = i, b = p; b and p read b, p.
    EXPECT_EQ(One(path, "SELECT count(*) FROM named_pairs WHERE a = 'i' AND b = 'p'"), "1");
    EXPECT_EQ(One(path, "SELECT count(*) FROM named_pairs WHERE a = 'p' AND b = 'i'"), "0");
    EXPECT_EQ(One(path, "SELECT count(*) FROM named_pairs WHERE a = 'b' AND b = 'p'"), "1");
    // A pair's symbols are ordered by their text, not by phone number.
    EXPECT_EQ(One(path, "SELECT count(*) FROM named_pairs WHERE a > b"), "0");
}

TEST(CorpusDatabase, AddsALaterRunAndKeepsTheFirst) {
    const TempFolder folder;
    const std::string path = folder.File("corpus.sqlite");
    const Corpus corpus;
    {
        CorpusDatabase db(path);
        EXPECT_EQ(corpus.WriteInto(db), 1);
    }
    // A snapshot of the first run, compared after the second run has been written.
    const Selected firstRun = Query(path, "SELECT * FROM pairs");
    {
        CorpusDatabase db(path);
        EXPECT_EQ(corpus.WriteInto(db), 2);
    }
    EXPECT_EQ(One(path, "SELECT count(*) FROM runs"), "2");
    EXPECT_EQ(One(path, "SELECT count(DISTINCT inventory_id) FROM pairs"), "2");
    EXPECT_EQ(Query(path, "SELECT * FROM pairs WHERE inventory_id IN (SELECT inventory_id FROM inventories WHERE "
                          "run_id = 1)"),
              firstRun);
}

TEST(CorpusDatabase, ARunNotCommittedLeavesTheFileAsItWas) {
    const TempFolder folder;
    const std::string path = folder.File("corpus.sqlite");
    const Corpus corpus;
    {
        CorpusDatabase db(path);
        corpus.WriteInto(db);
    }
    {
        CorpusDatabase db(path);
        // The second run is begun and added but not committed before the database closes.
        corpus.WriteInto(db, false);
    }
    EXPECT_EQ(One(path, "SELECT count(*) FROM runs"), "1");
    EXPECT_EQ(One(path, "SELECT count(*) FROM inventories"), "2");
}

// A front end's whole run: the same rows on any number of threads, and
// nothing at all once stopped.
TEST(WriteCorpusRun, CommitsTheRunOnAnyThreadsAndNothingOnceStopped) {
    const TempFolder folder;
    const Corpus corpus;
    const RunRecord run = RecordRun(corpus.chart, "test");
    std::vector<InventoryRecord> records;
    std::vector<const Result*> results;
    for (const InventoryOutcome& outcome : corpus.outcomes) {
        // Records are made with an empty file name, and results point into the fixture, which
        // outlives the calls.
        records.push_back(RecordInventory(outcome, outcome.result.name, ""));
        results.push_back(&outcome.result);
    }
    const std::string everyRow = "SELECT i.position, p.a, p.b, p.shared, p.total FROM pairs AS p JOIN inventories "
                                 "AS i USING (inventory_id) WHERE i.run_id = ";
    std::atomic<bool> cancel{false};
    std::atomic<int> written{0};
    // The counter ends at 2, one per inventory; the second call passes no counter, so the value is
    // left as it was.
    EXPECT_TRUE(WriteCorpusRun(folder.File("corpus.sqlite"), run, records, results, 1, cancel, &written));
    EXPECT_TRUE(WriteCorpusRun(folder.File("corpus.sqlite"), run, records, results, 2, cancel));
    EXPECT_EQ(written, 2);
    // Rows are sorted by position and pair, because the order in which threads write them can
    // differ; run 2 on two threads must equal run 1 on one.
    EXPECT_EQ(Query(folder.File("corpus.sqlite"), everyRow + "2 ORDER BY 1, 2, 3"),
              Query(folder.File("corpus.sqlite"), everyRow + "1 ORDER BY 1, 2, 3"));

    // With cancel already set, the call returns false and no third run is added.
    cancel = true;
    EXPECT_FALSE(WriteCorpusRun(folder.File("corpus.sqlite"), run, records, results, 2, cancel));
    EXPECT_EQ(Query(folder.File("corpus.sqlite"), "SELECT count(*) FROM runs"), Selected{{"2"}});
}

TEST(CorpusDatabase, RefusesAFileThatIsNoDatabase) {
    const TempFolder folder;
    // The file holds plain text, so opening it as a database fails.
    folder.Write("corpus.sqlite", "p b m\n");
    EXPECT_THROW(CorpusDatabase(folder.File("corpus.sqlite")), FileError);
}

} // namespace
} // namespace tarnwick
