/*
 * Tests two text helpers. QuotedForMessage quotes text for a message, showing control characters
 * as <U+XXXX> and cutting long text at a character limit, with an ellipsis and the full count.
 * DecodeText turns a file's bytes into UTF-8: a byte-order mark picks UTF-16, well-formed bytes
 * stay UTF-8, and otherwise the whole input is read as Windows-1252.
 */
#include "text/TextCodec.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

// With no limit given, 60 characters pass whole, while ten million are cut to 60, then the
// ellipsis and the count. A second argument sets the limit: with 2, two of the three two-byte
// characters are kept.
TEST(QuotedForMessage, KeepsControlCharactersAndLongTextOffTheTerminal) {
    struct Case {
        std::string text;
        std::string quoted;
    };
    const std::vector<Case> cases = {
        {"t\u0361\u0283\u02b0", "'t\u0361\u0283\u02b0'"}, // IPA and combining marks stay as they are
        {"", "''"},
        {std::string("a\0b", 3), "'a<U+0000>b'"},
        {"\x1b[2Jx\t\x7f", "'<U+001B>[2Jx<U+0009><U+007F>'"},
        {"\u0085", "'<U+0085>'"}, // C1 control
        {std::string(60, 'p'), "'" + std::string(60, 'p') + "'"},
        {std::string(10'000'000, 'p'), "'" + std::string(60, 'p') + "\u2026' (10000000 characters)"},
    };
    // Only the first 20 bytes are printed on failure, so the ten-million-byte case doesn't flood
    // the output.
    for (const Case& c : cases)
        EXPECT_EQ(QuotedForMessage(c.text), c.quoted) << c.text.substr(0, 20);
    // Cut by characters, never inside one.
    EXPECT_EQ(QuotedForMessage("\u0283\u0283\u0283", 2), "'\u0283\u0283\u2026' (3 characters)");
}

// Each case's bytes and the text they decode to: the byte-order marks pick
// UTF-16; bytes that are not well-formed UTF-8 make the whole file Windows-1252.
TEST(DecodeText, PicksTheEncodingFromTheBytes) {
    struct Case {
        std::string name;
        std::string bytes;
        std::string text;
    };
    const std::string ipa = "t\u0361\u0283\u02b0,a\u0303\r\n"; // t͡ʃʰ,ã
    // The length is passed because the bytes hold zeros, which would end a string built from the
    // literal alone.
    const std::string utf16le("\xFF\xFEt\0\x61\x03\x83\x02\xB0\x02,\0\x61\0\x03\x03\r\0\n\0", 20);
    const std::string utf16be("\xFE\xFF\0t\x03\x61\x02\x83\x02\xB0\0,\0\x61\x03\x03\0\r\0\n", 20);
    // Bad UTF-16 units each become U+FFFD. Any ill-formed UTF-8 sends every byte through
    // Windows-1252, so a well-formed lead such as "a" still comes out as itself, while each
    // following byte becomes its own character. Two bytes with no mark are not taken as UTF-16.
    const std::vector<Case> cases = {
        {"UTF-8", ipa, ipa},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + ipa, ipa},
        {"UTF-16 little-endian with a byte-order mark", utf16le, ipa},
        {"UTF-16 big-endian with a byte-order mark", utf16be, ipa},
        {"UTF-16 surrogate pair", std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), "\U0001F600"},
        {"UTF-16 lone surrogate and odd last byte", std::string("\xFF\xFE\x00\xD8x\0y", 7), "\uFFFDx\uFFFD"},
        {"UTF-16 lone low surrogate", std::string("\xFF\xFE\x00\xDCx\0", 6), "\uFFFDx"},
        {"UTF-16 low surrogate before a high one", std::string("\xFF\xFE\x00\xDC\x3D\xD8", 6), "\uFFFD\uFFFD"},
        {"UTF-16 without a byte-order mark stays Windows-1252", std::string("p\0", 2), std::string("p\0", 2)},
        {"surrogate in UTF-8 (ED A0 80)", "a\xED\xA0\x80", "a\u00ED\u00A0\u20AC"},
        {"overlong slash (C0 AF)", "\xC0\xAF", "\u00C0\u00AF"},
        {"overlong slash (E0 80 AF)", "\xE0\x80\xAF", "\u00E0\u20AC\u00AF"},
        {"lead byte F5", "\xF5\x80\x80\x80", "\u00F5\u20AC\u20AC\u20AC"},
        {"first and last four-byte sequences (U+10000, U+10FFFF)", "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
         "\U00010000\U0010FFFF"},
        {"past U+10FFFF (F4 90 80 80)", "\xF4\x90\x80\x80", "\u00F4\u0090\u20AC\u20AC"},
        {"overlong four bytes (F0 8F BF BF)", "\xF0\x8F\xBF\xBF", "\u00F0\u008F\u00BF\u00BF"},
        {"lead byte FF", "p\xFF", "p\u00FF"},
        {"sequence cut short at the end", "p\xC9", "p\u00C9"},
        {"sequence cut short at the end (three bytes)", "p\xE2\x80", "p\u00E2\u20AC"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeText(c.bytes), c.text) << c.name;
}

// The 32 bytes where Windows-1252 differs from Latin-1; the five it leaves
// undefined stay the C1 controls of the same value.
TEST(DecodeText, Windows1252ReadsEachByteFrom80To9F) {
    // Each byte from 0x80 to 0x9F stands alone, which is never well-formed UTF-8, so the whole
    // string is read as Windows-1252.
    std::string bytes;
    for (int byte = 0x80; byte <= 0x9F; ++byte)
        bytes += static_cast<char>(byte);
    EXPECT_EQ(DecodeText(bytes), "€\u0081‚ƒ„…†‡ˆ‰Š‹Œ\u008DŽ\u008F"
                                 "\u0090‘’“”•–—˜™š›œ\u009DžŸ");
}

} // namespace
} // namespace tarnwick
