// tarnwick import: charts and inventories from the tables people have, and
// calc on what they make.
#include "CliRun.h"
#include "support/Fixtures.h"
#include "support/Tables.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace tarnwick::test {
namespace {

const std::string kPhoibleSample = std::string(TARNWICK_TEST_DATA) + "/phoible-sample.csv";

// The chart of kStopsChart as a spreadsheet saves it.
const std::string kStopsCsv = "ipa,voice,nasal,sonorant\r\np,-,-,-\r\nb,+,-,-\r\nm,+,+,+\r\n";

TEST(ImportChart, WritesTheChartAndAnEmptyDiacriticTable) {
    const TempFolder folder;
    const std::string table = folder.Write("stops.csv", kStopsCsv);
    const std::string out = folder.File("chart");
    const CliResult result = RunTarnwick({"import", "chart", table, "--out", out});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, out + "/OLDFEAT.TXT\n" + out + "/DIACRITICS.TXT\n");
    EXPECT_EQ(result.err, out + "/OLDFEAT.TXT: 3 features, 3 segments\n");
    EXPECT_EQ(folder.Read("chart/OLDFEAT.TXT"), "voice,nasal,sonorant\r\nNoMoreFeatures\r\n"
                                                "p,\"\",-,-,-,\"\"\r\n"
                                                "b,\"\",+,-,-,\"\"\r\n"
                                                "m,\"\",+,+,+,\"\"\r\n"
                                                "NoMoreSegments\r\n");
    EXPECT_EQ(folder.Read("chart/DIACRITICS.TXT"), "EndOfRequirements\r\n");
}

// The imported chart and an imported list give the very report and table of
// the chart written by hand.
TEST(ImportChart, CalcOnAnImportedListWithAnImportedChart) {
    const TempFolder folder;
    const std::string chartDir = folder.File("chart");
    ASSERT_EQ(RunTarnwick({"import", "chart", folder.Write("stops.csv", kStopsCsv), "--out", chartDir}).exitCode, 0);
    const CliResult list = RunTarnwick({"import", "list", folder.Write("stops.txt", "# stops\np, b, m\n")});
    ASSERT_EQ(list.exitCode, 0) << list.err;
    EXPECT_EQ(list.out, folder.File("stops.inv") + "\n");
    EXPECT_EQ(list.err, folder.File("stops.inv") + ": 3 phones\n");
    const CliResult calc = RunTarnwick({"calc", "--quiet", "--features", chartDir + "/OLDFEAT.TXT", "--diacritics",
                                        chartDir + "/DIACRITICS.TXT", folder.File("stops.inv")});
    EXPECT_EQ(calc.exitCode, 0) << calc.err;
    EXPECT_EQ(folder.Read("stops.sbs"), kVoiceNasalSonorantReport);
    EXPECT_EQ(folder.Read("stops.stb"), kVoiceNasalSonorantTable);
}

// The imported table holds no diacritic: a phone with a mark is refused, the
// table named as the reason.
TEST(ImportChart, AMarkOnAnImportedChartNamesTheEmptyTable) {
    const TempFolder folder;
    const std::string chartDir = folder.File("chart");
    ASSERT_EQ(RunTarnwick({"import", "chart", folder.Write("stops.csv", kStopsCsv), "--out", chartDir}).exitCode, 0);
    const std::string inventory = folder.Write("stops.inv", "p\r\np\xCA\xB0\r\n");
    const std::string table = chartDir + "/DIACRITICS.TXT";
    const CliResult calc =
        RunTarnwick({"calc", "--quiet", "--features", chartDir + "/OLDFEAT.TXT", "--diacritics", table, inventory});
    EXPECT_EQ(calc.exitCode, 0);
    EXPECT_EQ(calc.err, inventory +
                            ":2: symbol 'p\xCA\xB0' can't be used: character U+02B0 MODIFIER LETTER SMALL H is "
                            "no diacritic; the diacritic table " +
                            table + " defines no diacritics\n");
}

// An inventory from PHOIBLE's table, with a chart from a table with contours.
TEST(ImportPhoible, CalcOnAnImportedInventoryWithAnImportedChart) {
    const TempFolder folder;
    const std::string chart = folder.Write("features.tsv", "segment\tnasal\tsonorant\tsyllabic\n"
                                                           "b\t-\t-\t-\nmb\t+,-\t+,-\t-\nm\t+\t+\t-\na\t-\t+\t+\n");
    ASSERT_EQ(RunTarnwick({"import", "chart", chart, "--out", folder.Path()}).exitCode, 0);
    const CliResult phoible = RunTarnwick(
        {"import", "phoible", kPhoibleSample, "--out-dir", folder.File("inv"), "--id", "160", "--drop-marginal"});
    ASSERT_EQ(phoible.exitCode, 0) << phoible.err;
    const std::string inventory = folder.File("inv/0160_hausa_haus1257.inv");
    EXPECT_EQ(phoible.out, inventory + "\n" + folder.File("inv/inventories.tsv") + "\n");
    EXPECT_EQ(phoible.err, "1 inventory written to " + folder.File("inv") + "\n");
    const CliResult calc = RunTarnwick(
        {"calc", "--features", folder.File("OLDFEAT.TXT"), "--diacritics", folder.File("DIACRITICS.TXT"), inventory});
    EXPECT_EQ(calc.exitCode, 0) << calc.err;
    // b mb a, marginal p left out. mb, neither nasal nor oral, sonorant nor
    // obstruent, is in one class only, -syllabic with b: {b a} {a} {b} {b mb},
    // and +nasal's empty one.
    EXPECT_EQ(calc.err, inventory + ": 3 phones, 5 classes\n");
    EXPECT_EQ(folder.Read("inv/0160_hausa_haus1257.stb"), "b mb 1/3 = 0.3333333\r\nb a 1/4 = 0.25\r\nmb a 0/3 = 0\r\n");
}

TEST(ImportPhoible, WritesEveryInventoryAndSaysWhichIdIsMissing) {
    const TempFolder folder;
    const CliResult all = RunTarnwick({"import", "phoible", kPhoibleSample, "--out-dir", folder.Path()});
    EXPECT_EQ(all.exitCode, 0) << all.err;
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"0002_xoo_taaa1242.inv", "0160_hausa_haus1257.inv",
                                                          "inventories.tsv"}));
    EXPECT_EQ(all.err, "2 inventories written to " + folder.Path() + "\n");
    EXPECT_EQ(folder.Read("0002_xoo_taaa1242.inv"), "t\r\n\xC7\x83\r\na\xCC\x83\r\nNoMorePhones\r\n");

    const CliResult missing =
        RunTarnwick({"import", "phoible", kPhoibleSample, "--out-dir", folder.Path(), "--id", "2", "--id", "9999"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err,
              "tarnwick: " + kPhoibleSample + ": no inventory 9999\n1 inventory written to " + folder.Path() + "\n");
}

// The catalogue names each file's inventory; an import of one inventory into
// the folder again replaces that one's entry and keeps the other's.
TEST(ImportPhoible, CataloguesTheFilesWritten) {
    const TempFolder folder;
    const std::string kHeader = "id\tglottocode\tiso639_3\tlanguage\tsource\tfile\n";
    const std::string kXoo = "2\ttaaa1242\tnmn\t!X\xC3\xB3\xC3\xB5\tph\t0002_xoo_taaa1242.inv\n";
    const std::string kHausa = "160\thaus1257\thau\tHausa\tspa\t0160_hausa_haus1257.inv\n";
    ASSERT_EQ(RunTarnwick({"import", "phoible", kPhoibleSample, "--out-dir", folder.Path(), "--id", "160"}).exitCode,
              0);
    EXPECT_EQ(folder.Read("inventories.tsv"), kHeader + kHausa);
    ASSERT_EQ(RunTarnwick({"import", "phoible", kPhoibleSample, "--out-dir", folder.Path()}).exitCode, 0);
    ASSERT_EQ(RunTarnwick({"import", "phoible", kPhoibleSample, "--out-dir", folder.Path(), "--id", "2"}).exitCode,
              0);
    EXPECT_EQ(folder.Read("inventories.tsv"), kHeader + kXoo + kHausa);
}

struct FailureCase {
    const char* name;
    std::vector<std::string> args; // FOLDER stands for the test's folder
    int exitCode;
    std::string err;
};

// Problems in the input exit 1 with their place; files that can't be read or
// written and usage errors exit 2; nothing is written either way.
TEST(Import, FailuresSayWhereAndWriteNothing) {
    const TempFolder folder;
    folder.Write("bad.csv", "ipa,voice\np,+\nb,yes\n");
    folder.Write("x.inv", "p b\n");
    folder.Write("markers.txt", "p\nNoMorePhones\n");
    const std::vector<FailureCase> cases = {
        {"BadValue",
         {"chart", "FOLDER/bad.csv", "--out", "FOLDER/out"},
         1,
         "tarnwick: FOLDER/bad.csv line 3, column 2: 'yes' is no value of feature 'voice' for segment 'b'; write +, "
         "-, 0, a contour such as -,+, NA or nothing\n"},
        {"MissingTable",
         {"chart", "FOLDER/none.csv", "--out", "FOLDER/out"},
         2,
         "tarnwick: FOLDER/none.csv: can't open the file: No such file or directory\n"},
        {"NoOutFolder", {"chart", "FOLDER/bad.csv"}, 2, "--out is required"},
        {"ListOverItself",
         {"list", "FOLDER/x.inv"},
         2,
         "tarnwick: FOLDER/x.inv: would replace the list it is made from\n"},
        {"MarkerInList",
         {"list", "FOLDER/markers.txt", "--out", "FOLDER/out/m.inv"},
         1,
         "tarnwick: FOLDER/markers.txt line 2, column 1: an inventory can't hold phone 'NoMorePhones': "
         "NoMorePhones ends the inventory\n"},
        {"NoSuchInventory",
         {"phoible", kPhoibleSample, "--out-dir", "FOLDER/out", "--source", "upsid"},
         1,
         "tarnwick: " + kPhoibleSample + ": no inventory to write\n"},
        {"NoKind", {}, 2, "A subcommand is required"},
    };
    const auto expand = [&](std::string text) {
        for (std::size_t at = text.find("FOLDER"); at != std::string::npos; at = text.find("FOLDER"))
            text.replace(at, 6, folder.Path());
        return text;
    };
    for (const FailureCase& c : cases) {
        std::vector<std::string> args{"import"};
        for (const std::string& arg : c.args)
            args.push_back(expand(arg));
        const CliResult result = RunTarnwick(args);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.name;
        EXPECT_THAT(result.err, testing::HasSubstr(expand(c.err))) << c.name;
        EXPECT_EQ(result.out, "") << c.name;
    }
    EXPECT_FALSE(std::filesystem::exists(folder.File("out")));
    EXPECT_EQ(folder.Read("x.inv"), "p b\n");
}

} // namespace
} // namespace tarnwick::test
