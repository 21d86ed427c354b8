#include "exports/SimilarityMatrix.h"
#include "support/ComputedRun.h"
#include "support/Tables.h"

#include <gtest/gtest.h>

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
        {"a\r\nb", "\"a\r\nb\""},
    };
    for (const auto& [text, field] : cases)
        EXPECT_EQ(CsvField(text), field) << text;
}

TEST(WriteSimilarityMatrix, LabelsRowsAndRatios) {
    const test::ComputedRun run = test::Computed(test::VoiceNasalSonorant());
    StringSink csv;
    WriteSimilarityMatrix(run.Source(), csv);
    EXPECT_EQ(csv.Text(), ",p,b,m\r\n"
                          "p,1,0.25,0\r\n"
                          "b,0.25,1,0.25\r\n"
                          "m,0,0.25,1\r\n");
}

} // namespace
} // namespace tarnwick
