/*
 * Tests LoadInventory, which reads an inventory file from Tables::InventoryDir and turns each
 * symbol into a PhoneCode: the base segment's number, then the numbers of up to two diacritics
 * matched against SegmentNames and Diacritics. Layout markers take no number. Each unusable symbol
 * is shown in one of the person's error windows with its place and then skipped, and LoadInventory
 * returns how many were skipped. The fixture writes the text to a fresh x.inv on each Load, so one
 * test can load several times.
 */
#include "tables/LoadInventory.h"
#include "base/FileError.h"
#include "support/CharacterNames.h"
#include "support/ExpectFileError.h"
#include "support/ScriptedPerson.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

// Segments p b m, diacritics h (aspirated) and : (long).
Tables AspiratedLongTables() {
    Tables tables;
    tables.SegmentNames = {"", "p", "b", "m"};
    tables.Diacritics = {DiacriticRec{}, DiacriticRec{"asp", "h", "superscript", {}, {}},
                         DiacriticRec{"long", ":", "modifier", {}, {}}};
    return tables;
}

class LoadInventoryTest : public testing::Test {
protected:
    // Loads the text as an inventory file; returns the codes of phones 1..NumPhones().
    std::vector<PhoneCode> Load(const std::string& text) {
        folder.Write("x.inv", text);
        tables.InventoryDir = folder.Path();
        skipped = LoadInventory(tables, "x.inv", person);
        // Inventory[0] is a filler, so the phones' codes start at index 1.
        return {tables.Inventory.begin() + 1, tables.Inventory.end()};
    }

    test::TempFolder folder;
    test::ScriptedPerson person;
    Tables tables = AspiratedLongTables();
    int skipped = 0;
};

TEST_F(LoadInventoryTest, EncodesEverySymbolInFileOrder) {
    // A code is the base segment, then the diacritics in the order written, with 0 for an unused
    // slot. m:h is {3, 2, 1}: m is segment 3, : is diacritic 2 and h is diacritic 1.
    EXPECT_EQ(Load("p\r\nbh\r\nm:h\r\nNoMorePhones\r\n"), (std::vector<PhoneCode>{{1, 0, 0}, {2, 1, 0}, {3, 2, 1}}));
    EXPECT_EQ(tables.NumPhones(), 3);
    EXPECT_EQ(tables.InventoryFile, "x.inv");
    EXPECT_EQ(tables.Inventory[0], (PhoneCode{0, 0, 0}));
    EXPECT_EQ(tables.WrittenSymbols, (std::vector<std::string>{"", "p", "bh", "m:h"}));
}

// Each layout marker is passed over silently: a misspelt one would be an
// unusable symbol, reported and skipped.
TEST_F(LoadInventoryTest, MarkersTakeNoNumber) {
    // EndOfConsonants and EndOfOthers are markers as well, and the last symbol needs no end
    // marker.
    EXPECT_EQ(Load("p,EndOfRow,None,b\r\nEndOfConsonants\r\nEndOfOthers\r\nm"),
              (std::vector<PhoneCode>{{1, 0, 0}, {2, 0, 0}, {3, 0, 0}}));
    EXPECT_EQ(tables.WrittenSymbols, (std::vector<std::string>{"", "p", "b", "m"}));
    EXPECT_EQ(skipped, 0);
    EXPECT_TRUE(person.errorWindows.empty());
}

TEST_F(LoadInventoryTest, CountsPhones) {
    const std::vector<std::pair<std::string, int>> cases = {
        {"", 0},                          // empty file
        {"EndOfRow,None\r\n", 0},         // markers only
        {"NoMorePhones,p,b", 0},          // ends at once
        {"p,p", 2},                       // nothing is merged
        {"p,NoMorePhones,\"unclosed", 1}, // nothing after the end marker is read
        {"p\r\n", 1},                     // no end marker needed
    };
    for (const auto& [text, phones] : cases) {
        // Each Load runs on the same fixture, so each case also shows that the previous inventory
        // is replaced.
        Load(text);
        EXPECT_EQ(tables.NumPhones(), phones) << text;
        EXPECT_EQ(tables.Inventory.size(), static_cast<std::size_t>(phones) + 1) << text;
    }
    EXPECT_TRUE(person.errorWindows.empty());
}

TEST_F(LoadInventoryTest, MarkerInOtherCaseIsASymbol) {
    // Markers match only in their exact case. endofrow is parsed as a symbol, fails and is
    // reported.
    Load("p,endofrow");
    ASSERT_EQ(person.errorWindows.size(), 1u);
    EXPECT_EQ(person.errorWindows[0].symbol, "endofrow");
}

TEST_F(LoadInventoryTest, UnusableSymbolsAreReportedWithTheirPlaceAndSkipped) {
    // Traced: x has no base segment, bq's q is no diacritic, the blank line is an empty symbol,
    // and ph:h has three diacritics for two slots. That makes four skipped, leaving p and m.
    EXPECT_EQ(Load("p\r\nx\r\n  bq,m\r\n\r\nph:h\r\n"), (std::vector<PhoneCode>{{1, 0, 0}, {3, 0, 0}}));
    EXPECT_EQ(skipped, 4);
    EXPECT_EQ(tables.WrittenSymbols, (std::vector<std::string>{"", "p", "m"})); // skipped symbols take no slot
    ASSERT_EQ(person.errorWindows.size(), 4u);
    const auto& windows = person.errorWindows;
    EXPECT_EQ(windows[0].symbol, "x");
    EXPECT_EQ(windows[0].reason, "no base segment");
    EXPECT_EQ(windows[0].place.fileName, "x.inv");
    EXPECT_EQ(windows[0].place.line, 2);
    EXPECT_EQ(windows[1].symbol, "bq");
    EXPECT_EQ(windows[1].reason, "character " + test::Named("U+0071", "LATIN SMALL LETTER Q") + " is no diacritic");
    EXPECT_EQ(windows[1].place.line, 3);
    // The column is that of q within the line: the two leading spaces are dropped, so b is at
    // column 3.
    EXPECT_EQ(windows[1].place.column, 3);
    EXPECT_EQ(windows[2].symbol, "");
    EXPECT_EQ(windows[2].place.line, 4);
    EXPECT_EQ(windows[3].reason, "more diacritics than the table has slots");
}

TEST_F(LoadInventoryTest, ReplacesTheWholeInventory) {
    Load("p,b,m");
    Load("m");
    EXPECT_EQ(tables.NumPhones(), 1);
    // The second load leaves only m.
    EXPECT_EQ(tables.Inventory[1], (PhoneCode{3, 0, 0}));
}

TEST_F(LoadInventoryTest, SymbolInQuotesMayHoldAComma) {
    tables.SegmentNames.push_back("p,q");
    // The segment name itself holds a comma, which only a quoted field can carry. The spaces
    // outside the quotes are dropped.
    EXPECT_EQ(Load("  \"p,q\"  ,  b  "), (std::vector<PhoneCode>{{4, 0, 0}, {2, 0, 0}}));
}

TEST_F(LoadInventoryTest, MissingFileIsAnError) {
    tables.InventoryDir = folder.Path();
    // The error names the file as it was given, not its full path under InventoryDir.
    EXPECT_FILE_ERROR(LoadInventory(tables, "gone.inv", person), ErrorKind::FileNotFound,
                      "gone.inv: can't open the file: No such file or directory");
}

} // namespace
} // namespace tarnwick
