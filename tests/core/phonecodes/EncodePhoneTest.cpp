/*
 * Tests EncodePhone, which turns a written symbol into a comma-separated code. The code holds the
 * index of the longest matching base segment, then one slot per diacritic with the index of each
 * following mark in written order and 0 in unused slots. There are as many slots as the table has
 * diacritics, not counting the empty record at index 0. An unusable symbol yields "0", a
 * SymbolProblem and one error window, which ScriptedPerson records for checking. ParsePhoneCode
 * reads a code text back into a PhoneCode whose size the caller fixes.
 */
#include "phonecodes/EncodePhone.h"
#include "support/CharacterNames.h"
#include "support/ScriptedPerson.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tarnwick {
namespace {

// A diacritic known by its symbol alone; name, kind and effects stay empty.
DiacriticRec Mark(const std::string& symbol) {
    return {"", symbol, "", {}, {}};
}

// Segments t, th, s, t; diacritics ":", "h", "~".
Tables SmallTables() {
    // Index 0 of each list is an empty placeholder, so real entries count from 1; t is listed
    // twice, at 1 and 4.
    Tables tables;
    tables.SegmentNames = {"", "t", "th", "s", "t"};
    tables.Diacritics = {DiacriticRec{}, Mark(":"), Mark("h"), Mark("~")};
    return tables;
}

// windowShown stands both for a reported problem and for exactly one error window.
struct EncodeCase {
    std::string symbol;
    std::string codeText;
    bool windowShown;
};

TEST(EncodePhone, Table) {
    const std::vector<EncodeCase> cases = {
        {"t", "1,0,0,0", false},  // of two equal segment symbols the first wins
        {"th", "2,0,0,0", false}, // the longest prefix wins over base + diacritic
        {"th:", "2,1,0,0", false},  {"thh", "2,2,0,0", false}, {"s~:", "3,3,1,0", false}, // diacritics in written order
        {"s::", "3,1,1,0", false},                                                        // a diacritic may repeat
        {"t:~h", "1,1,3,2", false},                                                       // all slots filled
        {"x", "0", true},                                                                 // no base
        {"tx", "0", true},                                                                // x is no diacritic
        {":", "0", true},                                                                 // a diacritic without a base
        {"", ",0,0,0", true},                                                             // the empty symbol
        {"t:::h", "0", true},                                                             // more diacritics than slots
    };
    const Tables tables = SmallTables();
    for (const auto& c : cases) {
        // A fresh person per case, so each case's window count starts at zero.
        test::ScriptedPerson person;
        const Encoding encoding = EncodePhone(tables, c.symbol, person);
        EXPECT_EQ(encoding.CodeText, c.codeText) << c.symbol;
        EXPECT_EQ(encoding.Problem != SymbolProblem::None, c.windowShown) << c.symbol;
        ASSERT_EQ(person.errorWindows.size(), c.windowShown ? 1u : 0u) << c.symbol;
        if (c.windowShown) {
            // The window names the symbol exactly as written.
            EXPECT_EQ(person.errorWindows[0].symbol, c.symbol);
        }
    }
}

// Resizing to 1 keeps only the placeholder: no slots, so the code is the base index alone and any
// mark fails.
TEST(EncodePhone, WithoutDiacriticsTheCodeIsTheBaseAlone) {
    Tables tables = SmallTables();
    tables.Diacritics.resize(1);
    test::ScriptedPerson person;
    EXPECT_EQ(EncodePhone(tables, "s", person).CodeText, "3");
    EXPECT_EQ(EncodePhone(tables, "s:", person).CodeText, "0");
    EXPECT_EQ(person.errorWindows.size(), 1u);
}

// The reason names the failing character by its code and Unicode name, and the place passed in
// (file, line and a third number) reaches the window.
TEST(EncodePhone, ReasonsNameTheProblem) {
    const Tables tables = SmallTables();
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"x", "no base segment"},
        {"t\xCC\x83", "character " + test::Named("U+0303", "COMBINING TILDE") + " is no diacritic"},
        {"", "empty symbol (a blank line or an empty field)"},
        {"t::::", "more diacritics than the table has slots"},
    };
    for (const auto& [symbol, reason] : cases) {
        test::ScriptedPerson person;
        EncodePhone(tables, symbol, person, {"x.inv", 3, 7});
        ASSERT_EQ(person.errorWindows.size(), 1u);
        EXPECT_EQ(person.errorWindows[0].reason, reason);
        EXPECT_EQ(person.errorWindows[0].place.line, 3);
    }
}

// IPA in UTF-8: a two-code-point base (tie-bar affricate) and combining marks,
// each mark one character.
TEST(EncodePhone, Utf8IpaWithCombiningDiacritics) {
    Tables tables;
    const std::string ts = "t\xCD\xA1s"; // t͡s
    tables.SegmentNames = {"", "t", ts, "a"};
    const std::string tilde = "\xCC\x83";     // U+0303 combining tilde
    const std::string ring = "\xCC\xA5";      // U+0325 ring below
    const std::string aspirated = "\xCA\xB0"; // ʰ
    tables.Diacritics = {DiacriticRec{}, Mark(aspirated), Mark(ring), Mark(tilde)};
    // Matching goes by code point, not byte: a three-code-point base and two-byte marks each fill
    // one place. With marks 1 aspiration, 2 ring and 3 tilde, a + tilde + ring gives 3,3,2,0.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {ts + aspirated, "2,1,0,0"},
        {"a" + tilde + ring, "3,3,2,0"},
        {"t" + aspirated, "1,1,0,0"},
        {"\xC3\xA3", "3,3,0,0"}, // precomposed ã is canonically a + U+0303
    };
    for (const auto& [symbol, code] : cases) {
        test::ScriptedPerson person;
        EXPECT_EQ(EncodePhone(tables, symbol, person).CodeText, code) << symbol;
    }
}

// A two-character diacritic symbol is never matched, and an empty one matches nothing; a bare s
// still gets its three empty slots.
TEST(EncodePhone, MultiCharacterDiacriticNeverMatches) {
    Tables tables = SmallTables();
    tables.Diacritics[1].Symbol = "::";
    tables.Diacritics[2].Symbol = "";
    test::ScriptedPerson person;
    EXPECT_EQ(EncodePhone(tables, "s::", person).CodeText, "0");
    EXPECT_EQ(EncodePhone(tables, "s", person).CodeText, "3,0,0,0");
}

// The pointer goes to Default while the window is up and back to Hourglass after, in that order;
// the explanation's lines end in CRLF.
TEST(ReportUnusableSymbol, ShowsTheWindowBetweenDefaultPointerAndHourglass) {
    test::ScriptedPerson person;
    ReportUnusableSymbol("q", person);
    EXPECT_EQ(person.pointers, (std::vector<Pointer>{Pointer::Default, Pointer::Hourglass}));
    ASSERT_EQ(person.errorWindows.size(), 1u);
    EXPECT_EQ(person.errorWindows[0].explanation,
              "This symbol can't be used\r\n"
              "Either the base symbol or one or more diacritics has not been defined.\r\n"
              "Students: Please alert your instructor.\r\n"
              "Instructors: Please correct the files features.txt and/or diacritics.txt");
}

// Every slot of a code already sized by the caller is overwritten; the -1 fill shows none is left
// over.
TEST(ParsePhoneCode, FillsEverySlot) {
    PhoneCode four(4, -1);
    ParsePhoneCode(four, "12,3,7,0");
    EXPECT_EQ(four, (PhoneCode{12, 3, 7, 0}));
    PhoneCode one(1, -1);
    ParsePhoneCode(one, "5");
    EXPECT_EQ(one, (PhoneCode{5}));
}

// Refused with std::invalid_argument: too few fields for three slots, an empty field, a
// non-number, too many fields, and a number too large for a slot.
TEST(ParsePhoneCode, RejectsTextsThatAreNoCode) {
    for (const std::string text : {"0", ",0,0", "1,2,x", "1,2,3,4", "1,2,99999999999"}) {
        PhoneCode code(3, 0);
        EXPECT_THROW(ParsePhoneCode(code, text), std::invalid_argument) << text;
    }
}

} // namespace
} // namespace tarnwick
