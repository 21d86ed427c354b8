#include "ProgressBoard.h"

#include <gtest/gtest.h>

namespace tarnwick::cli {
namespace {

JobProgress Job(std::string name, int phones, Progress progress = {}, bool running = true) {
    return {std::move(name), phones, progress, running};
}

const Progress kSearching{Progress::Stage::Search, 3, 1234, 0, 0};
const Progress kPairs{Progress::Stage::Table, 0, 1234, 50, 200};

TEST(ProgressLine, ShowsEachRunningInventorysStage) {
    struct Case {
        std::vector<JobProgress> jobs;
        int done;
        int width;
        std::string line;
    };
    const std::vector<Case> cases = {
        {{Job("x.inv", -1)}, 0, 80, "x.inv: reading"},
        {{Job("x.inv", 59)}, 0, 80, "x.inv: 59 phones"},
        {{Job("x.inv", 59, kSearching)}, 0, 80, "x.inv: 59 phones, size 3, 1234 classes"},
        {{Job("x.inv", 59, kPairs)}, 0, 80, "x.inv: pairs [#####               ] 25%"},
        {{Job("a.inv", 9, {}, false), Job("b.inv", 12, kPairs), Job("c.inv", -1)},
         1,
         80,
         "[1/3] b.inv: pairs [#####               ] 25% | c.inv: reading"},
        {{Job("\xC9\xA1\xC9\xA1\xC9\xA1.inv", -1)}, 0, 5, "\xC9\xA1\xC9\xA1\xC9\xA1."}, // cut in characters
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProgressLine(c.jobs, c.done, c.width), c.line);
}

} // namespace
} // namespace tarnwick::cli
