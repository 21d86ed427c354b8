#include "HelpText.h"

#include <gtest/gtest.h>

namespace tarnwick::cli {
namespace {

TEST(Filled, BreaksBeforeTheWordThatWouldPassTheWidth) {
    struct Case {
        std::string text;
        std::size_t width;
        std::string filled;
    };
    const std::vector<Case> cases = {
        {"", 10, ""},
        {"one", 10, "one"},
        {"one two", 7, "one two"},                           // exactly the width
        {"one two", 6, "one\ntwo"},                          // one past it
        {"a bb ccc dddd", 6, "a bb\nccc\ndddd"},             // each line as full as it goes
        {"tiny enormousword x", 6, "tiny\nenormousword\nx"}, // a word wider than the line stands alone
    };
    for (const Case& c : cases)
        EXPECT_EQ(Filled(c.text, c.width), c.filled) << c.text << " in " << c.width;
}

TEST(Filled, KeepsTheHelpsWidth) {
    const std::string text = "Output names are the inventory's name less its last four characters, then .sbs, .stb. "
                             "The paths written are printed on stdout.";
    EXPECT_EQ(Filled(text), "Output names are the inventory's name less its last four characters, then\n"
                            ".sbs, .stb. The paths written are printed on stdout.");
}

} // namespace
} // namespace tarnwick::cli
