/*
 * Checks the JSON that WriteResultJson writes for a computed run, and how JsonString quotes a
 * single string. The main test writes the voice/nasal/sonorant tables once and checks pieces of
 * that one text: its start, its end, and two slices of the classes list. The second test cuts the
 * inventory to one phone, so there are no pairs. The last test passes a table of raw strings
 * through JsonString.
 */
#include "exports/ResultJson.h"
#include "support/ComputedRun.h"
#include "support/Fixtures.h"
#include "support/Tables.h"

#include <gtest/gtest.h>

#include <string>

namespace tarnwick {
namespace {

TEST(WriteResultJson, PhonesClassesAndPairsWithNumbersAsNumbers) {
    const Computation run = test::Computed(test::VoiceNasalSonorant());
    StringSink json;
    WriteResultJson(run.Source(), json);
    const std::string& text = json.Text();
    // Phone numbers start at 1 and follow inventory order, and numbers appear bare, without
    // quotes; "phones" comes first and "classes" follows it directly.
    EXPECT_TRUE(text.starts_with("{\n\"phones\": [\n"
                                 "{\"number\": 1, \"symbol\": \"p\", \"label\": \"p\"},\n"
                                 "{\"number\": 2, \"symbol\": \"b\", \"label\": \"b\"},\n"
                                 "{\"number\": 3, \"symbol\": \"m\", \"label\": \"m\"}\n],\n\"classes\": [\n"))
        << text;
    // The pairs are those of the pair table, in its order, with its ratios.
    EXPECT_TRUE(text.ends_with("\"pairs\": [\n"
                               "{\"a\": 1, \"b\": 2, \"shared\": 1, \"total\": 4, \"similarity\": 0.25},\n"
                               "{\"a\": 1, \"b\": 3, \"shared\": 0, \"total\": 4, \"similarity\": 0},\n"
                               "{\"a\": 2, \"b\": 3, \"shared\": 1, \"total\": 4, \"similarity\": 0.25}\n]\n}\n"))
        << text;
    // The classes of the class table, in its order; one no phone has keeps an empty list.
    EXPECT_NE(text.find("\"classes\": [\n"
                        "{\"number\": 1, \"size\": 1, \"feature_values\": [\"+voice\"], \"members\": [2, 3]},\n"
                        "{\"number\": 2, \"size\": 1, \"feature_values\": [\"-voice\"], \"members\": [1]},\n"),
              std::string::npos)
        << text;
    // The "]," right after this entry shows that class 6 is the last class and that "pairs" comes
    // next.
    EXPECT_NE(
        text.find("{\"number\": 6, \"size\": 2, \"feature_values\": [\"-voice\", \"+nasal\"], \"members\": []}\n],"),
        std::string::npos)
        << text;
}

// One phone: no pairs, and the list is still there, empty.
TEST(WriteResultJson, NoPairsIsAnEmptyList) {
    Tables tables = test::VoiceNasalSonorant();
    // With only p left in the inventory, no two phones can form a pair.
    test::SetInventory(tables, {"p"});
    const Computation run = test::Computed(tables);
    StringSink json;
    WriteResultJson(run.Source(), json);
    // The leading comma shows that the classes list still comes before "pairs".
    EXPECT_TRUE(json.Text().ends_with(",\n\"pairs\": []\n}\n")) << json.Text();
}

TEST(JsonString, EscapesWhatJsonMustAndKeepsTheRest) {
    const struct {
        std::string text;
        std::string json;
    } cases[] = {
        {"p", "\"p\""},
        {"", "\"\""},
        {"a\"b", "\"a\\\"b\""},
        {"a\\b", "\"a\\\\b\""},
        {"a\nb\tc\rd", "\"a\\nb\\tc\\rd\""},
        {std::string("\x01\x1f", 2), "\"\\u0001\\u001f\""},
        {"t\u032A \u0283", "\"t\u032A \u0283\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JsonString(c.text), c.json) << c.text;
}

} // namespace
} // namespace tarnwick
