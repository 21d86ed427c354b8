/*
 * Checks the CSV matrix WriteSimilarityMatrix writes: a header row that starts with an empty
 * corner cell, then one row per phone in inventory order, with CRLF line ends. The second test
 * clears WrittenSymbols, so the header and the start of each row must fall back to the phone's
 * label.
 */
#include "exports/SimilarityMatrix.h"
#include "support/ComputedRun.h"
#include "support/Tables.h"
#include "support/WrittenSymbols.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tarnwick {
namespace {

TEST(WriteSimilarityMatrix, LabelsRowsAndRatios) {
    const Computation run = test::Computed(test::VoiceNasalSonorant());
    StringSink csv;
    WriteSimilarityMatrix(run.Source(), csv);
    // The matrix is symmetric, with 1 on the diagonal; off the diagonal it holds the pair ratios,
    // such as 0.25 for p and b.
    EXPECT_EQ(csv.Text(), ",p,b,m\r\n"
                          "p,1,0.25,0\r\n"
                          "b,0.25,1,0.25\r\n"
                          "m,0,0.25,1\r\n");
}

// Tables built without an inventory file name their phones by their labels.
TEST(WriteSimilarityMatrix, NamesPhonesByTheirLabelsWithoutAWrittenSymbol) {
    Computation run = test::Computed(test::ComposedInventory());
    run.tables.WrittenSymbols.clear();
    StringSink csv;
    WriteSimilarityMatrix(run.Source(), csv);
    EXPECT_TRUE(csv.Text().starts_with(",p,a," + test::kDecomposedNasalA + "\r\n")) << csv.Text();
    // The row for the nasal vowel must also begin with its label.
    EXPECT_THAT(csv.Text(), testing::HasSubstr("\r\n" + test::kDecomposedNasalA + ","));
}

} // namespace
} // namespace tarnwick
