/*
 * Checks FieldCursor, which reads an InputFile one field at a time. Each Next gives a field's text
 * with the line and column where it starts, then nothing once the file is spent. EndsBefore then
 * places the end of the file and names what was still expected. Error turns that into an
 * InputPastEnd FileError.
 */
#include "tables/FieldCursor.h"
#include "support/ExpectFileError.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarnwick {
namespace {

TEST(FieldCursor, GivesEachFieldWithItsPlaceThenNothing) {
    // The space before cd is skipped, so cd starts at column 5. The blank line gives one empty
    // field at 2:1. The quoted field keeps its comma and starts at its opening quote, after two
    // spaces.
    InputFile file = InputFile::FromText("ab, cd\r\n\r\n  \"e,f\"", "t");
    FieldCursor fields(file);
    const std::vector<std::tuple<std::string, int, int>> expected = {
        {"ab", 1, 1}, {"cd", 1, 5}, {"", 2, 1}, {"e,f", 3, 3}};
    for (const auto& [text, line, column] : expected) {
        const std::optional<Field> field = fields.Next();
        ASSERT_TRUE(field.has_value()) << text;
        EXPECT_EQ(field->text, text);
        EXPECT_EQ(field->line, line) << text;
        EXPECT_EQ(field->column, column) << text;
    }
    EXPECT_FALSE(fields.Next().has_value());
}

// The end is placed just after the last field when it stands on the last
// line, else at the start of the line after it.
TEST(FieldCursor, EndsBeforePlacesTheEndAfterTheLastField) {
    struct Case {
        std::string text;
        int line;
        int column;
    };
    const std::vector<Case> cases = {
        {"", 1, 1},
        {"voice,nasal", 1, 12},
        {"voice,nasal\r\n", 2, 1},
        {"a\r\n\xC9\x99\xCC\x83", 2, 3}, // columns count characters, not bytes
        {"a\rb\r\r", 4, 1},
    };
    for (const Case& c : cases) {
        InputFile file = InputFile::FromText(c.text, "OLDFEAT.TXT");
        FieldCursor fields(file);
        // Drain the cursor first; EndsBefore describes the end the cursor has reached.
        while (fields.Next())
            ;
        const CutShort cut = fields.EndsBefore("NoMoreFeatures");
        EXPECT_EQ(cut.fileName, "OLDFEAT.TXT");
        EXPECT_EQ(cut.line, c.line) << c.text;
        EXPECT_EQ(cut.column, c.column) << c.text;
        EXPECT_EQ(cut.Message(), "the file ends before NoMoreFeatures");
    }
}

TEST(FieldCursor, CutShortErrorIsInputPastEndSayingWhatWasExpected) {
    InputFile file = InputFile::FromText("", "OLDFEAT.TXT");
    FieldCursor fields(file);
    ASSERT_FALSE(fields.Next().has_value());
    // The thrown error names only the line, not the column that the CutShort itself holds.
    EXPECT_FILE_ERROR(throw fields.EndsBefore("NoMoreSegments").Error(), ErrorKind::InputPastEnd,
                      "OLDFEAT.TXT line 1: the file ends before NoMoreSegments");
}

} // namespace
} // namespace tarnwick
