#include "exports/ClassesTsv.h"
#include "support/ComputedRun.h"
#include "support/Tables.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

TEST(WriteClassesTsv, ARowPerMemberAndOneForAClassWithoutPhones) {
    const test::ComputedRun run = test::Computed(test::VoiceNasalSonorant());
    StringSink out;
    WriteClassesTsv(run.Source(), out);
    EXPECT_EQ(out.Text(), "class\tsize\tfeature_values\tmember\n"
                          "1\t1\t+voice\tb\n1\t1\t+voice\tm\n"
                          "2\t1\t-voice\tp\n"
                          "3\t1\t+nasal\tm\n"
                          "4\t1\t-nasal\tp\n4\t1\t-nasal\tb\n"
                          "5\t2\t+voice -nasal\tb\n"
                          "6\t2\t-voice +nasal\t\n");
}

} // namespace
} // namespace tarnwick
