/*
 * Tests that WrittenField quotes a field only when the reader would otherwise change or split it,
 * and that InputFile reads each written field back unchanged. FieldProblem names the text that no
 * field can hold at all.
 */
#include "tables/FieldWriter.h"
#include "support/CaseName.h"
#include "tables/InputFile.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace tarnwick {
namespace {

// One parameter set for the round trip. PrintTo makes gtest show only the case name in failure
// output, not the raw bytes.
struct WrittenCase {
    const char* name;
    std::string text;
    std::string written;

    friend void PrintTo(const WrittenCase& c, std::ostream* os) { *os << c.name; }
};

class WrittenFieldCases : public testing::TestWithParam<WrittenCase> {};

// Written, then read back between two other fields, the text is the same.
TEST_P(WrittenFieldCases, ReadsBackAsWritten) {
    const WrittenCase& c = GetParam();
    EXPECT_EQ(WrittenField(c.text), c.written);
    // The written field is framed by "a," and ",b" so that a comma or edge space leaking out of it
    // would show up as a wrong neighbour field.
    InputFile file = InputFile::FromText("a," + WrittenField(c.text) + ",b\r\n", "f.txt");
    EXPECT_EQ(file.ReadField(), "a");
    EXPECT_EQ(file.ReadField(), c.text);
    EXPECT_EQ(file.ReadField(), "b");
}

// The space at the start and the tab at the end need quotes because the reader drops spaces and
// tabs at a field's edges. An inner space and bytes above 0x7F stay unquoted.
INSTANTIATE_TEST_SUITE_P(Cases, WrittenFieldCases,
                         testing::Values(WrittenCase{"Plain", "t\xCD\xA1s", "t\xCD\xA1s"},
                                         WrittenCase{"Empty", "", "\"\""}, WrittenCase{"Comma", "a,b", "\"a,b\""},
                                         WrittenCase{"SpaceAtTheStart", " a", "\" a\""},
                                         WrittenCase{"TabAtTheEnd", "a\t", "\"a\t\""},
                                         WrittenCase{"SpaceInside", "a b", "a b"}),
                         test::CaseName());

// At the start of a file a byte-order mark would be taken for the encoding's.
TEST(WrittenField, AByteOrderMarkFirstInTheFileIsKept) {
    const std::string text = "\xEF\xBB\xBFp";
    // Quoting puts a quote before the mark, so the reader no longer meets it as the file's first
    // bytes. It then keeps the mark as text instead of dropping it.
    EXPECT_EQ(WrittenField(text), "\"" + text + "\"");
    InputFile file = InputFile::FromText(WrittenField(text) + "\r\n", "f.txt");
    EXPECT_EQ(file.ReadField(), text);
}

TEST(FieldProblem, AQuoteOrALineBreakCantBeInAField) {
    // FieldProblem returns a reason for text that can't be written and std::nullopt otherwise. A
    // lone CR counts as a line break because the reader ends a line at CR too.
    EXPECT_EQ(FieldProblem("a\"b"), "it holds a double quote");
    EXPECT_EQ(FieldProblem("a\nb"), "it holds a line break");
    EXPECT_EQ(FieldProblem("a\rb"), "it holds a line break");
    EXPECT_EQ(FieldProblem("a, b"), std::nullopt);
}

} // namespace
} // namespace tarnwick
