/*
 * Checks the two similarity summaries made from a computed run: WriteSummaryTsv, with one row for
 * each ordered pair of phones, and SummaryLines, with one text line per phone. Both rank the other
 * phones by similarity, highest first, and break ties by inventory order. The tests with the
 * composed inventory show that the phone is written as the inventory writes it, while the TSV's
 * label columns hold the label.
 */
#include "exports/SimilaritySummary.h"
#include "support/ComputedRun.h"
#include "support/Tables.h"
#include "support/WrittenSymbols.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

// b is as similar to p as to m: the tie keeps inventory order.
TEST(WriteSummaryTsv, RowsPerPhoneRankedWithTiesInInventoryOrder) {
    const Computation run = test::Computed(test::VoiceNasalSonorant());
    StringSink out;
    WriteSummaryTsv(run.Source(), out);
    // Ranks start at 1 for each phone. For b, p and m both score 0.25, so p, which comes first in
    // the inventory, gets rank 1.
    EXPECT_EQ(out.Text(), "phone\tlabel\trank\tother\tother_label\tsimilarity\n"
                          "p\tp\t1\tb\tb\t0.25\n"
                          "p\tp\t2\tm\tm\t0\n"
                          "b\tb\t1\tp\tp\t0.25\n"
                          "b\tb\t2\tm\tm\t0.25\n"
                          "m\tm\t1\tb\tb\t0.25\n"
                          "m\tm\t2\tp\tp\t0\n");
}

TEST(WriteSummaryTsv, SymbolsAsWrittenBesideTheirLabels) {
    const Computation run = test::Computed(test::ComposedInventory());
    StringSink out;
    WriteSummaryTsv(run.Source(), out);
    // In the phone column the nasal vowel appears in its composed form, and in the label column in
    // its decomposed form.
    const std::string nasalA = test::kComposedNasalA + "\t" + test::kDecomposedNasalA + "\t";
    EXPECT_TRUE(out.Text().ends_with(nasalA + "1\ta\ta\t0.25\n" + nasalA + "2\tp\tp\t0\n")) << out.Text();
}

TEST(SummaryLines, APhoneALineBestFirst) {
    const Computation run = test::Computed(test::VoiceNasalSonorant());
    // Each line is the phone, a colon, then the other phones with their ratios in the same order
    // as the TSV ranks, separated by commas.
    EXPECT_EQ(SummaryLines(run.Source()),
              (std::vector<std::string>{"p: b 0.25, m 0", "b: p 0.25, m 0.25", "m: b 0.25, p 0"}));
}

// The lines name each phone as the inventory writes it, never by its label.
TEST(SummaryLines, SymbolsAsWritten) {
    const Computation run = test::Computed(test::ComposedInventory());
    const std::string& nasalA = test::kComposedNasalA;
    EXPECT_EQ(SummaryLines(run.Source()),
              (std::vector<std::string>{"p: a 0.25, " + nasalA + " 0", "a: p 0.25, " + nasalA + " 0.25",
                                        nasalA + ": a 0.25, p 0"}));
}

} // namespace
} // namespace tarnwick
