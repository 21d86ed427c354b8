/*
 * Tests the lint functions, which read a feature chart, a diacritic table or an inventory and
 * return Findings instead of failing. It also tests the narrower checks the loaders run and the
 * LintAndRead functions that lint and fill Tables in one pass. Each finding carries file, line,
 * column, severity and message. Columns count characters and point at the start of the field
 * concerned, past leading spaces. A diacritic table or inventory is linted against Tables built
 * from the chart, or chart and diacritic table, it refers to.
 */
#include "tables/TableLint.h"
#include "support/CharacterNames.h"
#include "support/Fixtures.h"
#include "support/Tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace tarnwick {
namespace {

// "LINE:COLUMN: message", with "note: " before the message of a note.
std::vector<std::string> Lines(const std::vector<Finding>& findings, const std::string& file) {
    std::vector<std::string> lines;
    for (const Finding& finding : findings) {
        // Every finding must name the file given to the InputFile.
        EXPECT_EQ(finding.file, file);
        lines.push_back(std::to_string(finding.line) + ":" + std::to_string(finding.column) + ": " +
                        (finding.severity == Severity::Note ? "note: " : "") + finding.message);
    }
    return lines;
}

struct LintCase {
    const char* what;
    std::string text;
    std::vector<std::string> findings;
};

// With two features, each chart record is symbol, description, two values and a last field.
const std::string kNames = "voice,nasal,NoMoreFeatures\r\n";

TEST(LintFeatureChart, FindsEachKindOfProblemAtItsPlace) {
    // Findings come in file order at the start of the field, past edge spaces: the value " " is
    // reported at 2:7 and "  p" at 4:3. In a chart None stores nothing. A repeated name or symbol
    // is reported at its later place with the line of the first, a shared bundle is a note, and a
    // blank line where a record starts gives two findings at the same place.
    const std::vector<LintCase> cases = {
        {"clean", kNames + "p,,-,-,\r\nm,\"nasal\",+,+,\"\"\r\nNoMoreSegments\r\n", {}},
        {"fields after the end marker are not read", kNames + "p,,-,-,\r\nNoMoreSegments\r\n\r\nx,y", {}},
        {"a number as a value",
         kNames + "p,,-,1,\r\nNoMoreSegments\r\n",
         {"2:6: value '1' for feature 'nasal' of segment 'p' stores nothing (write +, - or 0)"}},
        {"None is no value of the chart",
         kNames + "p,,None,-,\r\nNoMoreSegments\r\n",
         {"2:4: value 'None' for feature 'voice' of segment 'p' stores nothing (write +, - or 0)"}},
        {"an empty value",
         kNames + "p,,-, ,\r\nNoMoreSegments\r\n",
         {"2:7: empty value for feature 'nasal' of segment 'p' stores nothing (write +, - or 0)"}},
        {"a word processor's minus sign and en dash, and a fullwidth plus",
         kNames + "p,,\u2212,\u2013,\r\nm,,\uFF0B,+,\r\nNoMoreSegments\r\n",
         {"2:4: value '\u2212' for feature 'voice' of segment 'p' stores nothing (" +
              test::ValueHintFor("-", "U+2212", "MINUS SIGN", "U+002D", "HYPHEN-MINUS") + ")",
          "2:6: value '\u2013' for feature 'nasal' of segment 'p' stores nothing (" +
              test::ValueHintFor("-", "U+2013", "EN DASH", "U+002D", "HYPHEN-MINUS") + ")",
          "3:4: value '\uFF0B' for feature 'voice' of segment 'm' stores nothing (" +
              test::ValueHintFor("+", "U+FF0B", "FULLWIDTH PLUS SIGN", "U+002B", "PLUS SIGN") + ")"}},
        {"empty and repeated feature names",
         "voice,,voice,NoMoreFeatures\r\nNoMoreSegments\r\n",
         {"1:7: empty feature name (a blank line or an empty field)",
          "1:8: feature name 'voice' repeats the one on line 1"}},
        {"a repeated segment symbol",
         kNames + "p,,-,-,\r\nb,,+,-,\r\n  p,,+,+,\r\nNoMoreSegments\r\n",
         {"4:3: segment symbol 'p' repeats the one on line 2; phones only ever use the first"}},
        {"a blank line where a record starts",
         kNames + "p,,-,-,\r\n\r\nNoMoreSegments\r\n",
         {"3:1: empty segment symbol (a blank line or an empty field)",
          "3:1: a blank line where a record starts, read as an empty field: every field after it is read out of "
          "place, and the file ends before the record of segment '' is complete"}},
        {"segments with one bundle",
         kNames + "g,,+,-,\r\nm,,+,+,\r\n\xC9\xA1,,+,-,\r\nNoMoreSegments\r\n",
         {"4:1: note: segment '\xC9\xA1' has the same feature bundle as 'g' (line 2)"}},
    };
    for (const LintCase& c : cases) {
        InputFile file = InputFile::FromText(c.text, "OLDFEAT.TXT");
        // Each case reads a fresh InputFile, and c.what labels a failing case.
        EXPECT_EQ(Lines(LintFeatureChart(file), "OLDFEAT.TXT"), c.findings) << c.what;
    }
}

TEST(LintDiacriticTable, FindsEachKindOfProblemAtItsPlace) {
    // The chart has the features voice and nasal and no segments, so each diacritic record takes
    // two requirement values and each effect block two values.
    const Tables chart = test::TablesFrom(kNames + "NoMoreSegments\r\n");
    const std::string aspirated = "aspirated,\xCA\xB0,superscript,None,None\r\n";
    // Here, unlike in a chart, None is a value, while "none", a number or an empty field stores
    // nothing. A symbol can match only if it is one character and not already taken. For a repeat,
    // the later diacritic is reported, with the name and line of the first.
    const std::vector<LintCase> cases = {
        {"clean", aspirated + "long,:,modifier,None,0\r\nEndOfRequirements\r\n-,None\r\nNone,None\r\n", {}},
        {"values that store nothing",
         "a,x,k,none,+\r\nEndOfRequirements\r\n1,\r\n",
         {"1:7: requirement value 'none' for feature 'voice' of diacritic 'a' stores nothing (write None, +, - or 0)",
          "3:1: effect value '1' for feature 'voice' of diacritic 'a' stores nothing (write None, +, - or 0)",
          "3:3: empty effect value for feature 'nasal' of diacritic 'a' stores nothing (write None, +, - or 0)"}},
        {"a word processor's minus sign",
         "a,x,k,\u2212,+\r\nEndOfRequirements\r\nNone,\u2212\r\n",
         {"1:7: requirement value '\u2212' for feature 'voice' of diacritic 'a' stores nothing (" +
              test::ValueHintFor("-", "U+2212", "MINUS SIGN", "U+002D", "HYPHEN-MINUS") + ")",
          "3:6: effect value '\u2212' for feature 'nasal' of diacritic 'a' stores nothing (" +
              test::ValueHintFor("-", "U+2212", "MINUS SIGN", "U+002D", "HYPHEN-MINUS") + ")"}},
        {"symbols that can never match",
         aspirated + "empty,,k,+,+\r\ntwo,ab,k,+,+\r\nagain,\xCA\xB0,k,+,+\r\nEndOfRequirements\r\n"
                     "+,+\r\n+,+\r\n+,+\r\n+,+\r\n",
         {"2:7: empty symbol of diacritic 'empty' can never match",
          "3:5: symbol 'ab' of diacritic 'two' is 2 characters and can never match (a diacritic symbol is one "
          "character)",
          "4:7: symbol '\xCA\xB0' of diacritic 'again' repeats that of 'aspirated' (line 1) and can never match"}},
    };
    for (const LintCase& c : cases) {
        InputFile file = InputFile::FromText(c.text, "DIACRITICS.TXT");
        EXPECT_EQ(Lines(LintDiacriticTable(file, chart), "DIACRITICS.TXT"), c.findings) << c.what;
    }
}

TEST(LintInventory, FindsEachKindOfProblemAtItsPlace) {
    // p b m, with v (voiced: sets voice +) and the tilde (nasalised: sets nasal +).
    const Tables tables = test::TablesFrom(
        test::kStopsChart,
        "voiced,v,subscript,None,None,None\r\nnasalised,\xCC\x83,above,None,None,None\r\nEndOfRequirements\r\n"
        "+,None,None\r\nNone,+,None\r\n");
    const std::vector<LintCase> cases = {
        {"clean, with markers", "p\r\nEndOfRow\r\np\xCC\x83\r\nNone,m\r\nNoMorePhones\r\n", {}},
        {"nothing after NoMorePhones is read", "p\r\nNoMorePhones\r\nx\r\n\r\n", {}},
        {"no base segment", "p\r\n  x\r\n", {"2:3: symbol 'x' can't be used: no base segment"}},
        {"a character that is no diacritic, columns in characters",
         "p\xCC\x83,bq\r\n",
         {"1:4: symbol 'bq' can't be used: character " + test::Named("U+0071", "LATIN SMALL LETTER Q") +
          " is no diacritic"}},
        {"more diacritics than slots",
         "p\xCC\x83vv\r\n",
         {"1:1: symbol 'p\xCC\x83vv' can't be used: more diacritics than the table has slots"}},
        {"a blank line",
         "p\r\n\r\nb\r\n",
         {"2:1: symbol '' can't be used: empty symbol (a blank line or an empty field)"}},
        {"a phone listed twice", "p,b\r\np\r\n", {"2:1: phone 'p' is listed twice (first on line 1)"}},
        {"two spellings of one bundle",
         "b\r\nm\r\npv\r\n",
         {"3:1: phone 'pv' has the same feature bundle as 'b' (line 1), so the two fall in every class together"}},
        {"an unusable symbol before a phone listed twice",
         "x\r\np\r\np\r\n",
         {"1:1: symbol 'x' can't be used: no base segment", "3:1: phone 'p' is listed twice (first on line 2)"}},
    };
    for (const LintCase& c : cases) {
        InputFile file = InputFile::FromText(c.text, "x.inv");
        EXPECT_EQ(Lines(LintInventory(tables, file), "x.inv"), c.findings) << c.what;
        // calc reports the unusable symbols while loading, so it asks for the rest only.
        InputFile again = InputFile::FromText(c.text, "x.inv");
        std::vector<std::string> repeats;
        // The findings expected from LintRepeatedPhones are those of LintInventory without the
        // unusable symbols, computed from records of the same text.
        std::copy_if(c.findings.begin(), c.findings.end(), std::back_inserter(repeats),
                     [](const std::string& finding) { return finding.find("can't be used") == std::string::npos; });
        EXPECT_EQ(Lines(LintRepeatedPhones(tables, ReadInventoryRecords(again)), "x.inv"), repeats) << c.what;
    }
}

// Loading warns about the values that store nothing as the lint words them,
// and about nothing else the lint finds.
TEST(ValuesStoringNothing, TheLintsFindingsAboutValuesAlone) {
    const std::string chart = kNames + "p,,\u2212,1,\r\np,,+,+,\r\nNoMoreSegments\r\n";
    InputFile chartFile = InputFile::FromText(chart, "OLDFEAT.TXT");
    const std::vector<std::string> chartValues =
        Lines(ValuesStoringNothing(ReadFeatureChartRecords(chartFile)), "OLDFEAT.TXT");
    InputFile chartAgain = InputFile::FromText(chart, "OLDFEAT.TXT");
    std::vector<std::string> linted = Lines(LintFeatureChart(chartAgain), "OLDFEAT.TXT");
    ASSERT_EQ(linted.size(), 3u); // and the repeated symbol
    linted.pop_back();
    EXPECT_EQ(chartValues, linted);

    const Tables tables = test::TablesFrom(kNames + "NoMoreSegments\r\n");
    // a and b share the symbol x. a's value x, b's en dash and a's effect value 1 store nothing,
    // so the lint finds four problems.
    const std::string table = "a,x,k,x,+\r\nb,x,k,\u2013,+\r\nEndOfRequirements\r\n1,+\r\n+,+\r\n";
    InputFile tableFile = InputFile::FromText(table, "DIACRITICS.TXT");
    InputFile tableAgain = InputFile::FromText(table, "DIACRITICS.TXT");
    std::vector<std::string> lintedTable = Lines(LintDiacriticTable(tableAgain, tables), "DIACRITICS.TXT");
    ASSERT_EQ(lintedTable.size(), 4u); // and b's symbol, repeating a's
    lintedTable.erase(lintedTable.begin() + 1);
    // The diacritic records are read for two features, and ValuesStoringNothing also takes the
    // chart's Tables.
    EXPECT_EQ(Lines(ValuesStoringNothing(ReadDiacriticTableRecords(tableFile, 2), tables), "DIACRITICS.TXT"),
              lintedTable);
}

// The check command reads each table once: the same pass gives the findings
// and the tables the loaders would read.
TEST(CheckAndRead, ReadsTheTablesTheLoadersRead) {
    // p's 1 is the chart's only finding, and a finding does not stop the tables from being filled.
    const std::string chart = kNames + "p,,-,1,\r\nm,,+,+,\r\nNoMoreSegments\r\n";
    const std::string table = "nasalised,~,above,None,+\r\nEndOfRequirements\r\nNone,+\r\n";
    Tables checked;
    InputFile chartFile = InputFile::FromText(chart, "OLDFEAT.TXT");
    EXPECT_EQ(
        Lines(LintAndReadFeatureChart(chartFile, checked), "OLDFEAT.TXT"),
        std::vector<std::string>{"2:6: value '1' for feature 'nasal' of segment 'p' stores nothing (write +, - or 0)"});
    InputFile tableFile = InputFile::FromText(table, "DIACRITICS.TXT");
    // The table lints clean and, with the chart already in checked, adds its one diacritic.
    EXPECT_TRUE(LintAndReadDiacriticTable(tableFile, checked).empty());

    // test::TablesFrom loads the same text through the loaders, for a field-by-field comparison.
    const Tables loaded = test::TablesFrom(chart, table);
    EXPECT_EQ(checked.FeatureNames, loaded.FeatureNames);
    EXPECT_EQ(checked.SegmentNames, loaded.SegmentNames);
    EXPECT_EQ(checked.FeatureValues.Extent(), loaded.FeatureValues.Extent());
    for (int f = 1; f <= loaded.NumFeatures(); ++f)
        for (int s = 1; s <= loaded.NumSegments(); ++s)
            EXPECT_EQ(checked.FeatureValues(f, s), loaded.FeatureValues(f, s)) << f << "," << s;
    ASSERT_EQ(checked.NumDiacritics(), 1);
    EXPECT_EQ(checked.Diacritic(1).Symbol, loaded.Diacritic(1).Symbol);
    EXPECT_EQ(checked.Diacritic(1).Kind, loaded.Diacritic(1).Kind);
    EXPECT_EQ(checked.Diacritic(1).Requirements, loaded.Diacritic(1).Requirements);
    EXPECT_EQ(checked.Diacritic(1).Effects, loaded.Diacritic(1).Effects);
}

TEST(CheckAndRead, StoresNothingOfAFileCutShort) {
    Tables tables;
    InputFile chart = InputFile::FromText(test::kTruncatedStopsChart, "OLDFEAT.TXT");
    // The chart is cut before NoMoreSegments. The finding is placed at 4:1, and nothing of the
    // chart is stored.
    EXPECT_EQ(Lines(LintAndReadFeatureChart(chart, tables), "OLDFEAT.TXT"),
              std::vector<std::string>{"4:1: the file ends before NoMoreSegments"});
    EXPECT_EQ(tables.NumFeatures(), 0);
    EXPECT_EQ(tables.NumSegments(), 0);

    tables = test::TablesFrom(test::kStopsChart);
    // With the stops chart's three features, the record takes three requirement values. The effect
    // block has only one of its three values, so the file ends at 2:2, just after the +, and no
    // diacritic is stored.
    InputFile table = InputFile::FromText("a,x,k,+,+,+,EndOfRequirements\r\n+", "DIACRITICS.TXT");
    EXPECT_EQ(Lines(LintAndReadDiacriticTable(table, tables), "DIACRITICS.TXT"),
              std::vector<std::string>{"2:2: the file ends before the effect block of diacritic 1 ('a') is complete"});
    EXPECT_EQ(tables.NumDiacritics(), 0);
}

} // namespace
} // namespace tarnwick
