// Inputs as researchers bring them: files saved as UTF-16, tables made for
// another chart, typing mistakes, outputs they protected.
#include "CliRun.h"
#include "support/Fixtures.h"
#include "support/Tables.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

namespace tarnwick::test {
namespace {

// "p\r\nb\r\nm\r\n" in UTF-16 with a byte-order mark, little- or big-endian.
std::string Utf16(bool bigEndian) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char c : std::string("p\r\nb\r\nm\r\n")) {
        bytes += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
    }
    return bytes;
}

TEST(RealInput, Utf16InventoriesReadLikeTheirUtf8Twin) {
    for (const bool bigEndian : {false, true}) {
        const TableFolder folder;
        const std::string inventory = folder.Write("stops.inv", Utf16(bigEndian));
        const CliResult result = RunTarnwick(Args({"calc", "--quiet"}, folder.Options(), {inventory}));
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(folder.Read("stops.sbs"), kVoiceNasalSonorantReport) << bigEndian;
        EXPECT_EQ(folder.Read("stops.stb"), kVoiceNasalSonorantTable) << bigEndian;
    }
}

TEST(RealInput, ATableMadeForAnotherChartStopsBeforeComputing) {
    const TableFolder folder(kStopsChart, ReadFileBytes(BundledTable()));
    const std::string inventory = folder.Write("stops.inv", "p\r\nb\r\nm\r\n");
    const CliResult result = RunTarnwick(Args({"calc", "--quiet"}, folder.Options(), {inventory}));
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.err, "tarnwick: " + folder.File("D.TXT") +
                              ": 28 values per diacritic, but the chart has 3 "
                              "features\n");
    EXPECT_FALSE(std::filesystem::exists(folder.File("stops.sbs")));
}

TEST(RealInput, TypingMistakesGetAHint) {
    const TableFolder folder(ReadFileBytes(BundledChart()), ReadFileBytes(BundledTable()));
    const std::string inventory =
        folder.Write("mistakes.inv", "k'\r\na:\r\nt\xCD\x9C\xCA\x83\r\nnomorephones\r\np\r\n");
    const CliResult result = RunTarnwick(Args({"calc", "--quiet"}, folder.Options(), {inventory}));
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err,
              inventory +
                  ":1: symbol 'k'' can't be used: character U+0027 APOSTROPHE is no diacritic; write 'k\xCA\xBC': "
                  "U+0027 APOSTROPHE looks like U+02BC MODIFIER LETTER APOSTROPHE\n" +
                  inventory +
                  ":2: symbol 'a:' can't be used: character U+003A COLON is no diacritic; write 'a\xCB\x90': "
                  "U+003A COLON looks like U+02D0 MODIFIER LETTER TRIANGULAR COLON\n" +
                  inventory +
                  ":3: symbol 't\xCD\x9C\xCA\x83' can't be used: character U+035C COMBINING DOUBLE BREVE "
                  "BELOW is no diacritic; write 't\xCD\xA1\xCA\x83': U+035C COMBINING DOUBLE BREVE BELOW "
                  "looks like U+0361 COMBINING DOUBLE INVERTED BREVE\n" +
                  inventory +
                  ":4: symbol 'nomorephones' can't be used: character U+006F LATIN SMALL LETTER O is no diacritic; "
                  "write the marker as "
                  "NoMorePhones: letter case counts\n");
}

TEST(RealInput, AReadOnlyOutputIsRefusedAndKept) {
    const TableFolder folder;
    const std::string inventory = folder.Write("stops.inv", "p\r\nb\r\nm\r\n");
    folder.Write("stops.stb", "protected\r\n");
    ASSERT_EQ(::chmod(folder.File("stops.stb").c_str(), 0444), 0);
    const CliResult result = RunTarnwick(Args({"calc", "--quiet"}, folder.Options(), {inventory}));
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_THAT(result.err,
                testing::HasSubstr(folder.File("stops.stb") + ": can't replace the file: Permission denied"));
    EXPECT_EQ(folder.Read("stops.stb"), "protected\r\n");
}

} // namespace
} // namespace tarnwick::test
