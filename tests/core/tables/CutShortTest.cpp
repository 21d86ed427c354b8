// Files that end too soon: the loader raises input past end of file (62) and
// the check reports the same end as its one fatal finding; on any file, the
// loader raises exactly when the check finds the file cut short.
#include "base/FileError.h"
#include "support/CaseName.h"
#include "support/ExpectFileError.h"
#include "support/Fixtures.h"
#include "support/ScriptedPerson.h"
#include "support/Tables.h"
#include "tables/LoadDiacritics.h"
#include "tables/LoadFeatures.h"
#include "tables/LoadInventory.h"
#include "tables/TableLint.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>

namespace tarnwick {
namespace {

using namespace std::string_literals;

// "LINE:COLUMN: message", with the severity first unless it is a problem.
std::vector<std::string> Lines(const std::vector<Finding>& findings) {
    std::vector<std::string> lines;
    // A finding that is neither fatal nor a note gets no prefix. So the cases below spell out
    // "fatal: " themselves.
    for (const Finding& finding : findings)
        lines.push_back((finding.severity == Severity::Fatal  ? "fatal: "
                         : finding.severity == Severity::Note ? "note: "
                                                              : "") +
                        std::to_string(finding.line) + ":" + std::to_string(finding.column) + ": " + finding.message);
    return lines;
}

// One row serves both the chart and the diacritic-table suites. error is the loader's whole
// message, with file and line. finding is one output line of Lines, which also has a column.
struct CutShortCase {
    const char* name;
    std::string text;
    std::string error;   // what the loader raises
    std::string finding; // the check's one finding
    int features = 0;    // for a diacritic table: features of the chart before it

    // Lets gtest print a failing case by its name rather than by its bytes.
    friend void PrintTo(const CutShortCase& c, std::ostream* os) { *os << c.name; }
};

// Each chart is sound up to where it ends.
const std::vector<CutShortCase> kCutShortCharts = {
    {"EmptyFile", "", "OLDFEAT.TXT line 1: the file ends before NoMoreFeatures",
     "fatal: 1:1: the file ends before NoMoreFeatures"},
    {"NulBytesOnly", std::string(1000, '\0'), "OLDFEAT.TXT line 1: the file ends before NoMoreFeatures",
     "fatal: 1:1001: the file ends before NoMoreFeatures"},
    {"PngHeader", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR"s, "OLDFEAT.TXT line 4: the file ends before NoMoreFeatures",
     "fatal: 4:5: the file ends before NoMoreFeatures"},
    {"NamesOneAPerLine", "a\r\nb\r\n", "OLDFEAT.TXT line 3: the file ends before NoMoreFeatures",
     "fatal: 3:1: the file ends before NoMoreFeatures"},
    {"NamesLastLineEnded", "voice,nasal\r\n", "OLDFEAT.TXT line 2: the file ends before NoMoreFeatures",
     "fatal: 2:1: the file ends before NoMoreFeatures"},
    {"NamesLastLineOpen", "voice,nasal", "OLDFEAT.TXT line 1: the file ends before NoMoreFeatures",
     "fatal: 1:12: the file ends before NoMoreFeatures"},
    {"NoNoMoreSegments", "a,NoMoreFeatures\r\np,,+,\r\n", "OLDFEAT.TXT line 3: the file ends before NoMoreSegments",
     "fatal: 3:1: the file ends before NoMoreSegments"},
    {"NoNoMoreSegmentsTwoFeatures", "voice,nasal,NoMoreFeatures\r\np,,-,-,\r\n",
     "OLDFEAT.TXT line 3: the file ends before NoMoreSegments", "fatal: 3:1: the file ends before NoMoreSegments"},
    {"CarriageReturnLineEnds", "a\rNoMoreFeatures\rp\r\r+\r\r",
     "OLDFEAT.TXT line 7: the file ends before NoMoreSegments", "fatal: 7:1: the file ends before NoMoreSegments"},
    {"InsideARecord", "a,b,NoMoreFeatures\r\np,,+",
     "OLDFEAT.TXT line 2: the file ends before the record of segment 'p' is complete",
     "fatal: 2:5: the file ends before the record of segment 'p' is complete"},
    {"InsideASecondRecord", "voice,nasal,NoMoreFeatures\r\np,,-,-,\r\nb,,+",
     "OLDFEAT.TXT line 3: the file ends before the record of segment 'b' is complete",
     "fatal: 3:5: the file ends before the record of segment 'b' is complete"},
    // The values read so far equal p's bundle; a record cut short is no segment to compare.
    {"InsideARecordThatSoFarRepeatsABundle", "voice,nasal,NoMoreFeatures\r\np,,+,0,\r\nb,,+",
     "OLDFEAT.TXT line 3: the file ends before the record of segment 'b' is complete",
     "fatal: 3:5: the file ends before the record of segment 'b' is complete"},
    // The symbol is quoted with its control characters spelt out, so none reaches a terminal.
    {"InsideARecordWithAControlCharacter", "a\r\nNoMoreFeatures\r\n\x1b[2J,x",
     "OLDFEAT.TXT line 3: the file ends before the record of segment '<U+001B>[2J' is complete",
     "fatal: 3:7: the file ends before the record of segment '<U+001B>[2J' is complete"},
};

// Each table is sound up to where it ends.
const std::vector<CutShortCase> kCutShortTables = {
    {"NoEndOfRequirements", "a,x,k,+\r\n", "DIACRITICS.TXT line 2: the file ends before EndOfRequirements",
     "fatal: 2:1: the file ends before EndOfRequirements", 1},
    {"NoEndOfRequirementsTwoFeatures", "aspirated,\xCA\xB0,superscript,None,None\r\n",
     "DIACRITICS.TXT line 2: the file ends before EndOfRequirements",
     "fatal: 2:1: the file ends before EndOfRequirements", 2},
    {"InsideARecord", "a,x", "DIACRITICS.TXT line 1: the file ends before the record of diacritic 'a' is complete",
     "fatal: 1:4: the file ends before the record of diacritic 'a' is complete", 1},
    {"InsideARecordTwoFeatures", "a,x",
     "DIACRITICS.TXT line 1: the file ends before the record of diacritic 'a' is complete",
     "fatal: 1:4: the file ends before the record of diacritic 'a' is complete", 2},
    {"NoEffectBlock", "a,x,k,+,EndOfRequirements\r\n",
     "DIACRITICS.TXT line 2: the file ends before the effect block of diacritic 1 ('a') is complete",
     "fatal: 2:1: the file ends before the effect block of diacritic 1 ('a') is complete", 1},
    {"InsideTheSecondEffectBlock",
     "aspirated,\xCA\xB0,superscript,None,None\r\nlong,:,modifier,None,None\r\nEndOfRequirements\r\n+,None\r\n-\r\n",
     "DIACRITICS.TXT line 6: the file ends before the effect block of diacritic 2 ('long') is complete",
     "fatal: 6:1: the file ends before the effect block of diacritic 2 ('long') is complete", 2},
};

// A chart with the first n of the features voice, nasal, sonorant and no segment.
Tables ChartOf(int features) {
    // names holds three entries, so features must be 0 to 3. The chart ends its features and its
    // segments on one line, leaving no segment.
    const std::vector<std::string> names = {"voice", "nasal", "sonorant"};
    std::string chart;
    for (int f = 0; f < features; ++f)
        chart += names[static_cast<std::size_t>(f)] + ",";
    return test::TablesFrom(chart + "NoMoreFeatures,NoMoreSegments");
}

class CutShortChart : public testing::TestWithParam<CutShortCase> {};

TEST_P(CutShortChart, LoaderRaisesAndCheckReportsTheSameEnd) {
    Tables tables;
    InputFile forLoader = InputFile::FromText(GetParam().text, "OLDFEAT.TXT");
    EXPECT_FILE_ERROR(ReadFeatureValues(tables, forLoader), ErrorKind::InputPastEnd, GetParam().error);
    InputFile forCheck = InputFile::FromText(GetParam().text, "OLDFEAT.TXT");
    // The check must report exactly this one finding and nothing else.
    EXPECT_EQ(Lines(LintFeatureChart(forCheck)), std::vector<std::string>{GetParam().finding});
}

INSTANTIATE_TEST_SUITE_P(Cases, CutShortChart, testing::ValuesIn(kCutShortCharts), test::CaseName());

// A chart written a line a record that breaks its layout before its end: the
// field where it broke is named as the cause, by the loader and the check.
TEST(CutShortChart, NamesWhereALineARecordBroke) {
    // A record is read by counting fields across line ends, not line by line. With two features a
    // record is five fields. "p,,-,-,," has six, and the sixth, an empty field at column 9, is
    // taken as the next record's symbol ''. Every later field shifts, and the file runs out inside
    // that record. Unlike a plain cut-short error, these messages also carry a column.
    const std::string names = "voice,nasal,NoMoreFeatures\r\n";
    const std::string ofTwo = "(a record is its symbol, a free field, 2 values and a free field)";
    const std::string ofOne = "(a record is its symbol, a free field, 1 value and a free field)";
    const std::string outOfPlace = ": every field after it is read out of place, and the file ends before ";
    const std::vector<CutShortCase> cases = {
        {"a field more on a line", names + "p,,-,-,,\r\nb,,+,-,\r\nm,,+,+,\r\nNoMoreSegments\r\n",
         "OLDFEAT.TXT line 2, column 9: a field more than the record of segment 'p' holds " + ofTwo + outOfPlace +
             "the record of segment '' is complete",
         "fatal: 2:9: a field more than the record of segment 'p' holds " + ofTwo + outOfPlace +
             "the record of segment '' is complete"},
        {"a field more on the last line, names and marker on lines of their own",
         "voice\r\nNoMoreFeatures\r\np,,-,\r\nb,,+,,\r\nNoMoreSegments\r\n",
         "OLDFEAT.TXT line 4, column 7: a field more than the record of segment 'b' holds " + ofOne + outOfPlace +
             "the record of segment '' is complete",
         "fatal: 4:7: a field more than the record of segment 'b' holds " + ofOne + outOfPlace +
             "the record of segment '' is complete"},
        {"a field less", names + "p,,-,-,\r\nb,,+,-\r\nm,,+,+,\r\nNoMoreSegments\r\n",
         "OLDFEAT.TXT line 3, column 1: the record of segment 'b' lacks a field " + ofTwo +
             " and takes its last from line 4" + outOfPlace + "NoMoreSegments",
         "fatal: 3:1: the record of segment 'b' lacks a field " + ofTwo + " and takes its last from line 4" +
             outOfPlace + "NoMoreSegments"},
        {"a blank line between records", names + "p,,-,-,\r\n\r\nb,,+,-,\r\nNoMoreSegments\r\n",
         "OLDFEAT.TXT line 3, column 1: a blank line where a record starts, read as an empty field" + outOfPlace +
             "the record of segment '' is complete",
         "fatal: 3:1: a blank line where a record starts, read as an empty field" + outOfPlace +
             "the record of segment '' is complete"},
    };
    // A plain loop rather than parameters; c.name labels each failure.
    for (const CutShortCase& c : cases) {
        Tables tables;
        InputFile forLoader = InputFile::FromText(c.text, "OLDFEAT.TXT");
        EXPECT_FILE_ERROR(ReadFeatureValues(tables, forLoader), ErrorKind::InputPastEnd, c.error);
        InputFile forCheck = InputFile::FromText(c.text, "OLDFEAT.TXT");
        const std::vector<std::string> findings = Lines(LintFeatureChart(forCheck));
        // Findings here may be several, unlike the suites above. Exactly one must be fatal, and
        // the expected one must be among them.
        EXPECT_THAT(findings, testing::Contains(testing::StartsWith("fatal: ")).Times(1)) << c.name;
        EXPECT_THAT(findings, testing::Contains(c.finding)) << c.name;
    }
}

class CutShortTable : public testing::TestWithParam<CutShortCase> {};

TEST_P(CutShortTable, LoaderRaisesAndCheckReportsTheSameEnd) {
    // A diacritic record is its name, symbol and placement, then one value per chart feature. So
    // the chart's size decides where a record ends. In NoEndOfRequirements, "a,x,k,+" is complete
    // with one feature. In InsideTheSecondEffectBlock, "-" gives only one of the two values
    // needed.
    Tables tables = ChartOf(GetParam().features);
    InputFile forLoader = InputFile::FromText(GetParam().text, "DIACRITICS.TXT");
    EXPECT_FILE_ERROR(ReadDiacritics(tables, forLoader), ErrorKind::InputPastEnd, GetParam().error);
    InputFile forCheck = InputFile::FromText(GetParam().text, "DIACRITICS.TXT");
    // The check also needs the chart to know how many values each record holds.
    EXPECT_EQ(Lines(LintDiacriticTable(forCheck, tables)), std::vector<std::string>{GetParam().finding});
}

INSTANTIATE_TEST_SUITE_P(Cases, CutShortTable, testing::ValuesIn(kCutShortTables), test::CaseName());

// ---- any file, read as each of the three formats

struct OddFile {
    const char* name;
    std::string text;
    // Whether the chart loader must raise InputPastEnd on this text.
    bool chartCutShort;
    bool tableCutShort; // after the chart of voice, nasal and sonorant

    friend void PrintTo(const OddFile& c, std::ostream* os) { *os << c.name; }
};

// Markers count only where one is expected, and they match only in their exact case. In
// MarkersOutOfPlace the chart has a feature named NoMoreSegments and segment p, whose two free
// fields hold NoMoreSegments, before the last field ends the segments. EndMarkersOnly is a whole
// chart with no feature and no segment.
const std::vector<OddFile> kOddFiles = {
    {"Empty", "", true, true},
    {"OnlySpaces", "   ", true, true},
    {"BlankLines", "\r\n\r\n", true, true},
    {"NulBytes", std::string(16, '\0'), true, true},
    {"PngHeader", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR"s, true, true},
    {"UnclosedQuote", "a,\"NoMoreFeatures,NoMoreSegments,EndOfRequirements", true, true},
    {"EndMarkersOnly", "NoMoreFeatures,NoMoreSegments,EndOfRequirements,NoMorePhones", false, true},
    {"EndMarkersInOtherCase", "nomorefeatures,NOMORESEGMENTS,endofrequirements", true, true},
    {"MarkersOutOfPlace", "NoMoreSegments,NoMoreFeatures,p,NoMoreSegments,+,NoMoreSegments,NoMoreSegments", false,
     true},
    {"StopsChart", test::kStopsChart, false, true},
    {"TruncatedStopsChart", test::kTruncatedStopsChart, true, true},
    {"AspirationTable", test::kAspirationTable, true, false},
    {"TableCutInItsEffects", "a,x,k,+,-,None,EndOfRequirements,+", true, true},
    {"Inventory", "p\r\nb\xCA\xB0\r\nEndOfRow\r\nm\r\nNoMorePhones\r\n", true, true},
};

// The loader's error, or nothing when it reads the file.
std::optional<FileError> LoadError(const std::function<void()>& load) {
    // Only a FileError is caught and copied out. Any other exception escapes and fails the test.
    try {
        load();
    } catch (const FileError& error) {
        return error;
    }
    return std::nullopt;
}

// One fatal finding exactly when the loader raised, at the loader's line and
// with the loader's words.
void ExpectAgreement(const std::optional<FileError>& error, const std::vector<Finding>& findings) {
    std::vector<Finding> fatal;
    for (const Finding& finding : findings)
        if (finding.severity == Severity::Fatal)
            fatal.push_back(finding);
    // The ASSERT returns from this function when the counts differ, so fatal[0] below is read only
    // when the loader raised and one fatal finding exists. Findings that are not fatal are
    // ignored.
    ASSERT_EQ(fatal.size(), error ? 1u : 0u) << (error ? error->what() : "the loader raised nothing");
    if (!error)
        return;
    EXPECT_EQ(error->Kind(), ErrorKind::InputPastEnd);
    EXPECT_EQ(fatal[0].file, error->FileName());
    EXPECT_EQ(fatal[0].line, error->Line());
    // The message must equal the error's detail, the text without the file and line that
    // EXPECT_FILE_ERROR strings carry. Only file, line and text are compared.
    EXPECT_EQ(fatal[0].message, error->Detail());
}

class OddFiles : public testing::TestWithParam<OddFile> {};

TEST_P(OddFiles, ChartLoaderRaisesExactlyWhenTheCheckFindsItCutShort) {
    Tables tables;
    InputFile forLoader = InputFile::FromText(GetParam().text, "OLDFEAT.TXT");
    // The lambda captures tables and forLoader by reference, so the loader reads the objects
    // declared here.
    const std::optional<FileError> error = LoadError([&] { ReadFeatureValues(tables, forLoader); });
    EXPECT_EQ(error.has_value(), GetParam().chartCutShort);
    InputFile forCheck = InputFile::FromText(GetParam().text, "OLDFEAT.TXT");
    ExpectAgreement(error, LintFeatureChart(forCheck));
}

TEST_P(OddFiles, TableLoaderRaisesExactlyWhenTheCheckFindsItCutShort) {
    // Loader and check each get their own chart of three features, matching the table expectations
    // in kOddFiles.
    Tables tables = ChartOf(3);
    InputFile forLoader = InputFile::FromText(GetParam().text, "DIACRITICS.TXT");
    const std::optional<FileError> error = LoadError([&] { ReadDiacritics(tables, forLoader); });
    EXPECT_EQ(error.has_value(), GetParam().tableCutShort);
    InputFile forCheck = InputFile::FromText(GetParam().text, "DIACRITICS.TXT");
    ExpectAgreement(error, LintDiacriticTable(forCheck, ChartOf(3)));
}

// An inventory needs no end marker: neither side ever finds it cut short.
TEST_P(OddFiles, InventoryIsNeverCutShort) {
    // The tables hold the stops chart and the aspiration table. Since the loader must never raise
    // here, ExpectAgreement then demands that the check report no fatal finding.
    Tables tables = test::TablesFrom(test::kStopsChart, test::kAspirationTable);
    test::ScriptedPerson person;
    InputFile forLoader = InputFile::FromText(GetParam().text, "x.inv");
    const std::optional<FileError> error = LoadError([&] { ReadInventoryFile(tables, forLoader, "x.inv", person); });
    EXPECT_FALSE(error.has_value());
    InputFile forCheck = InputFile::FromText(GetParam().text, "x.inv");
    ExpectAgreement(error, LintInventory(tables, forCheck));
}

INSTANTIATE_TEST_SUITE_P(Cases, OddFiles, testing::ValuesIn(kOddFiles), test::CaseName());

} // namespace
} // namespace tarnwick
