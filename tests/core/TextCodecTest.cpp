#include "TextCodec.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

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
    for (const Case& c : cases)
        EXPECT_EQ(QuotedForMessage(c.text), c.quoted) << c.text.substr(0, 20);
    // Cut by characters, never inside one.
    EXPECT_EQ(QuotedForMessage("\u0283\u0283\u0283", 2), "'\u0283\u0283\u2026' (3 characters)");
}

} // namespace
} // namespace tarnwick
