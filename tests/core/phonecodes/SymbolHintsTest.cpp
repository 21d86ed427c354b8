/*
 * Tests the hints given for a symbol that cannot be encoded. SymbolHint tries look-alike
 * characters and suggests a spelling that does encode; for a precomposed character it spells the
 * decomposition and why that fails too. Given markers, it names one that matches only when letter
 * case is ignored, and it returns empty when nothing helps. UnusableReason puts the encoding
 * problem first and any hint after it, and notes a diacritic table that defines none. ValueHint
 * searches look-alikes for a feature value field against the caller's test of what a token is.
 */
#include "phonecodes/SymbolHints.h"
#include "support/CharacterNames.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

// Segments k, a, o, the IPA ɡ, t͡ʃ and ʔ; marks: the ejective ʼ and the length ː.
Tables IpaTables() {
    Tables tables;
    // Index 0 is the empty placeholder; the last three segments are IPA letters that plain
    // keyboard characters resemble.
    tables.SegmentNames = {"", "k", "a", "o", "\u0261", "t\u0361\u0283", "\u0294"};
    tables.Diacritics = {DiacriticRec{}, DiacriticRec{"ejective", "\u02BC", "", {}, {}},
                         DiacriticRec{"long", "\u02D0", "", {}, {}}};
    return tables;
}

TEST(SymbolHint, NamesWhatWasMostLikelyMeant) {
    using test::Named;
    const std::string apostrophe = Named("U+02BC", "MODIFIER LETTER APOSTROPHE");
    const std::string tilde = Named("U+0303", "COMBINING TILDE");
    struct Case {
        std::string symbol;
        std::string hint;
    };
    // Each hint names the character written and the one it resembles, by code and Unicode name. A
    // suggestion is made only if the changed symbol encodes, so q' gets none, since q is no
    // segment.
    const std::vector<Case> cases = {
        {"k'", "write 'k\u02BC': " + Named("U+0027", "APOSTROPHE") + " looks like " + apostrophe},
        {"k\u2019", "write 'k\u02BC': " + Named("U+2019", "RIGHT SINGLE QUOTATION MARK") + " looks like " + apostrophe},
        {"a:", "write 'a\u02D0': " + Named("U+003A", "COLON") + " looks like " +
                   Named("U+02D0", "MODIFIER LETTER TRIANGULAR COLON")},
        {"g", "write '\u0261': " + Named("U+0067", "LATIN SMALL LETTER G") + " looks like " +
                  Named("U+0261", "LATIN SMALL LETTER SCRIPT G")},
        {"t\u035C\u0283", "write 't\u0361\u0283': " + Named("U+035C", "COMBINING DOUBLE BREVE BELOW") + " looks like " +
                              Named("U+0361", "COMBINING DOUBLE INVERTED BREVE")},
        {"?", "write '\u0294': " + Named("U+003F", "QUESTION MARK") + " looks like " +
                  Named("U+0294", "LATIN LETTER GLOTTAL STOP")},
        {"k\u02C0",
         "write 'k\u02BC': " + Named("U+02C0", "MODIFIER LETTER GLOTTAL STOP") + " looks like " + apostrophe},
        {"\u00F5", Named("U+00F5", "LATIN SMALL LETTER O WITH TILDE") + " is " +
                       Named("U+006F", "LATIN SMALL LETTER O") + " + " + tilde +
                       ", and the tables lack that spelling too (character " + tilde + " is no diacritic)"},
        // The whole symbol is spelt out, not only the letter: k, o, U+0303 fails at the o.
        {"k\u00F5", Named("U+00F5", "LATIN SMALL LETTER O WITH TILDE") + " is " +
                        Named("U+006F", "LATIN SMALL LETTER O") + " + " + tilde +
                        ", and the tables lack that spelling too (character " +
                        Named("U+006F", "LATIN SMALL LETTER O") + " is no diacritic)"},
        {"q'", ""}, // no look-alike makes it usable
        {"x", ""},
        {"", ""},
    };
    const Tables tables = IpaTables();
    for (const Case& c : cases)
        EXPECT_EQ(SymbolHint(tables, c.symbol), c.hint) << c.symbol;
}

TEST(SymbolHint, AMarkerInOtherLetterCaseIsNamed) {
    // The caller passes the markers; a hint comes only when the text equals one of them ignoring
    // letter case.
    const std::string_view markers[] = {"EndOfRow", "NoMorePhones"};
    const Tables tables = IpaTables();
    EXPECT_EQ(SymbolHint(tables, "nomorephones", markers), "write the marker as NoMorePhones: letter case counts");
    EXPECT_EQ(SymbolHint(tables, "ENDOFROW", markers), "write the marker as EndOfRow: letter case counts");
    EXPECT_EQ(SymbolHint(tables, "nomorephones"), ""); // no markers given
    // One letter short is no case mismatch, so no hint.
    EXPECT_EQ(SymbolHint(tables, "NoMorePhone", markers), "");
}

TEST(UnusableReason, TheProblemThenTheHint) {
    const Tables tables = IpaTables();
    // Problem and hint are joined by a semicolon and a space.
    EXPECT_EQ(UnusableReason(tables, "k'", EncodeSymbol(tables, "k'")),
              "character " + test::Named("U+0027", "APOSTROPHE") +
                  " is no diacritic; write 'k\u02BC': " + test::Named("U+0027", "APOSTROPHE") + " looks like " +
                  test::Named("U+02BC", "MODIFIER LETTER APOSTROPHE"));
    // With no hint, the reason is the problem alone, with no trailing separator.
    EXPECT_EQ(UnusableReason(tables, "x", EncodeSymbol(tables, "x")), "no base segment");
}

// As after importing a chart: a table without diacritics refuses every mark,
// and the reason names it.
TEST(UnusableReason, ATableWithoutDiacriticsIsNamed) {
    Tables tables = IpaTables();
    // Only the placeholder is left, as an imported chart brings no diacritics; the file name set
    // here appears in the reason.
    tables.Diacritics.resize(1);
    tables.DiacriticsFile = "imported/DIACRITICS.TXT";
    EXPECT_EQ(UnusableReason(tables, "k\u02BC", EncodeSymbol(tables, "k\u02BC")),
              "character " + test::Named("U+02BC", "MODIFIER LETTER APOSTROPHE") +
                  " is no diacritic; the diacritic table imported/DIACRITICS.TXT defines no diacritics");
    EXPECT_EQ(UnusableReason(tables, "x", EncodeSymbol(tables, "x")), "no base segment");
    // The same kind of mark problem, with diacritics defined, gets no such note.
    EXPECT_EQ(UnusableReason(IpaTables(), "kx", EncodeSymbol(IpaTables(), "kx")),
              "character " + test::Named("U+0078", "LATIN SMALL LETTER X") + " is no diacritic");
}

// A value field that stores nothing: a look-alike of a token's character is
// named only when the field so written is a token.
TEST(ValueHint, NamesTheCharacterATokenIsWrittenWith) {
    // The caller decides what a token is; here the three value signs.
    const auto isToken = [](const std::string& text) { return text == "+" || text == "-" || text == "0"; };
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"\u2212", test::ValueHintFor("-", "U+2212", "MINUS SIGN", "U+002D", "HYPHEN-MINUS")},
        {"\u2013", test::ValueHintFor("-", "U+2013", "EN DASH", "U+002D", "HYPHEN-MINUS")},
        {"\u2014", test::ValueHintFor("-", "U+2014", "EM DASH", "U+002D", "HYPHEN-MINUS")},
        {"\uFF0B", test::ValueHintFor("+", "U+FF0B", "FULLWIDTH PLUS SIGN", "U+002B", "PLUS SIGN")},
        {"O", test::ValueHintFor("0", "U+004F", "LATIN CAPITAL LETTER O", "U+0030", "DIGIT ZERO")},
        {"\u22121", ""}, // "-1" is no token either
        {"x", ""},
        {"1", ""},
        {"", ""},
    };
    // A minus sign followed by 1 becomes -1 after the swap, which is no token, so no hint; a field
    // with no look-alike, or an empty one, gets none either.
    for (const auto& [field, hint] : cases)
        EXPECT_EQ(ValueHint(field, isToken), hint) << field;
    // With a test accepting only None, the swapped hyphen is no token, so the same minus sign gets
    // no hint.
    EXPECT_EQ(ValueHint("\u2212", [](const std::string& text) { return text == "None"; }), "");
}

} // namespace
} // namespace tarnwick
