/*
 * Tests InputFile, which splits a file's text into fields. The cases cover commas, the three kinds
 * of line end, quotes and edge spaces, where the end of file falls, the 1-based line and column of
 * each field, how the bytes are decoded and the errors it raises. AllFields calls ReadField until
 * AtEndOfFile, so each FieldSyntax case pins both the fields and the point where reading stops.
 */
#include "tables/InputFile.h"
#include "base/FileError.h"
#include "support/CaseName.h"
#include "support/ExpectFileError.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace tarnwick {
namespace {

// Reads every field until the file ends.
std::vector<std::string> AllFields(const std::string& bytes) {
    // FromText reads from memory. The second argument is the name the errors report, as the error
    // 62 test shows.
    InputFile file = InputFile::FromText(bytes, "test.txt");
    std::vector<std::string> fields;
    // The check comes before each read because ReadField past the end throws error 62.
    while (!file.AtEndOfFile())
        fields.push_back(file.ReadField());
    return fields;
}

struct FieldCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> fields;

    friend void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }
};

class FieldSyntax : public testing::TestWithParam<FieldCase> {};

// Each case compares every field read, in order, including the empty ones.
TEST_P(FieldSyntax, ReadsTheseFields) {
    EXPECT_EQ(AllFields(GetParam().bytes), GetParam().fields);
}

// Unquoted fields lose spaces and tabs at their edges but keep inner ones. A quote opens a quoted
// field only when it comes first; text after the closing quote up to the next comma or line end is
// dropped, and an unclosed quote takes the rest of the file, line ends included. CR, LF and CRLF
// each end a line, so CR CR makes a blank line, and a blank line is one empty field.
INSTANTIATE_TEST_SUITE_P(Cases, FieldSyntax,
                         testing::Values(FieldCase{"OneLineWithCommas", "+,-,0\r\n", {"+", "-", "0"}},
                                         FieldCase{"OneFieldPerLine", "+\r\n-\r\n0\r\n", {"+", "-", "0"}},
                                         FieldCase{"SpacesAroundDropped", "  None \r\n", {"None"}},
                                         FieldCase{"QuotedField", "\"None\"\r\n", {"None"}},
                                         FieldCase{"QuotedComma", "\"a,b\",c\r\n", {"a,b", "c"}},
                                         FieldCase{"QuotedKeepsSpaces", "\" a \"\r\n", {" a "}},
                                         FieldCase{"BlankLineIsEmptyField", "a\r\n\r\nb\r\n", {"a", "", "b"}},
                                         FieldCase{"TwoCommasEncloseEmptyField", "+,,-\r\n", {"+", "", "-"}},
                                         FieldCase{"CommaLastOnLine", "a,\r\nb\r\n", {"a", "", "b"}},
                                         FieldCase{"LastLineWithoutLineEnd", "a\r\nb", {"a", "b"}},
                                         FieldCase{"TrailingBlankLine", "a\r\n\r\n", {"a", ""}},
                                         FieldCase{"LineFeedAlone", "a\nb\n", {"a", "b"}},
                                         FieldCase{"CarriageReturnAlone", "a\rb\r", {"a", "b"}},
                                         FieldCase{"MixedLineEnds", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
                                         FieldCase{"CrCrIsBlankLine", "a\r\rb", {"a", "", "b"}},
                                         FieldCase{"TabsAreSpacesAtEdges", "\ta b\t,c\r\n", {"a b", "c"}},
                                         FieldCase{"InnerSpacesKept", "a  b\r\n", {"a  b"}},
                                         FieldCase{"TextAfterClosingQuoteDropped", "\"a\"xyz,b\r\n", {"a", "b"}},
                                         FieldCase{"SpacesAfterClosingQuoteDropped", "\"a\"  \r\nb\r\n", {"a", "b"}},
                                         FieldCase{"QuoteInsideUnquotedField", "a\"b,c\r\n", {"a\"b", "c"}},
                                         FieldCase{"UnclosedQuoteRunsToEnd", "x,\"a,b\r\nc", {"x", "a,b\r\nc"}},
                                         FieldCase{"QuotedFieldSpansLines", "\"a\r\nb\",c", {"a\r\nb", "c"}},
                                         FieldCase{"OnlySpacesLeftGiveEmptyField", "a\r\n   ", {"a", ""}},
                                         FieldCase{"EmptyQuotedField", "\"\",a", {"", "a"}},
                                         FieldCase{"EmptyFile", "", {}}),
                         test::CaseName());

// The end of file is already true after the last field, with its CRLF still unread, so a final
// line end adds no extra field.
TEST(InputFile, EndOfFileComesRightAfterTheLastField) {
    InputFile file = InputFile::FromText("a\r\n", "t");
    EXPECT_FALSE(file.AtEndOfFile());
    EXPECT_EQ(file.ReadField(), "a");
    EXPECT_TRUE(file.AtEndOfFile());
}

// A blank line after the last one does count: it yields one empty field before the end.
TEST(InputFile, BlankLineAfterLastFieldLeavesOneEmptyField) {
    InputFile file = InputFile::FromText("a\r\n\r\n", "t");
    file.ReadField();
    EXPECT_FALSE(file.AtEndOfFile());
    EXPECT_EQ(file.ReadField(), "");
    EXPECT_TRUE(file.AtEndOfFile());
}

TEST(InputFile, ReadingPastTheEndIsError62WithFileAndLine) {
    InputFile file = InputFile::FromText("a\r\nb\r\n", "chart.txt");
    file.ReadField();
    file.ReadField();
    EXPECT_FILE_ERROR(file.ReadField(), 62, "chart.txt line 3: input past end of file");
    EXPECT_EQ(file.Line(), 3);
}

// Each position is where the field's text starts, after leading spaces. " cd" starts at column 5,
// the blank line is at 2:1, and "  e" at 3:3; the quote after e sits inside an unquoted field and
// opens nothing.
TEST(InputFile, KnowsLineAndColumnOfEachField) {
    InputFile file = InputFile::FromText("ab, cd\r\n\r\n  e\"", "t");
    const std::vector<std::pair<int, int>> expected = {{1, 1}, {1, 5}, {2, 1}, {3, 3}};
    for (const auto& [line, column] : expected) {
        file.ReadField();
        EXPECT_EQ(file.FieldLine(), line);
        EXPECT_EQ(file.FieldColumn(), column);
    }
}

TEST(InputFile, ColumnsCountCharactersNotBytes) {
    // The four bytes before the comma are two characters, so x is at column 4 although it is byte
    // 6.
    InputFile file = InputFile::FromText("\xC9\x99\xCC\x83,x", "t"); // ə̃ is two characters, four bytes
    file.ReadField();
    file.ReadField();
    EXPECT_EQ(file.FieldColumn(), 4);
}

// The same IPA text in three encodings reads the same.
TEST(InputFile, DecodesUtf8Utf8WithBomAndWindows1252Alike) {
    // Fields always come out as UTF-8, whichever of the three encodings the file uses.
    const std::string utf8 = "\xC3\xA9,t\xCA\xB0,\xC3\xB1\r\n"; // é, tʰ, ñ
    const std::string bom = "\xEF\xBB\xBF" + utf8;              // the same with a byte-order mark
    const std::string cp1252 = "\xE9,t\x88,\xF1\r\n";           // 0x88 is the modifier circumflex
    const std::vector<std::string> expected = {"\xC3\xA9", "t\xCA\xB0", "\xC3\xB1"};
    EXPECT_EQ(AllFields(utf8), expected);
    // The byte-order mark is dropped, not read into the first field.
    EXPECT_EQ(AllFields(bom), expected);
    // These bytes are not valid UTF-8, and each one comes out converted to UTF-8.
    EXPECT_EQ(AllFields(cp1252), (std::vector<std::string>{"\xC3\xA9", "t\xCB\x86", "\xC3\xB1"}));
}

TEST(InputFile, Windows1252SpecialRangeMapsToUnicode) {
    // Bytes in the 0x80 to 0x9F range are converted as well, each to a multi-byte UTF-8 sequence.
    EXPECT_EQ(AllFields("\x80\x9F,\x81"), (std::vector<std::string>{"\xE2\x82\xAC\xC5\xB8", "\xC2\x81"}));
}

TEST(InputFile, ReadsFromDiskAndReportsAMissingFile) {
    test::TempFolder folder;
    const std::string path = folder.Write("x.inv", "p,b\r\n");
    // The constructor opens the path, and the second argument is the name that errors report. A
    // missing file throws error 53 from the constructor itself, with the system's message after
    // that name.
    InputFile file(path, "x.inv");
    EXPECT_EQ(file.ReadField(), "p");
    EXPECT_FILE_ERROR(InputFile(folder.File("none.inv"), "none.inv"), 53,
                      "none.inv: can't open the file: No such file or directory");
}

} // namespace
} // namespace tarnwick
