#include "CliRun.h"
#include "support/Fixtures.h"
#include "support/Tables.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace tarnwick::test {
namespace {

const std::string kStopsReport = kVoiceNasalSonorantReport;
const std::string kStopsTable = kVoiceNasalSonorantTable;

class CalcCommandTest : public testing::Test {
protected:
    CliResult Calc(const std::vector<std::string>& args) { return RunTarnwick(Args({"calc"}, tables.Options(), args)); }

    TableFolder tables;
};

TEST_F(CalcCommandTest, WritesReportAndTableBesideTheInventory) {
    const std::string inventory = tables.Write("stops.inv", "p\r\nb\r\nm\r\n");
    const CliResult result = Calc({inventory});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, tables.File("stops.sbs") + "\n" + tables.File("stops.stb") + "\n");
    EXPECT_EQ(result.err, inventory + ": 3 phones, 6 classes\n");
    EXPECT_EQ(tables.Read("stops.sbs"), kStopsReport);
    EXPECT_EQ(tables.Read("stops.stb"), kStopsTable);
    EXPECT_EQ(tables.Entries(), (std::vector<std::string>{"D.TXT", "F.TXT", "stops.inv", "stops.sbs", "stops.stb"}));
}

TEST_F(CalcCommandTest, OutDirTakesTheOutputsAndQuietDropsTheSummary) {
    const TempFolder results;
    const std::string inventory = tables.Write("stops.inv", "p\r\nb\r\nm\r\n");
    const CliResult result = Calc({"--out-dir", results.Path(), "--quiet", inventory});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, results.File("stops.sbs") + "\n" + results.File("stops.stb") + "\n");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(results.Entries(), (std::vector<std::string>{"stops.sbs", "stops.stb"}));
    EXPECT_EQ(results.Read("stops.stb"), kStopsTable);
    EXPECT_FALSE(std::filesystem::exists(tables.File("stops.sbs")));
}

TEST_F(CalcCommandTest, MissingOutDirIsCreatedWithItsParents) {
    const TempFolder results;
    const std::string folder = results.File("by-date/2026");
    const std::string inventory = tables.Write("stops.inv", "p\r\nb\r\nm\r\n");
    const CliResult result = Calc({"--out-dir", folder, "--quiet", inventory});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, folder + "/stops.sbs\n" + folder + "/stops.stb\n");
    EXPECT_EQ(ReadFileBytes(folder + "/stops.stb"), kStopsTable);
}

TEST_F(CalcCommandTest, OutDirThatCantBeAFolderIsAFileError) {
    const std::string inventory = tables.Write("stops.inv", "p\r\n");
    const std::string file = tables.Write("taken", "");
    for (const std::string& folder : {file, file + "/below"}) {
        const CliResult result = Calc({"--out-dir", folder, inventory});
        EXPECT_EQ(result.exitCode, 2) << folder;
        EXPECT_EQ(result.out, "");
        EXPECT_TRUE(result.err.starts_with("tarnwick: " + folder + ": can't create the output folder: ")) << result.err;
    }
    EXPECT_FALSE(std::filesystem::exists(tables.File("stops.sbs")));
}

// After the paths, each phone with its three most similar phones; ties (b is
// as similar to p as to m) in inventory order.
TEST_F(CalcCommandTest, SummaryFollowsThePathsOnStdout) {
    const std::string inventory = tables.Write("stops.inv", "p\r\nb\r\nm\r\n");
    const CliResult result = Calc({"--summary", "--quiet", inventory});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, tables.File("stops.sbs") + "\n" + tables.File("stops.stb") + "\n" + inventory +
                              ": most similar phones\n"
                              "  p: b 0.25, m 0\n"
                              "  b: p 0.25, m 0.25\n"
                              "  m: b 0.25, p 0\n");
    EXPECT_EQ(result.err, "");
}

TEST_F(CalcCommandTest, EachViewOptionAddsItsOwnFile) {
    const std::string inventory = tables.Write("stops.inv", "p\r\nb\r\nm\r\n");
    const std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> cases = {
        {{}, {".sbs", ".stb"}},
        {{"--heatmap"}, {".sbs", ".stb", ".svg"}},
        {{"--heatmap", "--cluster"}, {".sbs", ".stb", ".svg"}},
        {{"--classes-tsv"}, {".sbs", ".stb", ".classes.tsv"}},
        {{"--classes-tsv", "--heatmap", "--matrix"}, {".sbs", ".stb", ".csv", ".svg", ".classes.tsv"}},
        {{"--summary-tsv"}, {".sbs", ".stb", ".summary.tsv"}},
    };
    for (const auto& [flags, extensions] : cases) {
        const TempFolder results;
        const CliResult result = Calc(Args({"--quiet", "--out-dir", results.Path()}, flags, {inventory}));
        EXPECT_EQ(result.exitCode, 0) << result.err;
        std::string expectedOut;
        std::vector<std::string> expectedEntries;
        for (const std::string& extension : extensions) {
            expectedOut += results.File("stops" + extension) + "\n";
            expectedEntries.push_back("stops" + extension);
        }
        std::sort(expectedEntries.begin(), expectedEntries.end());
        EXPECT_EQ(result.out, expectedOut);
        EXPECT_EQ(results.Entries(), expectedEntries);
    }
}

TEST_F(CalcCommandTest, InventoryThatCantBeReadFailsAloneWithExit2) {
    const std::string good = tables.Write("stops.inv", "p\r\nb\r\nm\r\n");
    std::filesystem::create_directory(tables.File("folder.inv"));
    const std::vector<std::pair<std::string, std::string>> cases = {
        {tables.File("missing.inv"), "can't open the file: No such file or directory"},
        {tables.File("folder.inv"), "can't open the file: Is a directory"},
    };
    for (const auto& [inventory, reason] : cases) {
        const CliResult result = Calc({"--quiet", inventory, good});
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.err, "tarnwick: " + inventory + ": " + reason + "\n");
        EXPECT_EQ(result.out, tables.File("stops.sbs") + "\n" + tables.File("stops.stb") + "\n");
    }
    EXPECT_FALSE(std::filesystem::exists(tables.File("folder.sbs")));
}

// Only a trailing .inv is replaced: any other name keeps all of itself.
TEST_F(CalcCommandTest, OutputsOfANameWithoutDotInvAddTheExtension) {
    for (const std::string name : {"german", "x.list", "x.i"}) {
        const std::string inventory = tables.Write(name, "p\r\nb\r\nm\r\n");
        const CliResult result = Calc({"--quiet", inventory});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.out, inventory + ".sbs\n" + inventory + ".stb\n");
        EXPECT_EQ(ReadFileBytes(inventory + ".stb"), kStopsTable) << name;
    }
}

// Two inventories whose outputs would have the same names: the later one is
// not computed, so the files hold the first one's results, whole.
TEST_F(CalcCommandTest, InventoriesWhoseOutputsWouldClashRunOnlyTheFirst) {
    std::filesystem::create_directory(tables.File("a"));
    std::filesystem::create_directory(tables.File("b"));
    std::filesystem::create_directory(tables.File("out"));
    const std::string first = tables.Write("a/x.inv", "p\r\nb\r\nm\r\n");
    const std::string sameName = tables.Write("b/x.inv", "m\r\nb\r\n");
    const std::string sameStem = tables.Write("a/x.INV", "b\r\np\r\n");
    // The same folder spelled another way is the same folder.
    const std::string sameFolder = tables.File("b/../a/x.inv");
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--out-dir", tables.File("out"), first, sameName}, sameName},
        {{first, sameStem}, sameStem},
        {{first, sameFolder}, sameFolder},
    };
    for (const auto& [args, later] : cases) {
        std::vector<std::string> withJobs = {"--quiet", "-j", "2"};
        withJobs.insert(withJobs.end(), args.begin(), args.end());
        const CliResult result = Calc(withJobs);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.err, "tarnwick: " + later + ": not computed: its outputs would replace " + first + "'s\n");
        const std::string folder = args[0] == "--out-dir" ? tables.File("out") : tables.File("a");
        EXPECT_EQ(result.out, folder + "/x.sbs\n" + folder + "/x.stb\n");
        EXPECT_EQ(ReadFileBytes(folder + "/x.stb"), kStopsTable);
    }
}

// The chart's records are read one field off after the stray field: the
// error names that field rather than the end of the file.
TEST_F(CalcCommandTest, AFieldMoreInTheChartIsNamedWhereItStands) {
    const std::string chart = tables.Write("F.TXT", "voice,nasal,sonorant,NoMoreFeatures\r\n"
                                                    "p,,-,-,-,,\r\nb,,+,-,-,\r\nm,,+,+,+,\r\nNoMoreSegments\r\n");
    const std::string inventory = tables.Write("stops.inv", "p\r\nb\r\n");
    const CliResult result = Calc({inventory});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.err, "tarnwick: " + chart +
                              " line 2, column 11: a field more than the record of segment 'p' holds (a record is its "
                              "symbol, a free field, 3 values and a free field): every field after it is read out of "
                              "place, and the file ends before the record of segment '' is complete\n");
    EXPECT_EQ(result.out, "");
}

TEST_F(CalcCommandTest, SearchPastMaxClassesStopsThatInventoryWithExit2) {
    tables.Write("stops.sbs", "earlier\r\n");
    const std::string inventory = tables.Write("stops.inv", "p\r\nb\r\nm\r\n");
    const CliResult result = Calc({"--quiet", "--max-classes", "5", inventory});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.err,
              "tarnwick: " + inventory +
                  ": the search found more than 5 natural classes and stopped at --max-classes 5; give --max-classes "
                  "a larger number to go on, as far as memory allows\n");
    EXPECT_EQ(tables.Read("stops.sbs"), "earlier\r\n");
    EXPECT_FALSE(std::filesystem::exists(tables.File("stops.stb")));
    EXPECT_EQ(Calc({"--quiet", "--max-classes", "6", inventory}).exitCode, 0);
}

TEST_F(CalcCommandTest, UnusableSymbolsAreReportedAndSkipped) {
    const std::string inventory =
        tables.Write("mixed.inv", "p\r\nx\r\n  bq\r\n\r\np\xCA\xB0\xCA\xB0\r\nm\r\n\x1b[2J\r\n" +
                                      std::string(100'000, 'b') + "\r\n");
    const std::string expectedErr =
        inventory + ":2: symbol 'x' can't be used: no base segment\n" + inventory +
        ":3: symbol 'bq' can't be used: character U+0071 LATIN SMALL LETTER Q is no diacritic\n" + inventory +
        ":4: symbol '' can't be used: empty symbol (a blank line or an empty field)\n" + inventory +
        ":5: symbol 'p\xCA\xB0\xCA\xB0' can't be used: more diacritics than the table has slots\n" + inventory +
        ":7: symbol '<U+001B>[2J' can't be used: no base segment\n" + inventory + ":8: symbol '" +
        std::string(60, 'b') +
        "\u2026' (100000 characters) can't be used: character U+0062 LATIN SMALL LETTER B is no diacritic\n";
    const CliResult result = Calc({inventory});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, expectedErr + inventory + ": 2 phones, 2 classes, 6 unusable symbols skipped\n");
    EXPECT_EQ(tables.Read("mixed.stb"), "p m 0/2 = 0\r\n");
}

TEST_F(CalcCommandTest, StrictFailsTheInventoryAndLeavesItsOutputsAlone) {
    const std::string bad = tables.Write("bad.inv", "p\r\nx\r\nm\r\n");
    const std::string good = tables.Write("stops.inv", "p\r\nb\r\nm\r\n");
    tables.Write("bad.sbs", "earlier report\r\n");
    const CliResult result = Calc({"--strict", "--quiet", "--heatmap", "--classes-tsv", bad, good});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, bad +
                              ":2: symbol 'x' can't be used: no base segment\n"
                              "tarnwick: " +
                              bad + ": not computed: 1 unusable symbol (--strict)\n");
    EXPECT_EQ(tables.Read("bad.sbs"), "earlier report\r\n");
    EXPECT_FALSE(std::filesystem::exists(tables.File("bad.stb")));
    EXPECT_FALSE(std::filesystem::exists(tables.File("bad.svg")));
    EXPECT_FALSE(std::filesystem::exists(tables.File("bad.classes.tsv")));
    EXPECT_EQ(tables.Read("stops.stb"), kStopsTable); // the others are still computed
    EXPECT_EQ(result.out, tables.File("stops.sbs") + "\n" + tables.File("stops.stb") + "\n" + tables.File("stops.svg") +
                              "\n" + tables.File("stops.classes.tsv") + "\n");
}

TEST_F(CalcCommandTest, MissingChartStopsBeforeAnyInventory) {
    const std::string inventory = tables.Write("stops.inv", "p\r\nb\r\nm\r\n");
    const std::string chart = tables.File("NONE.TXT");
    const CliResult result =
        RunTarnwick({"calc", "--features", chart, "--diacritics", tables.File("D.TXT"), inventory});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "tarnwick: " + chart + ": can't find the feature chart given to --features\n");
    EXPECT_FALSE(std::filesystem::exists(tables.File("stops.sbs")));
}

// --chart picks a bundled chart by name; an unknown name is a usage error
// that lists the names.
TEST_F(CalcCommandTest, ChartNamesABundledChart) {
    const std::string inventory = tables.Write("stops.inv", "p\r\nb\r\nm\r\n");
    const CliResult unknown = RunTarnwick({"calc", "--chart", "hayes", inventory});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_THAT(unknown.err, testing::HasSubstr("hayes"));
    EXPECT_THAT(unknown.err, testing::HasSubstr("default"));
    EXPECT_THAT(unknown.err, testing::HasSubstr("phoible"));
    EXPECT_FALSE(std::filesystem::exists(tables.File("stops.sbs")));

    // Files named by --features and --diacritics win over the chart's.
    const CliResult named = Calc({"--chart", "phoible", "--quiet", inventory});
    EXPECT_EQ(named.exitCode, 0) << named.err;
    EXPECT_EQ(tables.Read("stops.stb"), kStopsTable);
}

TEST(CalcChart, PhoibleChartGivesOtherClassesThanTheDefault) {
    if (!std::filesystem::exists(std::string(TARNWICK_TEST_BINARY_DIR) + "/phoible/OLDFEAT.TXT"))
        GTEST_SKIP() << "the phoible chart is not bundled in this checkout";
    const TempFolder out;
    const std::string spanish = BundledInventory("spanish");
    const std::string phoible = out.File("phoible");
    std::filesystem::create_directory(phoible);
    const CliResult byDefault = RunTarnwick({"calc", "--quiet", "--out-dir", out.Path(), spanish});
    const CliResult byPhoible = RunTarnwick({"calc", "--quiet", "--chart", "phoible", "--out-dir", phoible, spanish});
    ASSERT_EQ(byDefault.exitCode, 0) << byDefault.err;
    ASSERT_EQ(byPhoible.exitCode, 0) << byPhoible.err;
    EXPECT_NE(ReadFileBytes(phoible + "/spanish.sbs"), out.Read("spanish.sbs"));
}

// Inventories that hold something other than what their writer meant: each
// case with what stderr says, the exit status, and whether outputs are written.
// {I} stands for the inventory's path.
struct DoubtfulInventoryCase {
    const char* what;
    std::string inventory;
    std::vector<std::string> flags;
    std::string err;
    int exitCode;
    bool written;
};

TEST_F(CalcCommandTest, DoubtfulInventoriesAreWarnedAboutOrFail) {
    const std::vector<DoubtfulInventoryCase> cases = {
        {"no usable phone",
         "x\r\nq\r\n",
         {},
         "{I}:1: symbol 'x' can't be used: no base segment\n"
         "{I}:2: symbol 'q' can't be used: no base segment\n"
         "tarnwick: {I}: not computed: none of its 2 symbols can be used as a phone\n",
         1,
         false},
        {"no usable phone under --strict says so",
         "x\r\n",
         {"--strict"},
         "{I}:1: symbol 'x' can't be used: no base segment\n"
         "tarnwick: {I}: not computed: its one symbol can't be used as a phone\n",
         1,
         false},
        {"an empty file is an empty inventory", "", {}, "{I}: 0 phones, 1 class\n", 0, true},
        {"layout markers alone are an empty inventory",
         "EndOfRow\r\nNoMorePhones\r\nx\r\n",
         {},
         "{I}: 0 phones, 1 class\n",
         0,
         true},
        {"a phone listed twice",
         "p\r\nb\r\np\r\n",
         {},
         "{I}:3: warning: phone 'p' is listed twice (first on line 1)\n{I}: 3 phones, 4 classes\n",
         0,
         true},
        {"two phones with the same feature bundle",
         "p\r\nb\r\np\xCA\xB0\r\n",
         {},
         "{I}:3: warning: phone 'p\xCA\xB0' has the same feature bundle as 'p' (line 1), so the two fall in every "
         "class together\n{I}: 3 phones, 4 classes\n",
         0,
         true},
        {"--quiet keeps the warnings",
         "p\r\np\r\n",
         {"--quiet"},
         "{I}:2: warning: phone 'p' is listed twice (first on line 1)\n",
         0,
         true},
        {"--strict fails a phone listed twice",
         "p\r\nb\r\np\r\n",
         {"--strict"},
         "{I}:3: warning: phone 'p' is listed twice (first on line 1)\n"
         "tarnwick: {I}: not computed: 1 warning (--strict)\n",
         1,
         false},
        {"--strict counts unusable symbols and warnings",
         "x\r\np\r\np\r\np\xCA\xB0\r\n",
         {"--strict", "--quiet"},
         "{I}:1: symbol 'x' can't be used: no base segment\n"
         "{I}:3: warning: phone 'p' is listed twice (first on line 2)\n"
         "{I}:4: warning: phone 'p\xCA\xB0' has the same feature bundle as 'p' (line 2), so the two fall in every "
         "class together\n"
         "tarnwick: {I}: not computed: 1 unusable symbol and 2 warnings (--strict)\n",
         1,
         false},
    };
    for (const DoubtfulInventoryCase& c : cases) {
        const TempFolder results;
        const std::string inventory = tables.Write("doubt.inv", c.inventory);
        const std::string earlier = results.Write("doubt.sbs", "earlier report\r\n");
        const CliResult result = Calc(Args({"--out-dir", results.Path(), "--matrix"}, c.flags, {inventory}));
        std::string expectedErr = c.err;
        for (auto at = expectedErr.find("{I}"); at != std::string::npos; at = expectedErr.find("{I}", at))
            expectedErr.replace(at, 3, inventory);
        EXPECT_EQ(result.err, expectedErr) << c.what;
        EXPECT_EQ(result.exitCode, c.exitCode) << c.what;
        const std::vector<std::string> written = {"doubt.csv", "doubt.sbs", "doubt.stb"};
        EXPECT_EQ(results.Entries(), c.written ? written : std::vector<std::string>{"doubt.sbs"}) << c.what;
        EXPECT_EQ(results.Read("doubt.sbs") == "earlier report\r\n", !c.written) << c.what;
        EXPECT_EQ(result.out.empty(), !c.written) << c.what;
    }
}

TEST_F(CalcCommandTest, ChartCutShortIsAFileError) {
    tables.Write("F.TXT", "voice,NoMoreFeatures\r\np,,-,\r\n");
    const CliResult result = Calc({tables.Write("stops.inv", "p\r\n")});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.err, "tarnwick: " + tables.File("F.TXT") + " line 3: the file ends before NoMoreSegments\n");
}

// Root may write anywhere, so the failing write is a folder where an output goes.
// A failed report stops the run before the table.
TEST_F(CalcCommandTest, OutputThatCantBeWrittenIsAFileError) {
    struct Case {
        std::string option;
        std::string blocked;
        bool tableWritten;
    };
    const std::string inventory = tables.Write("stops.inv", "p\r\nb\r\nm\r\n");
    for (const Case& c : {Case{"--quiet", "stops.sbs", false}, Case{"--heatmap", "stops.svg", true}}) {
        std::filesystem::create_directory(tables.File(c.blocked));
        const CliResult result = Calc({"--quiet", c.option, inventory});
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "tarnwick: " + tables.File(c.blocked) + ": can't replace the file: Is a directory\n");
        EXPECT_EQ(std::filesystem::exists(tables.File("stops.stb")), c.tableWritten) << c.blocked;
        std::filesystem::remove(tables.File(c.blocked));
    }
}

// The largest bundled example at 1, 2 and 3 threads, one inventory and two
// at once: the same files every time.
TEST(CalcThreads, SameFilesWhateverTheThreads) {
    const std::vector<std::string> inventories = {BundledInventory("xhosa"), BundledInventory("hindi")};
    std::vector<std::string> first;
    for (const char* threads : {"1", "2", "3"})
        for (const char* jobs : {"1", "2"}) {
            const TempFolder results;
            const CliResult result =
                RunTarnwick(Args({"calc", "--quiet", "--threads", threads, "-j", jobs, "--out-dir", results.Path()},
                                 BundledTableOptions(), inventories));
            ASSERT_EQ(result.exitCode, 0) << result.err;
            const std::vector<std::string> files = {results.Read("xhosa.sbs"), results.Read("xhosa.stb"),
                                                    results.Read("hindi.sbs"), results.Read("hindi.stb")};
            if (first.empty())
                first = files;
            EXPECT_TRUE(files == first) << "--threads " << threads << " -j " << jobs;
        }
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(std::count(first[1].begin(), first[1].end(), '\n'), 64 * 63 / 2); // a line for each pair of 64 phones
}

TEST_F(CalcCommandTest, UsageErrorsExitWith2) {
    const std::string inventory = tables.Write("stops.inv", "p\r\n");
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{}, "A subcommand is required"},
        {{"calc"}, "INVENTORY is required"},
        {{"calc", "--bogus", inventory}, "--bogus"},
        {{"calc", "-j", "0", inventory}, "-j"},
        {{"calc", "--threads", "0", inventory}, "--threads"},
        {{"calc", "--max-classes", "0", inventory},
         "--max-classes must be a whole number from 1 to 2147483647, not 0\n"},
        {{"calc", "--max-classes=-3", inventory}, "--max-classes must be a whole number from 1 to 2147483647, not -3"},
        {{"calc", "--max-classes", "2.5", inventory},
         "--max-classes must be a whole number from 1 to 2147483647, not 2.5"},
        {{"calc", "--max-classes", "2147483648", inventory}, "from 1 to 2147483647, not 2147483648"},
        {{"calc", "--max-classes", "many", inventory}, "from 1 to 2147483647, not many"},
        {{"calc", "--cluster", inventory}, "--cluster requires --heatmap"},
        {{"frobnicate"}, "A subcommand is required"},
    };
    for (const auto& [args, mention] : cases) {
        const CliResult result = RunTarnwick(args);
        EXPECT_EQ(result.exitCode, 2) << mention;
        EXPECT_THAT(result.err, testing::HasSubstr(mention));
        EXPECT_THAT(result.err, testing::HasSubstr("Run with --help"));
    }
    EXPECT_FALSE(std::filesystem::exists(tables.File("stops.sbs")));
    // The core's sentence as it is, not after CLI11's "--max-classes: ".
    EXPECT_THAT(RunTarnwick({"calc", "--max-classes", "0", inventory}).err, testing::StartsWith("--max-classes must"));
}

TEST(HelpAndVersion, ExitWith0) {
    const CliResult version = RunTarnwick({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, std::string(TARNWICK_VERSION) + "\n");

    const CliResult help = RunTarnwick({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* part : {"Examples:", "tarnwick calc english.inv", "tarnwick calc --heatmap --cluster",
                             "Exit status:", "0  success", "1  input problems reported",
                             "2  a file that can't be read or written", "decimal separator", "unless --strict"})
        EXPECT_THAT(help.out, testing::HasSubstr(part)) << part;

    const CliResult calcHelp = RunTarnwick({"calc", "--help"});
    EXPECT_EQ(calcHelp.exitCode, 0);
    for (const char* part :
         {"--out-dir", "--matrix", "--heatmap", "--cluster", "--classes-tsv", "NAME.classes.tsv", "--summary",
          "--strict", "-j,--jobs", "Examples:", "Exit status:", "FILE:LINE: symbol 'X' can't be used: REASON",
          "FILE:LINE: warning: phone 'X' is listed twice (first on line N)"})
        EXPECT_THAT(calcHelp.out, testing::HasSubstr(part)) << part;
}

} // namespace
} // namespace tarnwick::test
