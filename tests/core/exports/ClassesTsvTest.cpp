#include "exports/ClassesTsv.h"
#include "support/ComputedRun.h"
#include "support/Tables.h"
#include "support/WrittenSymbols.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tarnwick {
namespace {

// size counts feature values, n_members phones; a class without phones keeps
// its row, as the report's count counts it.
TEST(WriteClassesTsv, ARowPerMemberAndOneForAClassWithoutPhones) {
    const Computation run = test::Computed(test::VoiceNasalSonorant());
    StringSink out;
    WriteClassesTsv(run.Source(), out);
    EXPECT_EQ(out.Text(), "class\tsize\tn_members\tfeature_values\tmember\tmember_label\n"
                          "1\t1\t2\t+voice\tb\tb\n1\t1\t2\t+voice\tm\tm\n"
                          "2\t1\t1\t-voice\tp\tp\n"
                          "3\t1\t1\t+nasal\tm\tm\n"
                          "4\t1\t2\t-nasal\tp\tp\n4\t1\t2\t-nasal\tb\tb\n"
                          "5\t2\t1\t+voice -nasal\tb\tb\n"
                          "6\t2\t0\t-voice +nasal\t\t\n");
}

// The member as the inventory writes it, then its label; a symbol holding a
// tab or a quote is quoted rather than breaking the row.
TEST(WriteClassesTsv, MembersAsWrittenThenLabelsQuotedWhereNeeded) {
    Computation run = test::Computed(test::ComposedInventory());
    const std::string nasal = "1\t1\t1\t+nasal\t" + test::kComposedNasalA + "\t" + test::kDecomposedNasalA + "\n";
    StringSink out;
    WriteClassesTsv(run.Source(), out);
    EXPECT_THAT(out.Text(), testing::HasSubstr(nasal));

    run.tables.WrittenSymbols[1] = "p\t\"";
    StringSink quoted;
    WriteClassesTsv(run.Source(), quoted);
    EXPECT_THAT(quoted.Text(), testing::HasSubstr("\t\"p\t\"\"\"\tp\n"));
}

} // namespace
} // namespace tarnwick
