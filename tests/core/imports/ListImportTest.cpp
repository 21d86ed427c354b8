/*
 * Checks the phone-list import: PhonesOfList splits a free-form list into phones, each with its
 * line and column, and refuses entries an inventory can't hold; ImportPhoneList writes the
 * inventory file. InventoryPathOf names that file after the list by giving it a .inv extension.
 */
#include "imports/ListImport.h"
#include "base/FileError.h"
#include "support/CaseName.h"
#include "support/ExpectFileError.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <ostream>

namespace tarnwick {
namespace {

// Keeps only the text of each phone, dropping its position, so whole lists can be compared.
std::vector<std::string> Texts(const std::vector<Field>& phones) {
    std::vector<std::string> texts;
    for (const Field& phone : phones)
        texts.push_back(phone.text);
    return texts;
}

struct ListCase {
    const char* name;
    std::string text;
    std::vector<std::string> phones;

    friend void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }
};

class Lists : public testing::TestWithParam<ListCase> {};

TEST_P(Lists, HoldThesePhones) {
    EXPECT_EQ(Texts(PhonesOfList(GetParam().text, "l.txt")), GetParam().phones);
}

// Spaces, tabs and commas all separate phones, and repeated separators give no empty phone. A #
// starts a comment that runs to the end of the line. Only the exact case of a marker is refused,
// so "none" and "endofrow" are accepted as phones.
INSTANTIATE_TEST_SUITE_P(
    Cases, Lists,
    testing::Values(
        ListCase{"OnePerLine", "p\nt\nk\n", {"p", "t", "k"}},
        ListCase{"SpacesAndTabs", "p t  k\ta\r\n", {"p", "t", "k", "a"}},
        ListCase{"CommentsAndBlankLines", "# stops\r\np b # voiced too\r\n\r\n   \r\n# vowels\r\na", {"p", "b", "a"}},
        ListCase{"CommasSeparateToo", "p, b, m\nt,d,,\tk\n", {"p", "b", "m", "t", "d", "k"}},
        ListCase{"MarkersInOtherCase", "none endofrow\n", {"none", "endofrow"}},
        ListCase{"LoneCarriageReturns", "t\xCA\xB0\rd\xCA\xB1\r", {"t\xCA\xB0", "d\xCA\xB1"}}),
    test::CaseName());

TEST(PhonesOfList, EachPhoneHasItsLineAndColumn) {
    // The comment line and the blank line still count toward line numbers.
    const std::vector<Field> phones = PhonesOfList("# x\n\xC9\xB8 \xCA\x83\n\n  k, \xC9\xA1\n", "l.txt");
    ASSERT_EQ(phones.size(), 4u);
    EXPECT_EQ(std::make_pair(phones[1].line, phones[1].column), std::make_pair(2, 3));
    // On "  k, " the k is at column 3, and the next phone starts at column 6, after the comma and
    // the space.
    EXPECT_EQ(std::make_pair(phones[2].line, phones[2].column), std::make_pair(4, 3));
    EXPECT_EQ(std::make_pair(phones[3].line, phones[3].column), std::make_pair(4, 6));
}

TEST(PhonesOfList, RefusesWhatAnInventoryCantHold) {
    EXPECT_FILE_ERROR(PhonesOfList("p t\nk EndOfRow\n", "l.txt"), ErrorKind::InvalidFileFormat,
                      "l.txt line 2, column 3: an inventory can't hold phone 'EndOfRow': EndOfRow is a layout "
                      "marker, which takes no phone");
    EXPECT_FILE_ERROR(PhonesOfList("p \"t\"\n", "l.txt"), ErrorKind::InvalidFileFormat,
                      "l.txt line 1, column 3: an inventory can't hold phone '\"t\"': it holds a double quote");
    // A list made only of comments and blank lines is refused, not written as an empty inventory.
    EXPECT_FILE_ERROR(PhonesOfList("# nothing yet\n\n", "l.txt"), ErrorKind::InvalidFileFormat,
                      "l.txt: the list holds no phone");
}

TEST(InventoryPathOf, ReplacesTheExtension) {
    // Only an extension on the last path component is replaced: a dot in a folder name is left
    // alone, and a name with no extension gains .inv.
    EXPECT_EQ(InventoryPathOf("dir/hausa.txt"), "dir/hausa.inv");
    EXPECT_EQ(InventoryPathOf("phones"), "phones.inv");
    EXPECT_EQ(InventoryPathOf("a.b/list"), "a.b/list.inv");
    EXPECT_EQ(InventoryPathOf("x.inv"), "x.inv");
}

TEST(ImportPhoneList, WritesTheInventory) {
    test::TempFolder folder;
    const std::string list = folder.Write("hausa.txt", "# Hausa\nb \xC9\x93 m\na\n");
    // The return value is the number of phones. The file gets one phone per line with CRLF, and
    // NoMorePhones comes last.
    EXPECT_EQ(ImportPhoneList(list, folder.File("hausa.inv")), 4u);
    EXPECT_EQ(folder.Read("hausa.inv"), "b\r\n\xC9\x93\r\nm\r\na\r\nNoMorePhones\r\n");
}

TEST(ImportPhoneList, NeverWritesOverTheList) {
    test::TempFolder folder;
    const std::string list = folder.Write("x.inv", "p t k\n");
    // The inventory path is refused even when written with a "/./" step, so paths are compared
    // after resolving such steps; the list file is left untouched.
    for (const std::string& inventory : {list, folder.Path() + "/./x.inv"})
        EXPECT_FILE_ERROR(ImportPhoneList(list, inventory), ErrorKind::BadFileName,
                          inventory + ": would replace the list it is made from");
    EXPECT_EQ(folder.Read("x.inv"), "p t k\n");
}

} // namespace
} // namespace tarnwick
