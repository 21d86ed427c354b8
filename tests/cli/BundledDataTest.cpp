#include "CliRun.h"
#include "support/Fixtures.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tarnwick::test {
namespace {

// Every example inventory, computed with the bundled chart and table into a
// folder of its own, n inventories at a time.
class BundledRun {
public:
    explicit BundledRun(const std::string& jobs) {
        std::vector<std::string> args = Args({"calc", "--matrix", "--heatmap", "--cluster", "--classes-tsv", "--quiet",
                                              "-j", jobs, "--out-dir", folder.Path()},
                                             BundledTableOptions());
        for (const auto& inventory : kBundledInventories)
            args.push_back(BundledInventory(inventory.name));
        result = RunTarnwick(args);
    }

    TempFolder folder;
    CliResult result;
};

int LineCount(const std::string& text) {
    int lines = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2))
        ++lines;
    return lines;
}

TEST(BundledData, EveryInventoryEncodesCleanlyAndComputes) {
    const BundledRun run("2");
    EXPECT_EQ(run.result.exitCode, 0);
    EXPECT_EQ(run.result.err, ""); // no unusable symbol
    for (const auto& [name, phones] : kBundledInventories) {
        EXPECT_EQ(LineCount(run.folder.Read(name + ".stb")), phones * (phones - 1) / 2) << name;
        EXPECT_EQ(LineCount(run.folder.Read(name + ".csv")), phones + 1) << name;
        // The report's count line counts the classes it lists.
        const std::string report = run.folder.Read(name + ".sbs");
        int listed = 0;
        for (std::size_t at = report.find("Novel of size "); at != std::string::npos;
             at = report.find("Novel of size ", at + 1))
            ++listed;
        EXPECT_GT(listed, phones) << name;
        EXPECT_THAT(report, testing::HasSubstr("\r\n# of distinct subsets: " + std::to_string(listed) + "\r\n"))
            << name;
    }
}

TEST(BundledData, SeveralJobsWriteWhatOneJobWrites) {
    const BundledRun one("1");
    const BundledRun several("3");
    ASSERT_EQ(one.result.exitCode, 0) << one.result.err;
    ASSERT_EQ(several.result.exitCode, 0) << several.result.err;
    ASSERT_EQ(several.folder.Entries(), one.folder.Entries());
    ASSERT_EQ(one.folder.Entries().size(), 5 * kBundledInventories.size());
    for (const std::string& name : one.folder.Entries())
        EXPECT_EQ(several.folder.Read(name), one.folder.Read(name)) << name;

    // Paths come out in command-line order however the jobs finish.
    std::string expectedOut;
    for (const auto& inventory : kBundledInventories)
        for (const char* extension : {".sbs", ".stb", ".csv", ".svg", ".classes.tsv"})
            expectedOut += several.folder.File(inventory.name + extension) + "\n";
    EXPECT_EQ(several.result.out, expectedOut);
}

} // namespace
} // namespace tarnwick::test
