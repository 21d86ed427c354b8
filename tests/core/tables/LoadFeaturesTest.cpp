/*
 * Tests ReadFeatureValues and LoadFeatures. ReadFeatureValues reads a feature chart: feature names
 * up to NoMoreFeatures, then for each segment a symbol, a description field, one value per feature
 * and one last field, up to NoMoreSegments. LoadFeatures does this from a path and asks the person
 * what to do when the file is missing. Names are stored from index 1, and FeatureValues(f, s)
 * gives feature f of segment s.
 */
#include "tables/LoadFeatures.h"
#include "base/FileError.h"
#include "support/ExpectFileError.h"
#include "support/ScriptedPerson.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

Tables Read(const std::string& chart) {
    Tables tables;
    InputFile file = InputFile::FromText(chart, "OLDFEAT.TXT");
    ReadFeatureValues(tables, file);
    return tables;
}

// Column of segment s, features 1..NumFeatures().
std::vector<int> Column(const Tables& tables, int s) {
    std::vector<int> values;
    for (int f = 1; f <= tables.NumFeatures(); ++f)
        values.push_back(tables.FeatureValues(f, s));
    return values;
}

TEST(ReadFeatureValues, ReadsNamesSegmentsAndValues) {
    const Tables tables = Read("voice,nasal\r\nNoMoreFeatures\r\n"
                               "p,\"voiceless stop\",-,-,x\r\n"
                               "m,,+,+,\r\n"
                               "NoMoreSegments\r\n");
    EXPECT_EQ(tables.NumFeatures(), 2);
    EXPECT_EQ(tables.FeatureNames, (std::vector<std::string>{"", "voice", "nasal"}));
    EXPECT_EQ(tables.NumSegments(), 2);
    EXPECT_EQ(tables.SegmentNames, (std::vector<std::string>{"", "p", "m"}));
    // The description and the x in p's last field are not values. Only the two value fields of
    // each record are stored, + as 1 and - as -1.
    EXPECT_EQ(Column(tables, 1), (std::vector<int>{-1, -1}));
    EXPECT_EQ(Column(tables, 2), (std::vector<int>{1, 1}));
}

TEST(ReadFeatureValues, LayoutOverLinesDoesNotMatter) {
    // The chart is read as a stream of fields, so one line and one field per line give the same
    // tables. The empty fields here are the descriptions and the last fields.
    const Tables oneLine = Read("a,b,NoMoreFeatures,x,,+,-,,y,,0,+,,NoMoreSegments");
    const Tables perLine = Read("a\r\nb\r\nNoMoreFeatures\r\nx\r\n\r\n+\r\n-\r\n\r\ny\r\n\r\n0\r\n+\r\n\r\n"
                                "NoMoreSegments\r\n");
    for (const Tables* tables : {&oneLine, &perLine}) {
        EXPECT_EQ(tables->SegmentNames, (std::vector<std::string>{"", "x", "y"}));
        EXPECT_EQ(Column(*tables, 1), (std::vector<int>{1, -1}));
        EXPECT_EQ(Column(*tables, 2), (std::vector<int>{0, 1}));
    }
}

TEST(ReadFeatureValues, MarkersCountOnlyAtTheirOwnPlaces) {
    // A feature may be named NoMoreSegments; NoMoreSegments in a dropped field is dropped.
    const Tables tables = Read("NoMoreSegments,NoMoreFeatures,"
                               "p,NoMoreSegments,+,NoMoreSegments,"
                               "NoMoreFeatures,,-,,NoMoreSegments");
    // Traced: NoMoreSegments is the one feature name. p has NoMoreSegments as its description, the
    // value + and NoMoreSegments as its last field. Then comes a segment whose symbol is
    // NoMoreFeatures, with the value -.
    EXPECT_EQ(tables.FeatureNames, (std::vector<std::string>{"", "NoMoreSegments"}));
    EXPECT_EQ(tables.SegmentNames, (std::vector<std::string>{"", "p", "NoMoreFeatures"}));
    EXPECT_EQ(Column(tables, 2), (std::vector<int>{-1}));
}

TEST(ReadFeatureValues, NoFeaturesGivesThreeFieldRecords) {
    // With no features each record is three fields, so p,a,b and m,c,d are two segments and
    // FeatureValues gets no extent.
    const Tables tables = Read("NoMoreFeatures,p,a,b,m,c,d,NoMoreSegments");
    EXPECT_EQ(tables.NumFeatures(), 0);
    EXPECT_EQ(tables.NumSegments(), 2);
    EXPECT_EQ(tables.FeatureValues.Extent(), 0);
}

TEST(ReadFeatureValues, NoSegments) {
    const Tables tables = Read("a,NoMoreFeatures,NoMoreSegments");
    EXPECT_EQ(tables.NumSegments(), 0);
    // SegmentNames keeps its slot 0 even when there are no segments.
    EXPECT_EQ(tables.SegmentNames.size(), 1u);
}

// The extent of FeatureValues follows the last segment with a value token;
// segments before it with no token read as all 0, segments after it too.
TEST(ReadFeatureValues, ValuesGrowOnlyWithValueTokens) {
    const Tables tables = Read("a,b,NoMoreFeatures,"
                               "p,,,,,"      // no token: no column yet
                               "q,,+,None,," // grows to q: p reads all 0
                               "r,,1,+1,,"   // tokens that store nothing
                               "NoMoreSegments");
    // The extent is 2, the column of q. None is no value in a chart and stores 0, and r's 1 and +1
    // store nothing either, so r lies past the extent and reads all 0, like p.
    EXPECT_EQ(tables.NumSegments(), 3);
    EXPECT_EQ(tables.FeatureValues.Extent(), 2);
    EXPECT_EQ(Column(tables, 1), (std::vector<int>{0, 0}));
    EXPECT_EQ(Column(tables, 2), (std::vector<int>{1, 0}));
    EXPECT_EQ(Column(tables, 3), (std::vector<int>{0, 0}));
}

TEST(ReadFeatureValues, QuotedAndSpacedValuesReadAsBareTokens) {
    // The field reader strips quotes and edge spaces before the token is matched, so ' "+" ' reads
    // as +. The extent is 1 because p is the only segment.
    const Tables tables = Read("a,b,c,NoMoreFeatures,p,, \"+\" ,  - , \"0\",,NoMoreSegments");
    EXPECT_EQ(Column(tables, 1), (std::vector<int>{1, -1, 0}));
    EXPECT_EQ(tables.FeatureValues.Extent(), 1);
}

TEST(ReadFeatureValues, BlankLineShiftsEveryLaterField) {
    // The blank line takes the place of p's first value: + lands on b, and the
    // record's last field swallows the -.
    const Tables tables = Read("a,b,NoMoreFeatures\r\np,\r\n\r\n+,-\r\nq,,-,-,\r\nNoMoreSegments\r\n");
    // p reads {0, 1}, and q, whose record has the right number of fields, still starts at its own
    // symbol.
    EXPECT_EQ(Column(tables, 1), (std::vector<int>{0, 1}));
    EXPECT_EQ(tables.SegmentNames[2], "q");
}

TEST(ReadFeatureValues, BlankLineAmongNamesIsAFeatureWithAnEmptyName) {
    const Tables tables = Read("a\r\n\r\nNoMoreFeatures\r\nNoMoreSegments\r\n");
    // The blank line is read as a feature with an empty name, so there are two features.
    EXPECT_EQ(tables.FeatureNames, (std::vector<std::string>{"", "a", ""}));
}

TEST(ReadFeatureValues, FieldsAfterTheEndMarkerChangeNothing) {
    const Tables tables = Read("a,NoMoreFeatures,p,,+,,NoMoreSegments,q,,-,,\"unclosed");
    // Reading stops at NoMoreSegments, so q and the unclosed quote are never read.
    EXPECT_EQ(tables.NumSegments(), 1);
}

TEST(LoadFeatures, ReadsTheFileWhenItIsThere) {
    test::TempFolder folder;
    const std::string path = folder.Write("OLDFEAT.TXT", "a,NoMoreFeatures,p,,+,,NoMoreSegments\r\n");
    Tables tables;
    test::ScriptedPerson person;
    EXPECT_TRUE(LoadFeatures(tables, path, person));
    EXPECT_EQ(tables.NumSegments(), 1);
    // When the file is found, loading succeeds without any message to the person.
    EXPECT_TRUE(person.messages.empty());
}

TEST(LoadFeatures, MissingFileCancelledLeavesTablesEmpty) {
    test::TempFolder folder;
    Tables tables;
    test::ScriptedPerson person;
    person.WillAnswer({Answer::Cancel});
    EXPECT_FALSE(LoadFeatures(tables, folder.File("OLDFEAT.TXT"), person));
    EXPECT_EQ(tables.NumFeatures(), 0);
    EXPECT_EQ(tables.NumSegments(), 0);
    // Cancel returns false and leaves the tables empty, after exactly one message.
    ASSERT_EQ(person.messages.size(), 1u);
    EXPECT_EQ(person.messages[0].title, "File Message");
}

TEST(LoadFeatures, MissingFileWithOkCannotBeOpened) {
    test::TempFolder folder;
    Tables tables;
    test::ScriptedPerson person;
    person.WillAnswer({Answer::Ok});
    // With Ok, LoadFeatures goes on to open the missing file, which throws FileNotFound. The
    // message names the full path.
    EXPECT_FILE_ERROR(LoadFeatures(tables, folder.File("OLDFEAT.TXT"), person), ErrorKind::FileNotFound,
                      folder.File("OLDFEAT.TXT") + ": can't open the file: No such file or directory");
}

} // namespace
} // namespace tarnwick
