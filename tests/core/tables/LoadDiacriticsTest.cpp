/*
 * Tests ReadDiacritics and LoadDiacritics. A diacritic table holds records of name, symbol,
 * placement word and one requirement value per feature, up to EndOfRequirements, and then one
 * effect block per diacritic in record order. ReadDiacritics takes the feature count from the
 * Tables it fills, so Read sizes FeatureNames first. Diacritics and each value vector are used
 * from index 1, with index 0 as a filler.
 */
#include "tables/LoadDiacritics.h"
#include "base/FileError.h"
#include "support/ScriptedPerson.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

Tables Read(int numFeatures, const std::string& table) {
    Tables tables;
    // FeatureNames has a slot 0, so n features need n+1 entries. The names themselves stay empty,
    // since only their count matters here.
    tables.FeatureNames.resize(static_cast<std::size_t>(numFeatures) + 1);
    InputFile file = InputFile::FromText(table, "DIACRITICS.TXT");
    ReadDiacritics(tables, file);
    return tables;
}

TEST(ReadDiacritics, ReadsRecordsAndEffectBlocks) {
    const Tables tables = Read(2, "aspirated,\xCA\xB0,superscript,+,None\r\n"
                                  "voiceless,\xCC\xA5,subscript,None,-\r\n"
                                  "EndOfRequirements\r\n"
                                  "+,None\r\n"
                                  "None,-\r\n");
    // EndOfRequirements comes after two records, so there are two diacritics, and the two lines
    // after it are their effect blocks.
    ASSERT_EQ(tables.NumDiacritics(), 2);
    const DiacriticRec& h = tables.Diacritics[1];
    EXPECT_EQ(h.Name, "aspirated");
    EXPECT_EQ(h.Symbol, "\xCA\xB0");
    EXPECT_EQ(h.Kind, "superscript");
    // The vectors are indexed by feature from 1, with 0 at index 0: + is 1, - is -1 and None is 9.
    EXPECT_EQ(h.Requirements, (std::vector<int>{0, 1, 9}));
    EXPECT_EQ(h.Effects, (std::vector<int>{0, 1, 9}));
    EXPECT_EQ(tables.Diacritics[2].Effects, (std::vector<int>{0, 9, -1}));
}

TEST(ReadDiacritics, ValueTokens) {
    // Only the exact tokens None, + and - store a nonzero value. 0, another case, an empty field
    // and a number all give 0, and the field reader strips the quotes before the token is matched.
    const std::vector<std::pair<std::string, int>> cases = {{"None", 9}, {"+", 1}, {"-", -1}, {"0", 0},
                                                            {"none", 0}, {"", 0},  {"1", 0},  {"\"None\"", 9}};
    for (const auto& [token, value] : cases) {
        // With one feature, EndOfRequirements stands where a second record's name would be, and
        // the effect value follows on the same line. Where a record or block ends goes by field
        // count, not by line ends.
        const Tables tables = Read(1, "d,x,k," + token + ",EndOfRequirements," + token + "\r\n");
        EXPECT_EQ(tables.Diacritics[1].Requirements[1], value) << token;
        EXPECT_EQ(tables.Diacritics[1].Effects[1], value) << token;
    }
}

TEST(ReadDiacritics, EndMarkerFirstMeansNoDiacritics) {
    const Tables tables = Read(3, "EndOfRequirements\r\n");
    EXPECT_EQ(tables.NumDiacritics(), 0);
}

TEST(ReadDiacritics, WithoutFeaturesEachRecordIsThreeTexts) {
    // With no features a record is only name, symbol and placement word, and Effects holds just
    // its filler slot.
    const Tables tables = Read(0, "a,x,k,b,y,subscript,EndOfRequirements");
    ASSERT_EQ(tables.NumDiacritics(), 2);
    EXPECT_EQ(tables.Diacritics[2].Kind, "subscript");
    EXPECT_EQ(tables.Diacritics[2].Effects.size(), 1u);
}

TEST(ReadDiacritics, MarkerCountsOnlyAtTheNamePosition) {
    // The marker ends the records only where a name is due. As symbol or placement word it is
    // plain text, and as a requirement value it stores 0.
    const Tables tables = Read(1, "a,EndOfRequirements,EndOfRequirements,EndOfRequirements,EndOfRequirements,+");
    ASSERT_EQ(tables.NumDiacritics(), 1);
    EXPECT_EQ(tables.Diacritics[1].Symbol, "EndOfRequirements");
    EXPECT_EQ(tables.Diacritics[1].Kind, "EndOfRequirements");
    EXPECT_EQ(tables.Diacritics[1].Requirements[1], 0);
    EXPECT_EQ(tables.Diacritics[1].Effects[1], 1);
}

TEST(ReadDiacritics, EffectBlocksGoByOrderAndFieldsAfterThemAreNotRead) {
    // The first effect value goes to diacritic 1 and the second to diacritic 2, whatever their
    // names. Nothing after the last block is read, so the unclosed quote is never met.
    const Tables tables = Read(1, "z,a,k,None,y,b,k,None,EndOfRequirements,-,+,\"unclosed rest");
    EXPECT_EQ(tables.Diacritics[1].Effects[1], -1);
    EXPECT_EQ(tables.Diacritics[2].Effects[1], 1);
}

TEST(ReadDiacritics, BlankLineShiftsLaterFields) {
    // The blank line stands where the placement word is due.
    const Tables tables = Read(1, "a,x\r\n\r\nsubscript,EndOfRequirements,+");
    // Traced: the blank line is the empty placement word, "subscript" is the requirement value and
    // stores 0, and the marker then stands at a name position.
    EXPECT_EQ(tables.Diacritics[1].Kind, "");
    EXPECT_EQ(tables.Diacritics[1].Requirements[1], 0);
    EXPECT_EQ(tables.Diacritics[1].Effects[1], 1);
}

TEST(LoadDiacritics, MissingFileCancelledLeavesTableEmpty) {
    test::TempFolder folder;
    Tables tables;
    test::ScriptedPerson person;
    person.WillAnswer({Answer::Cancel});
    // With the file missing and the person answering Cancel, LoadDiacritics returns false and
    // stores no diacritic.
    EXPECT_FALSE(LoadDiacritics(tables, folder.File("DIACRITICS.TXT"), person));
    EXPECT_EQ(tables.NumDiacritics(), 0);
}

} // namespace
} // namespace tarnwick
