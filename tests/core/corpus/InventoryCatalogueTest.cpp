/*
 * Tests the inventory catalogue: its round trip through a tab-separated file, reading a table
 * whose columns come in any order, refusing a table with no file column, building a catalogue from
 * imported inventories, and choosing an inventory's display name from the catalogue or from its
 * file. The round-trip, import and naming tests share kCatalogue. Its first entry is exactly what
 * CatalogueOf must build from the Hausa import. Its second has an empty Glottocode and a language
 * name holding a tab and quotes.
 */
#include "corpus/InventoryCatalogue.h"

#include "support/CaseName.h"
#include "support/ExpectFileError.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <ostream>

namespace tarnwick {
namespace {

using test::TempFolder;

// A language name a table must quote (a tab and a quote), and one without a Glottocode.
const InventoryCatalogue kCatalogue{{
    {"160", "haus1257", "hau", "Hausa", "spa", "0160_hausa_haus1257.inv"},
    {"2", "", "nmn", "!X\xC3\xB3\xC3\xB5 \"East\"\tdialect", "ph", "0002_xoo.inv"},
}};

// Compares all six fields, so the round trip and import tests catch a change to any one column.
bool operator==(const CatalogueEntry& a, const CatalogueEntry& b) {
    return a.id == b.id && a.glottocode == b.glottocode && a.iso639_3 == b.iso639_3 && a.language == b.language &&
           a.source == b.source && a.file == b.file;
}

// The second entry must come back with its tab, quotes and empty Glottocode intact, so the writer
// must quote what a tab-separated reader would split on.
TEST(InventoryCatalogue, ReadsBackWhatItWrote) {
    const TempFolder folder;
    WriteInventoryCatalogue(kCatalogue, folder.File("inventories.tsv"));
    const std::string text = folder.Read("inventories.tsv");
    // The header is everything before the first newline; this fixes the writer's column names and
    // their order.
    EXPECT_EQ(text.substr(0, text.find('\n')), "id\tglottocode\tiso639_3\tlanguage\tsource\tfile");
    const InventoryCatalogue read = ReadInventoryCatalogue(folder.File("inventories.tsv"));
    ASSERT_EQ(read.entries.size(), 2u);
    EXPECT_TRUE(read.entries[0] == kCatalogue.entries[0]);
    EXPECT_TRUE(read.entries[1] == kCatalogue.entries[1]);
}

// Columns are found by header name, so a comma-separated table with only file and language, plus
// an unknown column, still gives entries. ForFile compares only the last path component:
// "inventories/a.inv" in the table matches "/any/folder/a.inv".
TEST(InventoryCatalogue, TakesColumnsInAnyOrderAndFilesByTheirNameAlone) {
    const TempFolder folder;
    folder.Write("mine.csv", "file,language,extra\ninventories/a.inv,Aa,x\nb.inv,Bb,y\n");
    const InventoryCatalogue read = ReadInventoryCatalogue(folder.File("mine.csv"));
    ASSERT_EQ(read.entries.size(), 2u);
    // Asserted before the dereference below, so a missing match stops the test instead of reading
    // through a null pointer.
    ASSERT_NE(read.ForFile("/any/folder/a.inv"), nullptr);
    EXPECT_EQ(read.ForFile("/any/folder/a.inv")->language, "Aa");
    EXPECT_EQ(read.ForFile("b.inv")->language, "Bb");
    EXPECT_EQ(read.ForFile("c.inv"), nullptr);
}

// An id and a language are not enough: without a file column the reader throws a file error of the
// InvalidFileFormat kind.
TEST(InventoryCatalogue, WithoutAFileColumnIsRefused) {
    const TempFolder folder;
    folder.Write("bad.tsv", "id\tlanguage\n1\tAa\n");
    EXPECT_TRUE(test::ThrowsFileError([&] { ReadInventoryCatalogue(folder.File("bad.tsv")); },
                                      ErrorNumber(ErrorKind::InvalidFileFormat), ""));
}

// The numeric id 160 must become the text "160" and the "out/" folder must be dropped, giving
// exactly kCatalogue's first entry.
TEST(InventoryCatalogue, OfAnImportNamesEachFileWithoutItsFolder) {
    PhoibleInventory hausa;
    hausa.id = 160;
    hausa.languageName = "Hausa";
    hausa.glottocode = "haus1257";
    hausa.iso639_3 = "hau";
    hausa.source = "spa";
    const InventoryCatalogue catalogue = CatalogueOf({hausa}, {"out/0160_hausa_haus1257.inv"});
    ASSERT_EQ(catalogue.entries.size(), 1u);
    EXPECT_TRUE(catalogue.entries[0] == kCatalogue.entries[0]);
}

struct NameCase {
    const char* name;
    std::string file;
    bool withCatalogue;
    InventoryNaming naming;
    std::string expected;

    // Lets the test runner show a case by its name in failures and listings.
    friend void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }
};

class InventoryNames : public testing::TestWithParam<NameCase> {};

TEST_P(InventoryNames, ComeFromTheCatalogueElseTheFile) {
    const NameCase& c = GetParam();
    // With withCatalogue false a null catalogue is passed, so the name can only come from the
    // file.
    EXPECT_EQ(InventoryName(c.file, c.withCatalogue ? &kCatalogue : nullptr, c.naming), c.expected);
}

// The .inv extension is dropped in any case, and other extensions are kept. A catalogue field
// replaces the file name only when the file is catalogued and that field is not empty. For
// example, 0002_xoo.inv has an empty Glottocode, so it falls back to "0002_xoo".
INSTANTIATE_TEST_SUITE_P(
    Cases, InventoryNames,
    testing::Values(
        NameCase{"FileLessFolderAndExtension", "x/0160_hausa_haus1257.inv", true, InventoryNaming::File,
                 "0160_hausa_haus1257"},
        NameCase{"ExtensionInCapitals", "x/Y.INV", false, InventoryNaming::File, "Y"},
        NameCase{"OtherExtensionsKept", "x/list.txt", false, InventoryNaming::Glottocode, "list.txt"},
        NameCase{"Glottocode", "x/0160_hausa_haus1257.inv", true, InventoryNaming::Glottocode, "haus1257"},
        NameCase{"Language", "0160_hausa_haus1257.inv", true, InventoryNaming::Language, "Hausa"},
        NameCase{"Id", "0160_hausa_haus1257.inv", true, InventoryNaming::Id, "160"},
        NameCase{"EmptyFieldFallsBackToTheFile", "0002_xoo.inv", true, InventoryNaming::Glottocode, "0002_xoo"},
        NameCase{"FileNotCatalogued", "other.inv", true, InventoryNaming::Language, "other"},
        NameCase{"NoCatalogue", "0160_hausa_haus1257.inv", false, InventoryNaming::Language, "0160_hausa_haus1257"}),
    test::CaseName());

// Every naming's name reads back to that naming, an unknown name gives nullopt, and the choices
// text lists the four names in this order.
TEST(InventoryNaming, NamesReadBackAndAreListed) {
    for (const InventoryNaming naming :
         {InventoryNaming::File, InventoryNaming::Id, InventoryNaming::Glottocode, InventoryNaming::Language})
        EXPECT_EQ(InventoryNamingNamed(InventoryNamingName(naming)), naming);
    EXPECT_EQ(InventoryNamingNamed("path"), std::nullopt);
    EXPECT_EQ(InventoryNamingChoices(), "file, id, glottocode or language");
}

} // namespace
} // namespace tarnwick
