/*
 * Checks the PHOIBLE import. ImportPhoibleInventories reads a CSV file and returns the inventories
 * a PhoibleSelection chooses, and PhoibleInventoriesOf does the same on a table that is already
 * parsed. A malformed table is refused with an error naming its file, line and column.
 * PhoibleFileName derives a sortable file name from an inventory's id, language name and
 * glottocode, and WritePhoibleInventories writes one such file per inventory. The sample holds two
 * inventories, 2 and 160, each with one marginal phoneme, so every filter visibly keeps or drops
 * something.
 */
#include "imports/PhoibleImport.h"
#include "base/FileError.h"
#include "support/CaseName.h"
#include "support/ExpectFileError.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <ostream>

namespace tarnwick {
namespace {

// Two inventories by hand in PHOIBLE's layout: 2 (!Xóõ; ã marginal; a dialect
// in quotes holding a comma and quotes) and 160 (Hausa; p marginal).
const std::string kSample = std::string(TARNWICK_TEST_DATA) + "/phoible-sample.csv";

// Escaped UTF-8 bytes, so the expected phonemes compare byte for byte with what the import
// returns; kNasalA is the marginal phoneme of inventory 2.
const std::string kNasalA = "a\xCC\x83";
const std::string kClick = "\xC7\x83";

using Listing = std::vector<std::pair<int, std::vector<std::string>>>;

// Reduces each inventory to its id and phoneme list in the order the import returned them, so a
// whole result is checked with one EXPECT_EQ and its order counts.
Listing ListingOf(const std::vector<PhoibleInventory>& inventories) {
    Listing listing;
    for (const PhoibleInventory& inventory : inventories)
        listing.emplace_back(inventory.id, inventory.phonemes);
    return listing;
}

// One run of the selection suite: the selection given to the import and the ids and phonemes it
// must return; an empty listing means nothing is chosen.
struct SelectionCase {
    const char* name;
    PhoibleSelection selection;
    Listing listing;

    // gtest prints a parameter through PrintTo, so a failing case is reported by its name instead
    // of as raw bytes.
    friend void PrintTo(const SelectionCase& c, std::ostream* os) { *os << c.name; }
};

class Selections : public testing::TestWithParam<SelectionCase> {};

TEST_P(Selections, TakeTheseInventoriesAndPhonemes) {
    EXPECT_EQ(ListingOf(ImportPhoibleInventories(kSample, GetParam().selection)), GetParam().listing);
}

// The selection's parts are, by position, the ids, the sources and whether marginal phonemes are
// dropped; empty ids or sources choose all. Results come in id order whatever order the ids are
// given in, and sources match in any letter case. An id and a source must both hold, and inventory
// 2's source is ph, not spa. An unknown id yields an empty result, not an error.
INSTANTIATE_TEST_SUITE_P(
    Cases, Selections,
    testing::Values(
        SelectionCase{"EverythingMarginalToo", {}, {{2, {"t", kClick, kNasalA}}, {160, {"b", "p", "mb", "a"}}}},
        SelectionCase{"MarginalDropped", {{}, {}, true}, {{2, {"t", kClick}}, {160, {"b", "mb", "a"}}}},
        SelectionCase{"OneId", {{160}, {}, false}, {{160, {"b", "p", "mb", "a"}}}},
        SelectionCase{
            "IdsInAnyOrder", {{160, 2}, {}, false}, {{2, {"t", kClick, kNasalA}}, {160, {"b", "p", "mb", "a"}}}},
        SelectionCase{"SourceInAnyCase", {{}, {"SPA"}, false}, {{160, {"b", "p", "mb", "a"}}}},
        SelectionCase{"IdAndSourceBoth", {{2}, {"spa"}, false}, {}}, SelectionCase{"UnknownId", {{7}, {}, false}, {}}),
    test::CaseName());

// Language name, glottocode, ISO 639-3 code and source are checked on the sample's first
// inventory, 2, then the name of the second.
TEST(ImportPhoibleInventories, KeepTheNamesOfTheFirstRecord) {
    const std::vector<PhoibleInventory> inventories = ImportPhoibleInventories(kSample, {});
    ASSERT_EQ(inventories.size(), 2u);
    EXPECT_EQ(inventories[0].languageName, "!X\xC3\xB3\xC3\xB5");
    EXPECT_EQ(inventories[0].glottocode, "taaa1242");
    EXPECT_EQ(inventories[0].iso639_3, "nmn");
    EXPECT_EQ(inventories[0].source, "ph");
    EXPECT_EQ(inventories[1].languageName, "Hausa");
}

// Records of one inventory need not stand together.
TEST(PhoibleInventoriesOf, GathersAnInventoryFromAnywhereInTheTable) {
    // Inventory 5's records are split by a record of 6, yet both come back whole with phonemes in
    // record order; with nothing filtered, the id and phoneme columns suffice.
    const DelimitedTable table = ParseTable("InventoryID,Phoneme\n5,p\n6,k\n5,a\n", "phoible.csv", ',');
    EXPECT_EQ(ListingOf(PhoibleInventoriesOf(table, {})), (Listing{{5, {"p", "a"}}, {6, {"k"}}}));
}

// One malformed table: its text, the selection it is read with, and the exact message expected.
struct BadPhoibleCase {
    const char* name;
    std::string text;
    PhoibleSelection selection;
    std::string message;

    friend void PrintTo(const BadPhoibleCase& c, std::ostream* os) { *os << c.name; }
};

class BadPhoibleTables : public testing::TestWithParam<BadPhoibleCase> {};

// Each case must fail with kind InvalidFileFormat and the given message, checked on the parsed
// table, not on a file.
TEST_P(BadPhoibleTables, AreRefusedWithTheirPlace) {
    const DelimitedTable table = ParseTable(GetParam().text, "phoible.csv", ',');
    EXPECT_FILE_ERROR(PhoibleInventoriesOf(table, GetParam().selection), ErrorKind::InvalidFileFormat,
                      GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadPhoibleTables,
    testing::Values(
        BadPhoibleCase{
            "NoPhonemeColumn", "InventoryID,Segment\n1,p\n", {}, "phoible.csv line 1: the table has no column Phoneme"},
        BadPhoibleCase{"NoMarginalColumnToDropBy",
                       "InventoryID,Phoneme\n1,p\n",
                       {{}, {}, true},
                       "phoible.csv line 1: the table has no column Marginal, which tells the marginal phonemes"},
        BadPhoibleCase{"NoSourceColumnToChooseBy",
                       "InventoryID,Phoneme\n1,p\n",
                       {{}, {"spa"}, false},
                       "phoible.csv line 1: the table has no column Source, which the sources are chosen by"},
        BadPhoibleCase{"IdNotANumber",
                       "InventoryID,Phoneme\n1,p\n1a,b\n",
                       {},
                       "phoible.csv line 3, column 1: InventoryID '1a' is no whole number"},
        BadPhoibleCase{"MarkerAsPhoneme",
                       "Phoneme,InventoryID\np,1\nNone,1\n",
                       {},
                       "phoible.csv line 3, column 1: an inventory can't hold phoneme 'None': None is a layout marker, "
                       "which takes no phone"}),
    test::CaseName());

// The cases vary only the id, language name and glottocode; the remaining inventory fields stay
// empty.
struct FileNameCase {
    const char* name;
    PhoibleInventory inventory;
    std::string fileName;

    friend void PrintTo(const FileNameCase& c, std::ostream* os) { *os << c.name; }
};

class FileNames : public testing::TestWithParam<FileNameCase> {};

TEST_P(FileNames, SortAndSayWhatTheyHold) {
    EXPECT_EQ(PhoibleFileName(GetParam().inventory), GetParam().fileName);
}

// The id is padded to four digits so names sort by id (160 gives 0160, while 12345 keeps five).
// Letters are lowercased and marked ones come out plain, and apostrophes vanish inside a word.
// Other runs of spaces, brackets, slashes or dots become one underscore, with none at either end.
// A part with nothing left, as the empty glottocodes, adds nothing. Long names are cut at 40
// characters: 10+1+10+1+10+1+7 = 40 in the first long case.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileNames,
    testing::Values(
        FileNameCase{"Plain", {160, "Hausa", "haus1257", {}, {}, {}}, "0160_hausa_haus1257.inv"},
        FileNameCase{"MarksAndPunctuation", {2, "!X\xC3\xB3\xC3\xB5", "taaa1242", {}, {}, {}}, "0002_xoo_taaa1242.inv"},
        FileNameCase{
            "WordsAndBrackets", {7, "Ticuna (Tikuna)", "ticu1244", {}, {}, {}}, "0007_ticuna_tikuna_ticu1244.inv"},
        FileNameCase{"ApostrophesAndLetters",
                     {8,
                      "K\xCA\xBC"
                      "iche\xCA\xBC N\xC3\xB8rre",
                      "",
                      {},
                      {},
                      {}},
                     "0008_kiche_norre.inv"},
        FileNameCase{"PathSeparatorsAndDots", {9, "../..", "/etc/passwd", {}, {}, {}}, "0009_etc_passwd.inv"},
        FileNameCase{"NothingLeft", {10, "\xE4\xB8\xAD\xE6\x96\x87", "", {}, {}, {}}, "0010.inv"},
        FileNameCase{"LongIds", {12345, "A", "b", {}, {}, {}}, "12345_a_b.inv"},
        FileNameCase{"LongNamesCut",
                     {11, "Aaaaaaaaaa Bbbbbbbbbb Cccccccccc Dddddddddd Eeeeeeeeee", "", {}, {}, {}},
                     "0011_aaaaaaaaaa_bbbbbbbbbb_cccccccccc_ddddddd.inv"},
        // The 40th character is a gap: cut there, the name ends with no "_".
        FileNameCase{"LongNamesCutAtAGap",
                     {12, "Aaaaaaaaa Bbbbbbbbb Ccccccccc Ddddddddd Eeee", "", {}, {}, {}},
                     "0012_aaaaaaaaa_bbbbbbbbb_ccccccccc_ddddddddd.inv"}),
    test::CaseName());

// The folder a/b does not exist yet and is made; the returned paths come in id order, and
// inventory 160 is written with its marginal p kept.
TEST(WritePhoibleInventories, OneFilePerInventoryInAFolderMadeForThem) {
    test::TempFolder folder;
    const std::vector<std::string> written =
        WritePhoibleInventories(ImportPhoibleInventories(kSample, {}), folder.File("a/b"));
    EXPECT_EQ(written, (std::vector<std::string>{folder.File("a/b/0002_xoo_taaa1242.inv"),
                                                 folder.File("a/b/0160_hausa_haus1257.inv")}));
    // One phoneme per CRLF-ended line in record order, then the NoMorePhones marker.
    EXPECT_EQ(test::ReadFileBytes(written[1]), "b\r\np\r\nmb\r\na\r\nNoMorePhones\r\n");
}

} // namespace
} // namespace tarnwick
