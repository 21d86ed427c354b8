/*
 * Checks the delimited-table reader: ParseTable splits text into a header and records, each record
 * keeping the line it starts on; SeparatorOf chooses a comma or a tab; ReadDelimitedTable reads a
 * file from disk. The parse cases cover line-end styles, quoting, trimming and skipped rows. The
 * refused cases check the message and position that come with each FileError.
 */
#include "imports/DelimitedTable.h"
#include "base/FileError.h"
#include "support/CaseName.h"
#include "support/ExpectFileError.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <ostream>

namespace tarnwick {
namespace {

using CellRows = std::vector<std::vector<std::string>>;

// The header and the records' fields, as one list of rows.
CellRows AllRows(const DelimitedTable& table) {
    // The header comes first, as if it were row 0.
    CellRows rows{table.header};
    for (const TableRow& row : table.rows)
        rows.push_back(row.fields);
    return rows;
}

struct ParseCase {
    const char* name;
    std::string text;
    char separator;
    CellRows rows;

    friend void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }
};

class Parsing : public testing::TestWithParam<ParseCase> {};

TEST_P(Parsing, GivesTheseRows) {
    EXPECT_EQ(AllRows(ParseTable(GetParam().text, "t", GetParam().separator)), GetParam().rows);
}

// CR, LF and CRLF all end a line, and the last line needs no line end. Spaces outside quotes are
// trimmed, while spaces inside quotes are kept. Blank lines and rows made only of empty fields are
// skipped, but an empty field in any other row is kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, Parsing,
    testing::Values(
        ParseCase{"CsvWithCrLf", "ipa,voi\r\np,-\r\n", ',', {{"ipa", "voi"}, {"p", "-"}}},
        ParseCase{"LastLineWithoutLineEnd", "ipa,voi\np,-", ',', {{"ipa", "voi"}, {"p", "-"}}},
        ParseCase{"LoneCarriageReturns", "ipa,voi\rp,-\r", ',', {{"ipa", "voi"}, {"p", "-"}}},
        ParseCase{"QuotedSeparatorAndDoubledQuote",
                  "a,b\r\n\"x,y\",\"say \"\"hi\"\"\"\r\n",
                  ',',
                  {{"a", "b"}, {"x,y", "say \"hi\""}}},
        ParseCase{"QuotedLineBreak", "a,b\r\n\"two\r\nlines\",c\r\n", ',', {{"a", "b"}, {"two\r\nlines", "c"}}},
        ParseCase{"SpacesAroundUnquotedFieldsDropped", " a , b \r\n p ,\" - \"\r\n", ',', {{"a", "b"}, {"p", " - "}}},
        ParseCase{"SpacesAfterAClosingQuoteDropped", "a,b\r\n\"p\" ,\"+\" \r\n", ',', {{"a", "b"}, {"p", "+"}}},
        ParseCase{
            "ContourInTabSeparatedText", "segment\tnasal\r\nmb\t+,-\r\n", '\t', {{"segment", "nasal"}, {"mb", "+,-"}}},
        ParseCase{"EmptyFirstHeaderCell", "\tvoi\tnas\r\np\t-\t-\r\n", '\t', {{"", "voi", "nas"}, {"p", "-", "-"}}},
        ParseCase{"BlankLinesAndEmptyRowsSkipped", "\r\na,b\r\n\r\n,\r\np,+\r\n\r\n", ',', {{"a", "b"}, {"p", "+"}}},
        ParseCase{"EmptyFieldsKept", "a,b,c\r\n,,x\r\n", ',', {{"a", "b", "c"}, {"", "", "x"}}}),
    test::CaseName());

TEST(ParseTable, RecordsKeepTheLineTheyBeginOn) {
    const DelimitedTable table = ParseTable("\r\na,b\r\n\"1\r\n2\",x\r\n\r\np,q\r\n", "t", ',');
    EXPECT_EQ(table.headerLine, 2);
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[0].line, 3);
    EXPECT_EQ(table.rows[1].line, 6);
}

struct BadTableCase {
    const char* name;
    std::string text;
    std::string message;

    friend void PrintTo(const BadTableCase& c, std::ostream* os) { *os << c.name; }
};

class BadTables : public testing::TestWithParam<BadTableCase> {};

TEST_P(BadTables, AreRefusedWithTheirPlace) {
    EXPECT_FILE_ERROR(ParseTable(GetParam().text, "t.csv", ','), ErrorKind::InvalidFileFormat, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadTables,
    testing::Values(
        BadTableCase{"QuoteNeverCloses", "a,b\r\np,\"+\r\n",
                     "t.csv line 2, column 3: the quoted field that begins here has no "
                     "closing quote"},
        BadTableCase{
            "TextAfterTheClosingQuote", "a,b\r\n\xC9\xB8,\"+\"x\r\n",
            "t.csv line 2, column 6: text after the closing quote of a field; a quote inside a quoted field is "
            "written twice (\"\")"},
        BadTableCase{"TooFewFields", "a,b,c\r\np,+,-\r\nb,+\r\n",
                     "t.csv line 3: the record has 2 fields, but the header has 3 fields"},
        BadTableCase{"TooManyFields", "a,b\r\np,+,-\r\n",
                     "t.csv line 2: the record has 3 fields, but the header has 2 fields"},
        BadTableCase{"NothingButBlankLines", "\r\n\r\n", "t.csv: the file holds no table"}),
    test::CaseName());

// A .tsv, .tab or .csv extension, in any case, decides the separator regardless of the text. Any
// other name goes by the first line alone: a tab there means tab even when a later cell holds a
// comma, and no tab there means comma.
TEST(SeparatorOf, TheNameDecidesElseTheFirstLine) {
    EXPECT_EQ(SeparatorOf("a.tsv", "x,y"), '\t');
    EXPECT_EQ(SeparatorOf("a.TAB", "x,y"), '\t');
    EXPECT_EQ(SeparatorOf("a.CSV", "x\ty"), ',');
    EXPECT_EQ(SeparatorOf("features.txt", "\tvoi\tnas\r\np\t-,+\t-"), '\t');
    EXPECT_EQ(SeparatorOf("features.txt", "ipa,voi\r\np\t-"), ',');
}

TEST(ReadDelimitedTable, ReadsUtf16AsSpreadsheetsSaveUnicodeText) {
    test::TempFolder folder;
    // The bytes FF FE start little-endian UTF-16, and each ASCII character is followed by a zero
    // byte.
    std::string bytes = "\xFF\xFE";
    for (const char c : std::string("a\tb\r\np\t+\r\n"))
        bytes += std::string{c, '\0'};
    const DelimitedTable table = ReadDelimitedTable(folder.Write("features.txt", bytes));
    EXPECT_EQ(AllRows(table), (CellRows{{"a", "b"}, {"p", "+"}}));
}

TEST(ReadDelimitedTable, AMissingFileIsAFileError) {
    test::TempFolder folder;
    EXPECT_FILE_ERROR(ReadDelimitedTable(folder.File("none.csv")), ErrorKind::FileNotFound, "");
}

} // namespace
} // namespace tarnwick
