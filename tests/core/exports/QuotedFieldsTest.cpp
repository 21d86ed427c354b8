#include "exports/QuotedFields.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace tarnwick {
namespace {

TEST(CsvField, QuotesOnlyWhatMustBeQuoted) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"p", "p"},
        {"", ""},
        {"t\xCC\xAA \xCC\xA5", "t\xCC\xAA \xCC\xA5"}, // a space inside, between two subscript marks
        {"p,q", "\"p,q\""},
        {"k\"", "\"k\"\"\""},
        {"\"", "\"\"\"\""},
        {" s", "\" s\""},
        {"s ", "\"s \""},
        {"\ts", "\"\ts\""},
        {"a\nb", "\"a\nb\""},
        {"a\rb", "\"a\rb\""},
        {"a\r\nb", "\"a\r\nb\""},
    };
    for (const auto& [text, field] : cases)
        EXPECT_EQ(CsvField(text), field) << text;
}

// A tab would start a new column and a quote would open quoting in read.delim
// and pandas; commas and spaces are plain text in a TSV.
TEST(TsvField, QuotesTabsQuotesAndLineBreaks) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"p", "p"},
        {"", ""},
        {"p,q", "p,q"},
        {" s ", " s "},
        {"t\xCC\xAA \xCC\xA5", "t\xCC\xAA \xCC\xA5"},
        {"a\tb", "\"a\tb\""},
        {"k\"", "\"k\"\"\""},
        {"\"x", "\"\"\"x\""},
        {"a\nb", "\"a\nb\""},
        {"a\rb", "\"a\rb\""},
    };
    for (const auto& [text, field] : cases)
        EXPECT_EQ(TsvField(text), field) << text;
}

} // namespace
} // namespace tarnwick
