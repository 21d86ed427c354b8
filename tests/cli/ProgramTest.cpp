// The built program itself, in a child process.
#include "CliRun.h"
#include "support/Fixtures.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace tarnwick::test {
namespace {

TEST(Program, ReadsTheBundledTablesFromItsOwnFolder) {
    const TempFolder folder;
    std::filesystem::copy_file(BundledInventory("hawaiian"), folder.File("hawaiian.inv"));
    const CliResult run = RunProgram({"calc", "--quiet", folder.File("hawaiian.inv")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, folder.File("hawaiian.sbs") + "\n" + folder.File("hawaiian.stb") + "\n");
    EXPECT_EQ(run.err, "");

    const TempFolder reference;
    ASSERT_EQ(RunTarnwick(Args({"calc", "--quiet", "--out-dir", reference.Path()}, BundledTableOptions(),
                               {BundledInventory("hawaiian")}))
                  .exitCode,
              0);
    EXPECT_EQ(folder.Read("hawaiian.sbs"), reference.Read("hawaiian.sbs"));
    EXPECT_EQ(folder.Read("hawaiian.stb"), reference.Read("hawaiian.stb"));
}

TEST(Program, ExitStatus) {
    const TableFolder tables;
    const TableFolder cutShort("voice,NoMoreFeatures\r\np,,-,\r\n", kAspirationTable);
    const std::string inventory = tables.Write("x.inv", "p\r\nq\r\n");
    const std::vector<std::pair<std::vector<std::string>, int>> cases = {
        {{"--version"}, 0},
        {Args({"calc"}, tables.Options(), {inventory}), 0},
        {Args({"calc", "--strict"}, tables.Options(), {inventory}), 1}, // q can't be used
        {Args({"check"}, cutShort.Options()), 1},                       // no NoMoreSegments
        {Args({"calc"}, tables.Options(), {tables.File("gone.inv")}), 2},
        {{"calc", "--no-such-option"}, 2},
    };
    for (const auto& [args, code] : cases)
        EXPECT_EQ(RunProgram(args).exitCode, code) << testing::PrintToString(args);
    EXPECT_EQ(RunProgram({"--version"}).out, std::string(TARNWICK_VERSION) + "\n");
}

// Ctrl-C, or kill's TERM, while the table is being written: the table keeps
// its earlier contents, no temporary file is left, and the program ends by
// the signal, so that a shell loop over inventories stops with it.
TEST(Program, StopSignalLeavesNoHalfWrittenOutput) {
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(strsignal(signal));
        const TempFolder folder;
        // 21,000 phones: the table's 220 million lines take far longer than the signal needs to arrive.
        std::string phones;
        for (int i = 0; i < 7000; ++i)
            phones += "p\r\nb\r\nm\r\n";
        folder.Write("many.inv", phones);
        folder.Write("many.stb", "earlier table\r\n");

        RunningProgram program({"calc", "--quiet", folder.File("many.inv")});
        const auto writingTable = [&] {
            const std::vector<std::string> entries = folder.Entries();
            return std::any_of(entries.begin(), entries.end(),
                               [](const std::string& name) { return name.starts_with(".many.stb."); });
        };
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!writingTable() && std::chrono::steady_clock::now() < deadline)
            ASSERT_FALSE(program.Wait(std::chrono::milliseconds(5))) << "ended before the table was begun";
        ASSERT_TRUE(writingTable()) << "the table was not begun within a minute";

        ASSERT_EQ(::kill(program.Pid(), signal), 0);
        const std::optional<CliResult> run = program.Wait(std::chrono::seconds(30));
        ASSERT_TRUE(run) << "still running 30 s after the signal";
        EXPECT_EQ(run->signal, signal);
        EXPECT_THAT(run->err, testing::HasSubstr("the calculation was interrupted"));
        EXPECT_TRUE(run->err.ends_with("tarnwick: interrupted\n")) << run->err;
        EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"many.inv", "many.sbs", "many.stb"}));
        EXPECT_EQ(folder.Read("many.stb"), "earlier table\r\n");
    }
}

// A locale with a decimal comma, built for the test; skipped where localedef can't.
class CommaLocale {
public:
    CommaLocale() {
        const std::string command = "localedef -i de_DE -f UTF-8 " + folder_.File("de_DE.UTF-8") + " >/dev/null 2>&1";
        available_ = std::system(command.c_str()) == 0;
    }
    bool Available() const { return available_; }
    std::vector<std::string> Environment() const { return {"LOCPATH=" + folder_.Path(), "LC_ALL=de_DE.UTF-8"}; }

private:
    TempFolder folder_;
    bool available_ = false;
};

// Only the table: every other output gives its ratios with a full stop.
TEST(Program, TableFollowsTheLocaleAndTheOtherOutputsDoNot) {
    const CommaLocale locale;
    if (!locale.Available())
        GTEST_SKIP() << "localedef can't build de_DE here";
    const TableFolder tables;
    const std::string inventory = tables.Write("stops.inv", "p\r\nb\r\nm\r\n");
    const CliResult run =
        RunProgram(Args({"calc", "--matrix", "--pairs-csv", "--summary-tsv", "--heatmap", "--summary", "--quiet"},
                        tables.Options(), {inventory}),
                   locale.Environment());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(tables.Read("stops.stb"), "p b 1/4 = 0,25\r\np m 0/4 = 0\r\nb m 1/4 = 0,25\r\n");
    EXPECT_EQ(tables.Read("stops.csv"), ",p,b,m\r\np,1,0.25,0\r\nb,0.25,1,0.25\r\nm,0,0.25,1\r\n");
    EXPECT_NE(tables.Read("stops.pairs.csv").find("\r\np,b,1,4,0.25,p,b\r\n"), std::string::npos);
    EXPECT_NE(tables.Read("stops.summary.tsv").find("\np\tp\t1\tb\tb\t0.25\n"), std::string::npos);
    EXPECT_NE(tables.Read("stops.svg").find(" data-similarity=\"0.25\" "), std::string::npos);
    EXPECT_NE(run.out.find("\n  p: b 0.25, m 0\n"), std::string::npos) << run.out;
}

} // namespace
} // namespace tarnwick::test
