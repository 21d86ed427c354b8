#include "phonecodes/EncodePhone.h"
#include "support/CharacterNames.h"
#include "support/Fixtures.h"
#include "tables/InputFile.h"
#include "tables/LoadDiacritics.h"
#include "tables/LoadFeatures.h"
#include "text/Unicode.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

DiacriticRec Mark(const std::string& name, const std::string& symbol) {
    return {name, symbol, "", {}, {}};
}

// Segments a, ã (one code point) and e; marks: the combining tilde and the
// combining acute.
Tables NasalVowels() {
    Tables tables;
    tables.SegmentNames = {"", "a", "\u00E3", "e"};
    tables.Diacritics = {DiacriticRec{}, Mark("nasalised", "\u0303"), Mark("acute", "\u0301")};
    return tables;
}

TEST(CanonicalSpelling, ASymbolThatFailsAsWrittenIsTriedInItsCanonicalForms) {
    struct Case {
        std::string name;
        std::string symbol;
        std::string code; // "0": unusable
        SymbolProblem problem;
    };
    const std::vector<Case> cases = {
        {"as written: the precomposed segment", "\u00E3", "2,0,0", SymbolProblem::None},
        {"as written: the base and its mark", "a\u0303", "1,1,0", SymbolProblem::None},
        {"precomposed e-tilde, decomposed", "\u1EBD", "3,1,0", SymbolProblem::None},
        {"precomposed e-acute with a tilde, decomposed", "\u00E9\u0303", "3,2,1", SymbolProblem::None},
        {"decomposed a-tilde with a mark, composed", "a\u0303\u0301", "1,1,2", SymbolProblem::None},
        {"no spelling helps: the problem as written", "\u00F5", "0", SymbolProblem::NoBase},
        {"no spelling helps: the mark as written", "e\u0300", "0", SymbolProblem::NotDiacritic},
        // Compatibility forms are other characters, not spellings: ª is no a.
        {"feminine ordinal indicator", "\u00AA", "0", SymbolProblem::NoBase},
        {"superscript a with a tilde", "\u1D43\u0303", "0", SymbolProblem::NoBase},
    };
    const Tables tables = NasalVowels();
    for (const Case& c : cases) {
        const Encoding encoding = EncodeSymbol(tables, c.symbol);
        EXPECT_EQ(encoding.CodeText, c.code) << c.name;
        EXPECT_EQ(encoding.Problem, c.problem) << c.name;
    }
}

// An inventory typed on a keyboard (precomposed) reads like the bundled one.
TEST(CanonicalSpelling, PrecomposedAndDecomposedInventoriesGiveTheSamePhones) {
    Tables tables;
    InputFile chart(test::BundledChart());
    ReadFeatureValues(tables, chart);
    InputFile table(test::BundledTable());
    ReadDiacritics(tables, table);
    for (const test::BundledExample& example : test::kBundledInventories) {
        InputFile inventory(test::BundledInventory(example.name));
        int composedDiffers = 0;
        while (!inventory.AtEndOfFile()) {
            const std::string symbol = inventory.ReadField();
            const std::string composed = CanonicalComposition(symbol);
            composedDiffers += composed != symbol;
            EXPECT_EQ(EncodeSymbol(tables, composed).CodeText, EncodeSymbol(tables, symbol).CodeText)
                << example.name << ": " << symbol;
        }
        if (example.name == "hindi") {
            EXPECT_EQ(composedDiffers, 5) << "the precomposed nasal vowels of the Hindi example";
        }
    }
}

TEST(CharacterName, GivesTheCodeAndTheUnicodeName) {
    EXPECT_EQ(CharacterName(0x031E), test::Named("U+031E", "COMBINING DOWN TACK BELOW"));
    EXPECT_EQ(CharacterName(0x0027), test::Named("U+0027", "APOSTROPHE"));
    EXPECT_EQ(CharacterName(0x1F600), test::Named("U+1F600", "GRINNING FACE"));
    EXPECT_EQ(CharacterName(0x0009), "U+0009"); // a control has no name
    EXPECT_EQ(CharacterName(0x0378), "U+0378"); // unassigned
}

// ICU's forms, or in a core without ICU those the test program installs as a
// front end would.
TEST(CanonicalForms, DecomposeAndComposeAsUnicodeSays) {
    struct Case {
        std::string name;
        std::string composed;
        std::string decomposed;
    };
    const std::vector<Case> cases = {
        {"a precomposed letter", "\u00E3", "a\u0303"},
        {"two marks, the one below first", "\u1EA1\u0301", "a\u0323\u0301"},
        {"a letter of two decompositions", "\u1EC5", "e\u0302\u0303"},
        {"nothing to compose", "t\u0361\u0283", "t\u0361\u0283"},
        {"a compatibility character is kept", "\u00AA\u02B0", "\u00AA\u02B0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CanonicalDecomposition(c.composed), c.decomposed) << c.name;
        EXPECT_EQ(CanonicalComposition(c.decomposed), c.composed) << c.name;
    }
    // Marks below and above in either order are the same text.
    EXPECT_EQ(CanonicalDecomposition("a\u0301\u0323"), "a\u0323\u0301");
    EXPECT_EQ(CanonicalComposition("\u212B"), "\u00C5"); // the angstrom sign is the letter
}

// Forms installed for one test, and those before put back after it.
class InstalledForms {
public:
    explicit InstalledForms(CanonicalForms forms) : before_(InstallCanonicalForms(forms)) {}
    ~InstalledForms() { InstallCanonicalForms(before_); }
    InstalledForms(const InstalledForms&) = delete;
    InstalledForms& operator=(const InstalledForms&) = delete;

private:
    CanonicalForms before_;
};

TEST(CanonicalForms, AFrontEndsFormsAreUsed) {
    // Forms no real normaliser gives: the symbol 'q' decomposes to a + U+0303.
    const InstalledForms installed({[](const std::string&) { return std::string("a\u0303"); },
                                    [](const std::string&) { return std::string("e"); }});
    EXPECT_EQ(CanonicalDecomposition("q"), "a\u0303");
    EXPECT_EQ(CanonicalComposition("q"), "e");
    EXPECT_EQ(EncodeSymbol(NasalVowels(), "q").CodeText, "1,1,0");
}

TEST(CanonicalForms, WithoutAFrontEndsTheCoresOwn) {
    const InstalledForms none({});
#if TARNWICK_WITH_ICU
    EXPECT_EQ(CanonicalDecomposition("\u1EBD"), "e\u0303");
    EXPECT_EQ(CanonicalComposition("e\u0303"), "\u1EBD");
    EXPECT_EQ(EncodeSymbol(NasalVowels(), "\u1EBD").CodeText, "3,1,0");
#else
    // None: the text as it is, so a symbol is found only as written.
    EXPECT_EQ(CanonicalDecomposition("\u1EBD"), "\u1EBD");
    EXPECT_EQ(CanonicalComposition("e\u0303"), "e\u0303");
    EXPECT_EQ(EncodeSymbol(NasalVowels(), "\u1EBD").CodeText, "0");
#endif
}

} // namespace
} // namespace tarnwick
