// calc over a corpus: the run table (--runs-tsv) and the corpus database
// (--db), held to the flat files the same run writes.
#include "CliRun.h"
#include "CsvReader.h"
#include "corpus/CorpusRecords.h"
#include "support/DatabaseRows.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <map>
#include <sstream>

namespace tarnwick::test {
namespace {

using Selected = DatabaseRows;
constexpr auto Query = QueryRows;

Selected TsvRows(const std::string& text) {
    Selected rows;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        rows.emplace_back();
        std::istringstream fields(line);
        for (std::string field; std::getline(fields, field, '\t');)
            rows.back().push_back(field);
        if (!line.empty() && line.back() == '\t')
            rows.back().emplace_back();
    }
    return rows;
}

// Three bundled examples, and an inventory none of whose symbols can be used.
struct CorpusRun {
    TempFolder folder;
    std::vector<std::string> inventories{BundledInventory("hawaiian"), BundledInventory("spanish"),
                                         folder.Write("bad.inv", "\xC2\xA7\r\nNoMorePhones\r\n"),
                                         BundledInventory("japanese")};
    std::string runs = folder.File("runs.tsv");
    std::string db = folder.File("corpus.sqlite");

    CliResult Calc(std::vector<std::string> options) const {
        std::vector<std::string> args{"calc", "-q", "--out-dir", folder.File("out"), "--runs-tsv", runs, "--db", db};
        args.insert(args.end(), options.begin(), options.end());
        args.insert(args.end(), inventories.begin(), inventories.end());
        return RunTarnwick(args);
    }
};

TEST(CorpusRun, TheRunTableHasARowPerInventoryInOrder) {
    const CorpusRun run;
    const CliResult result = run.Calc({"--chart", "default"});
    EXPECT_EQ(result.exitCode, 1) << result.err; // bad.inv
    const Selected rows = TsvRows(ReadFileBytes(run.runs));
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"inventory", "file", "phones", "classes", "unusable", "warnings",
                                                 "failure", "chart", "chart_sha256", "diacritics_sha256", "version"}));
    const std::string chartSum = Sha256Hex(ReadFileBytes(BundledChart()));
    const std::string tableSum = Sha256Hex(ReadFileBytes(BundledTable()));
    const std::vector<std::string> run1{"default", chartSum, tableSum, ProgramVersion()};
    const auto row = [&](std::vector<std::string> fields) {
        fields.insert(fields.end(), run1.begin(), run1.end());
        return fields;
    };
    EXPECT_EQ(rows[1], row({"hawaiian", run.inventories[0], "18", "275", "0", "0", ""}));
    EXPECT_EQ(rows[3], row({"bad", run.inventories[2], "0", "", "1", "0", "nothing_usable"}));
    EXPECT_EQ(rows[4][0], "japanese");
    // The paths written end with the run table and the database.
    const std::vector<std::string> out = SplitLines(result.out);
    ASSERT_GE(out.size(), 2u);
    EXPECT_EQ(out[out.size() - 2], run.runs);
    EXPECT_EQ(out.back(), run.db);
}

// The database holds what the flat exports of the same run hold.
TEST(CorpusRun, TheDatabaseEqualsTheFlatFiles) {
    const CorpusRun run;
    ASSERT_EQ(run.Calc({"--pairs-csv", "--classes-tsv"}).exitCode, 1);
    for (const std::string name : {"hawaiian", "spanish", "japanese"}) {
        const std::string where = " WHERE inventory_id = (SELECT inventory_id FROM inventories WHERE inventory = '" +
                                  std::string(name) + "')";
        Selected pairs = ReadCsv(ReadFileBytes(run.folder.File("out/" + std::string(name) + ".pairs.csv")));
        for (auto& fields : pairs)
            if (fields[4].empty())
                fields[4] = "NULL";
        const Selected stored = Query(run.db, "SELECT x.symbol, y.symbol, shared, total, similarity, x.label, "
                                              "y.label FROM pairs JOIN phones AS x ON x.inventory_id = "
                                              "pairs.inventory_id AND x.phone = a JOIN phones AS y ON "
                                              "y.inventory_id = pairs.inventory_id AND y.phone = b" +
                                                  std::string(where).replace(1, 5, "WHERE pairs.") + " ORDER BY a, b");
        ASSERT_EQ(stored.size() + 1, pairs.size()) << name;
        for (std::size_t i = 0; i < stored.size(); ++i) {
            // The similarity as a number: the file writes it in the fewest digits that read back.
            std::vector<std::string> flat = pairs[i + 1];
            std::vector<std::string> kept = stored[i];
            if (flat[4] != "NULL" && kept[4] != "NULL" && std::stod(flat[4]) == std::stod(kept[4]))
                kept[4] = flat[4];
            EXPECT_EQ(kept, flat) << name << " pair " << i;
        }

        // classes.tsv: class, size, n_members, feature_values, member, member_label.
        const Selected classes = TsvRows(ReadFileBytes(run.folder.File("out/" + std::string(name) + ".classes.tsv")));
        const Selected storedClasses =
            Query(run.db, "SELECT c.class, c.size, c.n_members, c.feature_values, coalesce(p.symbol, ''), "
                          "coalesce(p.label, '') FROM classes AS c LEFT JOIN class_members AS m ON m.inventory_id = "
                          "c.inventory_id AND m.class = c.class LEFT JOIN phones AS p ON p.inventory_id = "
                          "c.inventory_id AND p.phone = m.phone" +
                              std::string(where).replace(1, 5, "WHERE c.") + " ORDER BY c.class, m.phone");
        EXPECT_EQ(Selected(classes.begin() + 1, classes.end()), storedClasses) << name;
    }
    EXPECT_EQ(Query(run.db, "PRAGMA foreign_key_check"), Selected{});
}

TEST(CorpusRun, ALaterRunWithAnotherChartIsAddedBesideTheFirst) {
    const CorpusRun run;
    ASSERT_EQ(run.Calc({}).exitCode, 1);
    const Selected first = Query(run.db, "SELECT * FROM pairs ORDER BY inventory_id, a, b");
    ASSERT_EQ(run.Calc({"--chart", "phoible"}).exitCode, 1);
    EXPECT_EQ(Query(run.db, "SELECT run_id, chart FROM runs"), (Selected{{"1", "default"}, {"2", "phoible"}}));
    EXPECT_EQ(Query(run.db, "SELECT * FROM pairs WHERE inventory_id IN (SELECT inventory_id FROM inventories WHERE "
                            "run_id = 1) ORDER BY inventory_id, a, b"),
              first);
    EXPECT_EQ(Query(run.db, "SELECT count(*) FROM inventories WHERE run_id = 2"), (Selected{{"4"}}));
}

TEST(CorpusRun, InventoriesAreNamedFromTheCatalogue) {
    const CorpusRun run;
    const std::string catalogue = run.folder.Write(
        "inventories.tsv", "id\tglottocode\tiso639_3\tlanguage\tsource\tfile\n"
                           "1\thawa1245\thaw\tHawaiian\tph\thawaiian.inv\n2\t\tspa\tSpanish\tspa\tspanish.inv\n");
    ASSERT_EQ(run.Calc({"--catalogue", catalogue, "--name-by", "glottocode"}).exitCode, 1);
    EXPECT_EQ(Query(run.db, "SELECT inventory, glottocode, iso639_3, language FROM inventories ORDER BY position"),
              (Selected{{"hawa1245", "hawa1245", "haw", "Hawaiian"},
                        {"spanish", "NULL", "spa", "Spanish"},
                        {"bad", "NULL", "NULL", "NULL"},
                        {"japanese", "NULL", "NULL", "NULL"}}));
    EXPECT_EQ(TsvRows(ReadFileBytes(run.runs))[1][0], "hawa1245");
}

// The README's query of the corpus: plain stops picked by their values, the
// voiceless-voiced pairs of each place.
TEST(CorpusRun, TheReadmesQueryFindsThePairsByTheirFeatures) {
    const std::string readme = ReadFileBytes(std::string(TARNWICK_SOURCE_DIR) + "/README.md");
    const std::size_t section = readme.find("### A corpus");
    const std::size_t start = readme.find("```sql\n", section);
    ASSERT_NE(start, std::string::npos);
    const std::size_t end = readme.find("```", start + 7);
    const std::string query = readme.substr(start + 7, end - start - 7);

    const CorpusRun run;
    ASSERT_EQ(run.Calc({}).exitCode, 1);
    // Japanese has p b and t d, Spanish p b and dental t̪ d̪, which count
    // alike; Hawaiian has no b, no d.
    const auto mean = [&](const std::string& where) {
        return Query(run.db, "SELECT round(avg(similarity), 4) FROM named_pairs WHERE " + where)[0][0];
    };
    EXPECT_EQ(Query(run.db, query), (Selected{{"1", "coronal", "2", "2",
                                               mean("(a = 'd' AND b = 't') OR (a = 'd\xCC\xAA' AND b = 't\xCC\xAA')")},
                                              {"1", "labial", "2", "2", mean("a = 'b' AND b = 'p'")}}));
}

TEST(CorpusRun, BadOptionsAndFilesAreRefusedBeforeAnythingIsComputed) {
    const CorpusRun run;
    EXPECT_EQ(run.Calc({"--name-by", "glottocode"}).exitCode, 2); // no catalogue to name by
    const CliResult unknown = run.Calc({"--catalogue", run.runs, "--name-by", "path"});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_NE(unknown.err.find("file, id, glottocode or language"), std::string::npos) << unknown.err;
    run.folder.Write("corpus.sqlite", "p b m\n");
    const CliResult notADatabase = run.Calc({});
    EXPECT_EQ(notADatabase.exitCode, 2);
    EXPECT_NE(notADatabase.err.find(run.db), std::string::npos) << notADatabase.err;
    EXPECT_EQ(run.folder.Entries(), (std::vector<std::string>{"bad.inv", "corpus.sqlite"}));
}

} // namespace
} // namespace tarnwick::test
